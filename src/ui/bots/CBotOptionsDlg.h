// The bot options: the game mode and the bots on each side (the players
// panel), and the mod's settings, bot styles, map rotation and internet
// tuning, each a panel of its own. Opened modally by the main dialog:
//
//   CBotOptionsDlg dialog(context, owner);
//   dialog.setFields(yirl::loadBotOptionsFields(context.profile));
//   context.platform.runDialog(dialog);
//
// The dialog restores what it shows when it is first shown. A few choices
// are stored at once and survive a Cancel: the client and bot limits, the
// bot style, the roster edited through "Edit Bot Skills" and the files
// edited through the two editor buttons.
#pragma once

#include <QDialog>
#include <memory>

#include "bots/BotOptionsFields.h"
#include "bots/LoaderInputs.h"

struct AppContext;
class PlayersPanel;
class YirSettingsPanel;
class BotStylesPanel;
class NonStandardPanel;
class MapsPanel;
class InternetPlayPanel;
class FieldControls;

namespace Ui {
class CBotOptionsDlg;
}

class CBotOptionsDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CBotOptionsDlg(AppContext& context, QWidget* owner = nullptr);
  ~CBotOptionsDlg() override;

  // The check-box and list fields. Set before the dialog runs; read after
  // it ran, they hold what the controls show.
  void setFields(const yirl::BotOptionsFields& fields);
  yirl::BotOptionsFields fields() const;

  // Everything the confirmation reads, copied from the controls.
  yirl::LoaderInputs snapshot() const;

  PlayersPanel& players() const { return *players_; }

 public slots:
  // OK: stores what only the dialog knows, writes loader.cfg and counts the
  // bots it brings into the game (LoadedPlayerCount), then closes.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnInitDialog();
  void OnSpawnCountChanged();
  void OnMaxCountChanged();
  void OnBotStyleChanged();
  void OnEditBotSkills();
  void OnEditMapsCfg();
  void OnEditChatCfg();
  void OnPlayersHelp();
  void fillBotList();
  void readControls();

  AppContext& context_;
  std::unique_ptr<Ui::CBotOptionsDlg> ui_;
  PlayersPanel* players_;
  YirSettingsPanel* yirSettings_;
  BotStylesPanel* botStyles_;
  NonStandardPanel* nonStandard_;
  MapsPanel* maps_;
  InternetPlayPanel* internetPlay_;
  std::unique_ptr<FieldControls> fieldControls_;
  yirl::BotOptionsFields fields_;
  bool initialised_ = false;
};
