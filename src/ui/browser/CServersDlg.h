// "YIRL Servers": the server browser's window. It refreshes when it first
// shows, fills as answers come, filters and sorts the list, shows the
// selected server's players and rules, and joins, keeps or copies it.
// Join hands the chosen server to the main dialog, which joins it safely
// and launches as its launch button does.
#pragma once

#include <QDialog>
#include <QTimer>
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

  // Starts a new refresh from the stored settings, favourites and recent servers.
  void OnRefresh();
  void OnStop();
  void OnJoin();
  void OnAddFavourite();
  void OnCopyAddress();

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

  AppContext& context_;
  std::unique_ptr<Ui::CServersDlg> ui_;
  ServerBrowserEngine* engine_;
  ServerListModel* model_;
  ServerListFilter* filter_;
  QTimer storeFilterText_;
  QString notice_;
  bool refreshedOnce_ = false;
  bool lookedForMaps_ = false;
};
