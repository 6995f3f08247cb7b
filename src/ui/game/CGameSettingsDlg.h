// The game settings dialog: Quake II's rule flags and the choice between a
// dedicated server and connecting to one. It shows the settings it is given
// and hands back what the user set; loading and storing are its caller's.
// Its Query button asks the server at the address how it is.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "game/GameSettings.h"
#include "launch/PasswordFile.h"
#include "net/ServerAnswer.h"

class PlatformServices;
class QCheckBox;
class QCompleter;
class QLineEdit;
class ServerQuery;

namespace Ui {
class CGameSettingsDlg;
}

class CGameSettingsDlg : public QDialog {
  Q_OBJECT

 public:
  // Digits an address part takes as typed.
  static constexpr int kAddressPartDigits = 3;

  CGameSettingsDlg(const yirl::GameSettings& settings, PlatformServices& platform, QWidget* parent = nullptr);
  ~CGameSettingsDlg() override;

  // The controls copied into the fields; DMFlags stays the number shown.
  yirl::GameSettings settings() const;

  // The dedicated server's passwords, kept out of the settings: they never
  // reach the profile. `remembered` ticks "Remember passwords".
  void setServerPasswords(const yirl::ServerPasswords& passwords, bool remembered);
  yirl::ServerPasswords serverPasswords() const;
  bool rememberPasswords() const;

  // The servers the address edits offer, newest first.
  void setRecentServers(const std::vector<yirl::ServerAddress>& servers);

  // What the last query that came back said, and whom it asked.
  const std::optional<yirl::ServerAnswer>& lastAnswer() const { return lastAnswer_; }

  // OK closes the dialog only with extra engine arguments and passwords a
  // launch can use.
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct RuleBox {
    QCheckBox* box;
    bool yirl::GameSettings::*field;
  };

  std::array<RuleBox, 16> ruleBoxes() const;
  std::array<QLineEdit*, 4> addressEdits() const;
  void keepChoicesExclusive();
  void OnDedicatedClicked(bool checked);
  void OnConnectClicked(bool checked);
  // The dedicated server's own fields take input only while it is chosen.
  void enableServerFields(bool dedicated);
  void OnQuery();
  void showAnswer(const yirl::QueryReply& reply);
  void offerRecentServers(const QString& prefix);
  void fillAddress(const QString& server);
  // A whole address pasted into one part fills all four, and the port.
  void spreadPastedAddress(const QString& text);

  std::unique_ptr<Ui::CGameSettingsDlg> ui_;
  PlatformServices& platform_;
  int shownDMFlags_;
  std::unique_ptr<ServerQuery> query_;
  yirl::ServerAddress askedAddress_;
  std::optional<yirl::ServerAnswer> lastAnswer_;
  QCompleter* recentServers_;
};
