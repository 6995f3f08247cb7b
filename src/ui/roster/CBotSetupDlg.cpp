#include "ui/roster/CBotSetupDlg.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <random>

#include "bots/ProcessWide.h"
#include "roster/ModelSkinLists.h"
#include "roster/RosterText.h"
#include "roster/SkillSliders.h"
#include "ui/AppContext.h"
#include "ui/ShownText.h"
#include "ui/main/Artwork.h"
#include "ui/platform/BackgroundScan.h"
#include "ui/platform/OneLineEdits.h"
#include "ui/roster/CAddBotDlg.h"
#include "ui/roster/CGenerateBotDlg.h"
#include "ui_CBotSetupDlg.h"

using yirl::RosterStatus;
using yirl::UserEntryKind;

namespace {

QString toQt(const std::string& text) { return shownText(text); }

std::vector<std::string> itemsOf(const QComboBox& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.count(); ++i) items.push_back(list.itemText(i).toStdString());
  return items;
}

// Shows `text` in an editable list's edit field, with its item selected
// when the list has it.
void showText(QComboBox& list, const std::string& text) {
  const QString shown = toQt(text);
  list.setCurrentIndex(list.findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive));
  list.setEditText(shown);
}

void setItems(QComboBox& list, const std::vector<std::string>& items) {
  list.clear();
  for (const std::string& item : items) list.addItem(toQt(item));
}

// The bot list's names as the roster holds them, byte for byte.
std::vector<std::string> listedNames(const QComboBox& botList) {
  std::vector<std::string> names;
  for (int i = 0; i < botList.count(); ++i) names.push_back(botList.itemData(i).toByteArray().toStdString());
  return names;
}

// How many of the names equal `name`, ignoring case, as the roster compares them.
int countListed(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<int>(std::count_if(names.begin(), names.end(), [&](const std::string& listed) {
    return yirl::rostertext::equalsIgnoringCase(listed, name);
  }));
}

void setRange(QSlider& slider, yirl::SliderRange range) { slider.setRange(range.minimum, range.maximum); }

// The focus that the user gives a list, by mouse, keyboard or shortcut; not
// the focus that comes back when a popup or another window closes.
bool givenByUser(const QEvent& event) {
  if (event.type() != QEvent::FocusIn) return false;
  const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

// Runs "Add" or "Remove" of a model or skin list and shows the outcome.
void editUserEntries(AppContext& context, QWidget* owner, QComboBox& list, UserEntryKind kind, bool add) {
  std::vector<std::string> items = itemsOf(list);
  const std::string text = list.currentText().toStdString();
  const yirl::ListEdit edit = add ? yirl::addUserEntry(context.profile, kind, items, text)
                                  : yirl::removeUserEntry(context.profile, kind, items, text);
  if (!edit.refusal.empty()) context.platform.showInformation(owner, toQt(edit.refusal));
  if (!edit.changed) return;
  setItems(list, items);
  list.setCurrentIndex(edit.select);
}

}  // namespace

CBotSetupDlg::CBotSetupDlg(AppContext& context, QWidget* owner)
    : QDialog(owner), context_(context), roster_(context.profile), ui_(std::make_unique<Ui::CBotSetupDlg>()) {
  ui_->setupUi(this);
  ui_->iconLabel->setPixmap(yirlIconPixmap(32));
  // What the user types is what is saved and what picks the skins, so no
  // completion may turn "mAle" into "male" behind the user's back.
  ui_->modelList->setCompleter(nullptr);
  ui_->skinList->setCompleter(nullptr);

  for (QSlider* slider : {ui_->aggressionSlider, ui_->agilitySlider, ui_->accuracySlider, ui_->cunningSlider,
                          ui_->weaponPreferenceSlider, ui_->camperSlider, ui_->efficiencySlider})
    connect(slider, &QSlider::valueChanged, this, &CBotSetupDlg::refreshLabels);
  connect(ui_->doneButton, &QPushButton::clicked, this, &CBotSetupDlg::accept);
  connect(ui_->botList, &QComboBox::currentIndexChanged, this, &CBotSetupDlg::OnBotSelChange);
  connect(ui_->addBotButton, &QPushButton::clicked, this, &CBotSetupDlg::OnAddNewBot);
  connect(ui_->deleteBotButton, &QPushButton::clicked, this, &CBotSetupDlg::OnDeleteCurrentBot);
  connect(ui_->generateBotButton, &QPushButton::clicked, this, &CBotSetupDlg::OnGenerateBot);
  connect(ui_->addModelButton, &QPushButton::clicked, this, &CBotSetupDlg::OnAddModel);
  connect(ui_->removeModelButton, &QPushButton::clicked, this, &CBotSetupDlg::OnRemoveModel);
  connect(ui_->addSkinButton, &QPushButton::clicked, this, &CBotSetupDlg::OnAddSkin);
  connect(ui_->removeSkinButton, &QPushButton::clicked, this, &CBotSetupDlg::OnRemoveSkin);
  ui_->botList->installEventFilter(this);
  ui_->skinList->installEventFilter(this);
  ui_->modelList->installEventFilter(this);

  OnInitDialog();
  keepTextEditsOneLine(*this);

  scanInBackground<std::vector<yirl::InstalledModel>>(
      this,
      [scan = context_.scans.installedModels, folder = context_.profile.GetProfileString("Setup", "Q2PATH", "")] {
        return scan(folder);
      },
      [this](std::vector<yirl::InstalledModel> models) { installedModelsFound(std::move(models)); });
}

