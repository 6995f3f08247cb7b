// The main window: map list, Quake II folder, player name, and the buttons
// that open every other dialog and launch the game.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launch/LaunchPlan.h"
#include "net/ServerAddress.h"
#include "net/ServerAnswer.h"
#include "ui/AppContext.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QGroupBox;
class MapNameCompleter;
class SetupsRow;
class CServersDlg;

namespace Ui {
class CLauncherDlg;
}

// What a join hands the launch besides the stored settings.
struct LaunchRequest {
  // A join from the server browser connects there this once: the connect
  // form stays as it is stored and shown.
  std::optional<yirl::ServerAddress> joinOnce;
  std::optional<std::string> password;  // the server's, handed over in a file
};

class CLauncherDlg : public QDialog {
  Q_OBJECT

 public:
  // Command number of "&About YIRL..." in the window's menu.
  static constexpr int kAboutCommand = 16;
  // Longest folder the folder edit accepts.
  static constexpr int kFolderMaxChars = 100;

  explicit CLauncherDlg(AppContext& context, QWidget* parent = nullptr);
  ~CLauncherDlg() override;

  // The dialog's fields. Start-up sets the first three before the dialog
  // runs and stores them when it closes; handlers refresh them by reading
  // the controls.
  QString Q2Path;
  QString MapEntry;
  QString PlayerName;
  QString NewMapName;

  // Loads the controls from the fields, runs the setup wizard when the name
  // or the folder is missing, and leaves the focus on the launch button.
  // False when the user cancelled the wizard: YIRL then ends at once.
  bool OnInitDialog();

  // Copies every control into its field. Fails, with the standard message,
  // when the folder is longer than kFolderMaxChars; the fields after the
  // folder then keep their previous values.
  bool readControls();

  // Stores the folder, the map entry and the name, in this order.
  void storeFields();

  // The launch button's work once the controls are read: store, write and
  // start the game. Returns whether the dialog closes; when it does not (the
  // launch failed, or the player keeps YIRL open), every choice stays as it
  // was. Without a handler the launch button just closes the dialog.
  void setLaunchHandler(std::function<bool(const LaunchRequest&)> handler) { launchHandler_ = std::move(handler); }

  // Launches; in the connect form, as joinServer joins the form's server.
  void OnOK();
  // Launches on a chosen server, this once, as the launch button does, once
  // the server, asked again, has a free slot (or the player waited for one),
  // its password was given when it needs one, and a map the player lacks was
  // accepted.
  void joinServer(const yirl::ServerAddress& server);
  void OnCancel();
  void OnSysCommand(int command);
  void OnPlayerNameUpdate();
  void OnFolderChange();
  void OnHelpButton();
  void OnBrowseFolder();
  void OnGameOptions();
  // Opens "YIRL Servers", made the first time; its Join runs joinServer.
  void OnFindServers();
  void OnBotOptions();
  // Runs "YIRL Quick Game"; its Start launches as the launch button does.
  void OnQuickGame();
  void OnMapSelChange();
  void OnAddMap();
  void OnRemoveMap();
  void OnEditReadme();
  void OnEditAutoexec();
  void OnEditLauncherReadme();
  // A saved setup was loaded: show its map and what a launch will do.
  void OnSetupLoaded(const QString& mapEntry);
  // Loads the saved setup `name` as the setups row's Load does.
  void loadSetup(const QString& name);

  // "LAUNCH\nYIR!", or what a dedicated server or a connect will do; and
  // the tooltip with the last answer of the server a connect will join.
  void updateLaunchCaption();
  // Put a text into the name or folder edit as YIRL does: the edit's change
  // handler runs.
  void setPlayerNameText(const QString& name);
  void setFolderText(const QString& folder);
  // Stores and shows a folder the player picked from the found ones, as the
  // browse button does with a chosen one.
  void useFolder(const QString& folder);

  void accept() override { OnOK(); }
  void reject() override { OnCancel(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // The launch button's tooltip previews the command a launch runs.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The controls read and a Quake II folder chosen; else told.
  bool readyToLaunch();
  // Asks the server again and runs the join's checks, then launches on it:
  // `once` without the connect form, else as the form says.
  void join(const yirl::ServerAddress& server, bool once);
  void launch(const LaunchRequest& request);
  void loadControls();
  void appendCustomMaps();
  void appendMapEntry(const std::string& entry);  // shown in upper case
  void showCustomMaps(const std::vector<std::string>& maps);
  std::vector<std::string> mapEntries() const;
  void selectMapQuietly(int index);
  void showSetupCaption();
  void storeSelectedIndex();
  void relaxFolderLimit(int length);
  yirl::LaunchPlan launchPlan() const;
  // The entry the map list shows selected, empty when none is.
  QString shownMapEntry() const;
  void copyCommandLine();
  // The last answer of the server the connect form names, or empty.
  QString serverAnswerText() const;
  void updateLaunchToolTip();

  AppContext& context_;
  std::unique_ptr<Ui::CLauncherDlg> ui_;
  SetupsRow* setupsRow_;
  MapNameCompleter* mapNameCompleter_;
  bool shownBefore_ = false;
  std::optional<yirl::ServerAnswer> lastServerAnswer_;
  CServersDlg* serversDlg_ = nullptr;
  bool joining_ = false;  // a join is under way
  std::function<bool(const LaunchRequest&)> launchHandler_;
};
