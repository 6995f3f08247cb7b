// Edits the mod's bot roster one bot at a time: the bot list, the current
// bot's skills on sliders, its model and skin in two editable lists, and
// buttons to add, generate and delete bots and to keep the user's own
// models and skins. The model and skin lists also offer the models and
// skins installed in the Quake II folder, looked for on another thread
// while the dialog is in use. The current bot is written back whenever the user leaves it: when
// the bot list takes the focus, before a bot is added or deleted, and on
// "Done", unless nothing changed. Esc and the close box leave without
// writing.
//
// Opened modally by its caller: CBotSetupDlg dialog(context, owner);
// context.platform.runDialog(dialog);
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "roster/BotGenerator.h"
#include "roster/BotRoster.h"
#include "roster/InstalledModels.h"

struct AppContext;
class QComboBox;

namespace Ui {
class CBotSetupDlg;
}

class CBotSetupDlg : public QDialog {
  Q_OBJECT

 public:
  CBotSetupDlg(AppContext& context, QWidget* owner = nullptr);
  ~CBotSetupDlg() override;

  // "Done" and Enter: saves the current bot, then closes with OK. A bot the
  // roster refuses to store keeps the dialog open, so the user can mend it.
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnInitDialog();
  void OnBotListSetFocus();
  void OnBotSelChange();
  void OnAddNewBot();
  void OnDeleteCurrentBot();
  void OnGenerateBot();
  void OnModelListSetFocus();
  void OnSkinListSetFocus();
  void OnAddModel();
  void OnRemoveModel();
  void OnAddSkin();
  void OnRemoveSkin();

  void refreshLabels();
  void loadCurrentBot();
  yirl::RosterStatus saveCurrentBot();
  void fillBotList();
  void selectBotByName(const std::string& name);
  void takeSelection();
  // Runs the add of the bot of that name and, when the roster holds it
  // afterwards, selects and shows it.
  void addAndShow(const std::string& name, const std::function<yirl::RosterStatus()>& add);
  // The models installed in the Quake II folder are looked for off the
  // interface thread from the opening on; this shows them when they come.
  void installedModelsFound(std::vector<yirl::InstalledModel> models);
  // The model list's installed models, once it was entered and they are known.
  void offerInstalledModels();
  // The skin list's items for the model text, with the installed skins once known.
  void fillSkinList();
  void generateBot(yirl::SkillRange skills);
  bool report(const yirl::RosterStatus& status);

  AppContext& context_;
  yirl::BotRoster roster_;
  std::unique_ptr<Ui::CBotSetupDlg> ui_;
  std::string currentName_;
  // The controls show the current bot's record: the last load succeeded.
  // Otherwise they still show an earlier bot, whose values must never be
  // written under the current name.
  bool controlsShowCurrentBot_ = false;
  // The model and skin as the last load read them, byte for byte.
  std::string loadedModel_;
  std::string loadedSkin_;
  // The current bot's record as the roster held it at the load or the last
  // save: a save that would write the same record writes nothing.
  yirl::BotRecord loadedRecord_;
  std::optional<std::vector<yirl::InstalledModel>> installed_;  // nothing while they are looked for
  bool modelListEntered_ = false;
  bool modelListHasInstalled_ = false;
  // A bot to generate once the installed models are known: it is drawn from them.
  std::optional<yirl::SkillRange> pendingGeneration_;
  yirl::SkillRange generatedSkills_;
};