CBotSetupDlg::~CBotSetupDlg() = default;

void CBotSetupDlg::OnInitDialog() {
  setRange(*ui_->aggressionSlider, yirl::kSkillRange);
  setRange(*ui_->agilitySlider, yirl::kSkillRange);
  setRange(*ui_->accuracySlider, yirl::kSkillRange);
  setRange(*ui_->cunningSlider, yirl::kSkillRange);
  setRange(*ui_->weaponPreferenceSlider, yirl::kWeaponPreferenceRange);
  setRange(*ui_->camperSlider, yirl::kCamperRange);
  setRange(*ui_->efficiencySlider, yirl::kEfficiencyRange);
  // The weapon's name wraps between words, never inside one, whatever the font.
  QLabel& weapon = *ui_->weaponPreferenceValue;
  int widest = weapon.minimumWidth();
  for (int value = yirl::kWeaponPreferenceRange.minimum; value <= yirl::kWeaponPreferenceRange.maximum; ++value) {
    weapon.setText(toQt(yirl::weaponName(value)));
    widest = std::max(widest, weapon.minimumSizeHint().width());
  }
  weapon.setMinimumWidth(widest);
  weapon.clear();

  // The model list is filled once per opening, before a bot's model is put
  // into its edit field, so that filling it cannot replace that text.
  setItems(*ui_->modelList, yirl::modelListItems(context_.profile));
  ui_->modelList->setCurrentIndex(-1);

  report(roster_.RefreshWorkingCopy());
  fillBotList();
  {
    const QSignalBlocker quiet(ui_->botList);
    if (yirl::BotToEdit.empty())
      ui_->botList->setCurrentIndex(0);
    else
      selectBotByName(yirl::BotToEdit);
  }
  takeSelection();
  loadCurrentBot();
  refreshLabels();
  // "Done" comes first in the tab order, so opening never saves.
  ui_->doneButton->setFocus();
}

bool CBotSetupDlg::eventFilter(QObject* watched, QEvent* event) {
  if (givenByUser(*event)) {
    if (watched == ui_->botList) OnBotListSetFocus();
    if (watched == ui_->skinList) OnSkinListSetFocus();
    if (watched == ui_->modelList) OnModelListSetFocus();
  }
  return QDialog::eventFilter(watched, event);
}

void CBotSetupDlg::accept() {
  const RosterStatus saved = saveCurrentBot();
  if (!saved && saved.kind == yirl::RosterMessageKind::Refusal) return;
  QDialog::accept();
}

void CBotSetupDlg::OnBotListSetFocus() { saveCurrentBot(); }

void CBotSetupDlg::OnBotSelChange() {
  takeSelection();
  loadCurrentBot();
  refreshLabels();
}

void CBotSetupDlg::OnAddNewBot() {
  saveCurrentBot();
  loadCurrentBot();
  refreshLabels();

  CAddBotDlg addDialog(context_, this);
  if (context_.platform.runDialog(addDialog) != QDialog::Accepted || addDialog.newName().empty()) return;
  const std::string newName = addDialog.newName();
  addAndShow(newName, [&] { return roster_.AddBot(newName); });
}

