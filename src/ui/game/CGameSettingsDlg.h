// The game settings dialog: Quake II's rule flags and the choice between a
// dedicated server and connecting to one. It shows the settings it is given
// and hands back what the user set; loading and storing are its caller's.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "game/GameSettings.h"

class QCheckBox;
class QLineEdit;

namespace Ui {
class CGameSettingsDlg;
}

class CGameSettingsDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CGameSettingsDlg(const yirl::GameSettings& settings, QWidget* parent = nullptr);
  ~CGameSettingsDlg() override;

  // The controls copied into the fields; DMFlags stays the number shown.
  yirl::GameSettings settings() const;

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

  std::unique_ptr<Ui::CGameSettingsDlg> ui_;
  int shownDMFlags_;
};
