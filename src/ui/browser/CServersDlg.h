// "YIRL Servers": the server browser's window. It refreshes when it first
// shows, and when it shows again with a list over a minute old; fills as
// answers come, filters and sorts the list, shows the selected server's
// players and rules, and joins, asks again, keeps or copies it. Favourites
// are marked, listed when they do not answer, and removed with Delete.
// Join hands the chosen server to the main dialog, which joins it safely
// and launches as its launch button does.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>

#include "net/ServerAddress.h"
#include "ui/AppContext.h"

class ServerBrowserEngine;
class ServerListModel;
class ServerListFilter;

namespace Ui {
class CServersDlg;
}

class CServersDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CServersDlg(AppContext& context, QWidget* parent = nullptr);
  ~CServersDlg() override;

  // Starts a new refresh from the stored settings, favourites and recent
  // servers. An automatic one tells of friends who came on a server since
  // the last list.
  void OnRefresh();
  void OnAutoRefresh();
  void OnStop();
  void OnJoin();
  void OnAddFavourite();
  void OnRemoveFavourite();
  void OnCopyAddress();
  void OnRemoteConsole();
  // Edits the sources in "Sources"; a refresh follows a change.
  void OnSources();
  // Edits the friends in "Friends".
  void OnFriends();
  // Adds the player selected in the players table to the friends.
  void OnAddPlayerToFriends();
  // Asks the selected server again.
  void OnRefreshServer();

  static constexpr int kListStaleAfterMs = 60'000;
  // How old a list may be when the window shows again; for tests.
  void setListStaleAfterMs(int ms) { listStaleAfterMs_ = ms; }
  // How long a minute of the auto-refresh lasts; for tests.
  void setAutoRefreshMinuteMs(int ms);

  const ServerBrowserEngine& engine() const { return *engine_; }

 signals:
  // The player chose to join this server.
  void joinRequested(const yirl::ServerAddress& server);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  std::optional<yirl::ServerAddress> selectedServer() const;
  void showProgress();
  void showProblems();
  void showDetails();
  void filtersChanged();
  void storeFilters();
  void lookForMaps();
  void favouritesChanged();
  void friendsChanged();
  void startRefresh(bool automatic);
  void autoRefreshChanged();
  void tellFriendsCameOn(int index);

  AppContext& context_;
  std::unique_ptr<Ui::CServersDlg> ui_;
  ServerBrowserEngine* engine_;
  ServerListModel* model_;
  ServerListFilter* filter_;
  QTimer storeFilterText_;
  QTimer autoRefresh_;
  int autoRefreshMinuteMs_ = 60'000;
  bool automaticRefresh_ = false;
  // At an automatic refresh: the friends each server had in the last list,
  // by address, and those told of since.
  std::map<std::string, std::vector<std::string>> friendsBefore_;
  QStringList friendNotices_;
  QElapsedTimer listAge_;  // since the last refresh of the whole list ended
  bool refreshingAll_ = false;
  int listStaleAfterMs_ = kListStaleAfterMs;
  QList<QAction*> serverActions_;  // enabled while a server is selected
  QAction* addFavouriteAction_ = nullptr;
  QAction* removeFavouriteAction_ = nullptr;
  std::optional<yirl::ServerAddress> chosen_;  // selected before rows went
  QString notice_;
  bool refreshedOnce_ = false;
  bool lookedForMaps_ = false;
};