void CBotSetupDlg::OnDeleteCurrentBot() {
  saveCurrentBot();
  loadCurrentBot();
  refreshLabels();

  if (currentName_.empty()) return;
  if (!context_.platform.askYesNo(this, "Are you sure you want to delete " + toQt(currentName_) + "?", QString(),
                                  MessageIcon::Question))
    return;
  if (!report(roster_.DeleteBot(currentName_))) return;
  fillBotList();
  {
    const QSignalBlocker quiet(ui_->botList);
    ui_->botList->setCurrentIndex(0);
  }
  OnBotSelChange();
}

void CBotSetupDlg::OnGenerateBot() {
  saveCurrentBot();
  loadCurrentBot();
  refreshLabels();

  CGenerateBotDlg ask(generatedSkills_, this);
  if (context_.platform.runDialog(ask) != QDialog::Accepted) return;
  generatedSkills_ = ask.range();
  if (installed_) {
    generateBot(generatedSkills_);
    return;
  }
  // The look is drawn from the installed models: the bot comes when they do.
  pendingGeneration_ = generatedSkills_;
  ui_->generateBotButton->setEnabled(false);
  setCursor(Qt::BusyCursor);
}

void CBotSetupDlg::generateBot(yirl::SkillRange skills) {
  std::mt19937 random(std::random_device{}());
  const std::string name = yirl::uniqueBotName(roster_.NamesInUse(), random);
  const yirl::BotRecord bot = yirl::generateBot(
      name,
      yirl::lookChoices(*installed_, yirl::readUserEntries(context_.profile, UserEntryKind::Model),
                        yirl::readUserEntries(context_.profile, UserEntryKind::Skin)),
      skills, random);
  addAndShow(name, [&] { return roster_.AddBot(bot); });
}

void CBotSetupDlg::addAndShow(const std::string& name, const std::function<RosterStatus()>& add) {
  const int listedBefore = countListed(listedNames(*ui_->botList), name);
  const RosterStatus added = add();
  // When only the working copy could not be written, the roster holds the
  // new bot all the same: it is listed, so that the user does not add it again.
  if (!report(added) &&
      (added.kind == yirl::RosterMessageKind::Refusal || countListed(roster_.ListBots().names, name) <= listedBefore))
    return;
  fillBotList();
  {
    const QSignalBlocker quiet(ui_->botList);
    selectBotByName(name);
  }
  OnBotSelChange();
}

void CBotSetupDlg::OnModelListSetFocus() {
  modelListEntered_ = true;
  offerInstalledModels();
}

void CBotSetupDlg::offerInstalledModels() {
  if (!modelListEntered_ || !installed_ || modelListHasInstalled_) return;
  modelListHasInstalled_ = true;
  // Appended behind the others, so neither the edit field nor the selection changes.
  const std::vector<std::string> items = itemsOf(*ui_->modelList);
  const std::vector<std::string> all = yirl::withInstalledModels(items, *installed_);
  for (std::size_t i = items.size(); i < all.size(); ++i) ui_->modelList->addItem(toQt(all[i]));
}

void CBotSetupDlg::OnSkinListSetFocus() { fillSkinList(); }

void CBotSetupDlg::fillSkinList() {
  const std::string kept = ui_->skinList->currentText().toStdString();
  const std::string model = ui_->modelList->currentText().toStdString();
  setItems(*ui_->skinList, yirl::withInstalledSkins(yirl::skinListItems(context_.profile, model),
                                                    installed_ ? *installed_ : std::vector<yirl::InstalledModel>(),
                                                    model));
  showText(*ui_->skinList, kept);
}

void CBotSetupDlg::installedModelsFound(std::vector<yirl::InstalledModel> models) {
  installed_ = std::move(models);
  offerInstalledModels();
  // The skin list the user is in gets the installed skins now.
  if (ui_->skinList->hasFocus() && !ui_->skinList->view()->isVisible()) fillSkinList();
  if (pendingGeneration_) {
    const yirl::SkillRange skills = *pendingGeneration_;
    pendingGeneration_.reset();
    ui_->generateBotButton->setEnabled(true);
    unsetCursor();
    // What the user changed meanwhile is kept before the new bot is shown.
    saveCurrentBot();
    generateBot(skills);
  }
}

void CBotSetupDlg::OnAddModel() { editUserEntries(context_, this, *ui_->modelList, UserEntryKind::Model, true); }
void CBotSetupDlg::OnRemoveModel() { editUserEntries(context_, this, *ui_->modelList, UserEntryKind::Model, false); }
void CBotSetupDlg::OnAddSkin() { editUserEntries(context_, this, *ui_->skinList, UserEntryKind::Skin, true); }
void CBotSetupDlg::OnRemoveSkin() { editUserEntries(context_, this, *ui_->skinList, UserEntryKind::Skin, false); }

void CBotSetupDlg::refreshLabels() {
  ui_->aggressionValue->setNum(ui_->aggressionSlider->value());
  ui_->agilityValue->setNum(ui_->agilitySlider->value());
  ui_->accuracyValue->setNum(ui_->accuracySlider->value());
  ui_->cunningValue->setNum(ui_->cunningSlider->value());
  ui_->weaponPreferenceValue->setText(toQt(yirl::weaponName(ui_->weaponPreferenceSlider->value())));
  ui_->camperValue->setText(toQt(yirl::camperText(ui_->camperSlider->value())));
  ui_->efficiencyValue->setNum(ui_->efficiencySlider->value());
}

void CBotSetupDlg::loadCurrentBot() {
  // Whatever happens below, the controls no longer show the current bot
  // unless its record arrives.
  controlsShowCurrentBot_ = false;
  const yirl::BotLoadResult loaded = roster_.LoadBot(currentName_);
  if (!report(loaded.status) || !loaded.record) return;
  const yirl::BotRecord& bot = *loaded.record;
  // A slider given a value outside its range shows the nearest end.
  ui_->aggressionSlider->setValue(bot.aggression);
  ui_->agilitySlider->setValue(bot.agility);
  ui_->accuracySlider->setValue(bot.accuracy);
  ui_->cunningSlider->setValue(bot.cunning);
  ui_->weaponPreferenceSlider->setValue(bot.weaponPreference);
  showText(*ui_->modelList, bot.model);
  showText(*ui_->skinList, bot.skin);
  loadedModel_ = bot.model;
  loadedSkin_ = bot.skin;
  loadedRecord_ = bot;
  controlsShowCurrentBot_ = true;
}

RosterStatus CBotSetupDlg::saveCurrentBot() {
  if (!controlsShowCurrentBot_) return {};
  yirl::BotRecord bot;
  bot.name = currentName_;
  // A model or skin that is not UTF-8 is saved as read while it is shown.
  bot.model = shownOrLoaded(ui_->modelList->currentText(), loadedModel_);
  bot.skin = shownOrLoaded(ui_->skinList->currentText(), loadedSkin_);
  bot.aggression = ui_->aggressionSlider->value();
  bot.agility = ui_->agilitySlider->value();
  bot.accuracy = ui_->accuracySlider->value();
  bot.cunning = ui_->cunningSlider->value();
  bot.weaponPreference = ui_->weaponPreferenceSlider->value();
  // Nothing changed since the load: the roster keeps its line as it is,
  // spacing and all, and another instance's later edit of the bot stays.
  if (bot == loadedRecord_) return {};
  const RosterStatus saved = roster_.SaveBot(bot);
  if (report(saved)) loadedRecord_ = bot;
  return saved;
}

void CBotSetupDlg::fillBotList() {
  const QSignalBlocker quiet(ui_->botList);
  ui_->botList->clear();
  const yirl::BotListResult listed = roster_.ListBots();
  report(listed.status);
  // Each entry keeps the name's bytes as read, so a name that is not valid
  // UTF-8 still finds its own record.
  for (const std::string& name : listed.names) ui_->botList->addItem(toQt(name), QByteArray::fromStdString(name));
}

void CBotSetupDlg::selectBotByName(const std::string& name) {
  int found = -1;
  for (int i = 0; i < ui_->botList->count() && found < 0; ++i)
    if (yirl::rostertext::equalsIgnoringCase(ui_->botList->itemData(i).toByteArray().toStdString(), name)) found = i;
  ui_->botList->setCurrentIndex(found);
}

void CBotSetupDlg::takeSelection() { currentName_ = ui_->botList->currentData().toByteArray().toStdString(); }

bool CBotSetupDlg::report(const RosterStatus& status) {
  if (status) return true;
  if (status.kind == yirl::RosterMessageKind::Refusal)
    context_.platform.showInformation(this, toQt(status.message));
  else
    context_.platform.showPlain(this, toQt(status.message));
  return false;
}
