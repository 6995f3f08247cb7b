/*
 * Puts together a whole game in one dialog and stores it, either to be launched or to be saved as
 * a setup. choice_ holds the selection. A change of mode refills the teams, the maps and the bots;
 * a change of map redraws the picture; both end in showWarnings(), which also decides whether
 * Start and Save are enabled. Scans of the game folder and the drawing of pictures run in the
 * background and hand their results to callbacks that refresh the list. Start and Save both go
 * through commit(), so a saved setup holds what Start would have stored.
 */
#include "ui/quickgame/CQuickGameDlg.h"

#include <QListWidgetItem>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>

#include "bots/BotOptionsFields.h"
#include "launch/LaunchPlan.h"
#include "maps/CustomMaps.h"
#include "maps/MapList.h"
#include "quickgame/QuickGameCommit.h"
#include "quickgame/QuickGameWarnings.h"
#include "roster/BotGenerator.h"
#include "roster/BotRoster.h"
#include "roster/ModelSkinLists.h"
#include "setups/SetupSnapshot.h"
#include "setups/SetupStore.h"
#include "teams/BotStrength.h"
#include "ui/platform/BackgroundScan.h"
#include "ui/platform/OneLineEdits.h"
#include "ui/quickgame/MapPicture.h"
#include "ui/setups/CSetupNameDlg.h"
#include "ui_CQuickGameDlg.h"

namespace {

// Set only on rows whose map has a file. pictureReady() finds the rows a finished picture belongs
// to by this key, because the list may have been rebuilt since the drawing was asked for.
constexpr int kPictureKeyRole = Qt::UserRole + 1;
constexpr int kMapIndexRole = Qt::UserRole + 2;

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// The mode travels as the combo entry's data and modeShown() reads it from there, so the order of
// the entries carries no meaning.
struct ModeEntry {
  const char* caption;
  int mode;
};
constexpr ModeEntry kModes[] = {
    {"DeathMatch", yirl::kModeDeathMatch}, {"CTF", yirl::kModeCtf}, {"TeamPlay", yirl::kModeTeamPlay}};

// Shows a warning label only while it has something to say.
void showWarning(QLabel& label, const std::string& text) {
  label.setText(fromStd(text));
  label.setVisible(!text.empty());
}

// With no names "Bots" becomes "Bots: no bots"; with the names A and B it becomes "Bots: A, B".
QString teamLine(const QString& team, const std::vector<std::string>& names) {
  QStringList shown;
  for (const std::string& name : names) shown << fromStd(name);
  return team + QStringLiteral(": ") + (shown.isEmpty() ? QStringLiteral("no bots") : shown.join(QStringLiteral(", ")));
}

}  // namespace

// The stored choice is put into the widgets first and shown through OnModeChosen(); only then do
// the two scans start, as their callbacks work on a filled dialog.
CQuickGameDlg::CQuickGameDlg(AppContext& context, QWidget* owner)
    : QDialog(owner),
      context_(context),
      ui_(std::make_unique<Ui::CQuickGameDlg>()),
      choice_(yirl::loadQuickGameChoice(context.profile)),
      random_(std::random_device{}()) {
  ui_->setupUi(this);
  ui_->mapList->setAccessibleName(QStringLiteral("Map"));
  ui_->modeCombo->setAccessibleName(QStringLiteral("Mode"));
  // A copy to choose bots from. It is read again only after OnGenerateBots() has added to the
  // roster.
  roster_ = yirl::BotRoster(context_.profile).ListBotRecords().records;
  fillModes();

  // activated comes only from the user's own choice, not from setCurrentIndex(), so filling the
  // combo does not run the handler and the constructor has to call it.
  connect(ui_->modeCombo, &QComboBox::activated, this, &CQuickGameDlg::OnModeChosen);
  connect(ui_->mapList, &QListWidget::currentRowChanged, this, &CQuickGameDlg::OnMapChosen);
  connect(ui_->mapList->verticalScrollBar(), &QScrollBar::valueChanged, this, &CQuickGameDlg::requestVisiblePictures);
  // Unlike activated, valueChanged also follows setValue() in code, which is why the block below
  // silences the spins.
  for (QSpinBox* spin : {ui_->botsSpin, ui_->skillFromSpin, ui_->skillToSpin})
    connect(spin, &QSpinBox::valueChanged, this, &CQuickGameDlg::chooseBots);
  connect(ui_->teamCombo, &QComboBox::activated, this, &CQuickGameDlg::chooseBots);
  connect(ui_->raiseLimitsButton, &QPushButton::clicked, this, &CQuickGameDlg::OnRaiseLimits);
  connect(ui_->generateBotsButton, &QPushButton::clicked, this, &CQuickGameDlg::OnGenerateBots);
  connect(ui_->saveSetupButton, &QPushButton::clicked, this, &CQuickGameDlg::OnSaveAsSetup);
  connect(ui_->startButton, &QPushButton::clicked, this, &CQuickGameDlg::OnStart);
  connect(ui_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);

  {
    // Without the blockers the first setValue() would run chooseBots(), whose shownChoice() copies
    // all the widgets into choice_: the stored skills not yet set, and the team from a combo still
    // empty, would be lost.
    const QSignalBlocker a(ui_->botsSpin), b(ui_->skillFromSpin), c(ui_->skillToSpin);
    ui_->botsSpin->setValue(choice_.bots);
    ui_->skillFromSpin->setValue(choice_.skillFrom);
    ui_->skillToSpin->setValue(choice_.skillTo);
  }
  // The map list, the built-in ones and the user's own, shows at once; the
  // maps of the folder and its paks come when they are found.
  std::vector<std::string> entries = yirl::builtInMapEntries();
  for (const std::string& entry : yirl::loadCustomMaps(context_.profile)) entries.push_back(entry);
  // No found files are passed yet, and mapsFound_ stays false, so the map warning says that the
  // search is still running.
  maps_ = yirl::quickGameMaps(entries, {});
  OnModeChosen();
  ui_->modeCombo->setFocus();

  const std::string folder = context_.profile.GetProfileString("Setup", "Q2PATH", "");
  // The work captures copies of the scan function and the folder, and nothing of the dialog, so it
  // shares no state with the interface. Only the second function touches the members.
  scanInBackground<std::vector<yirl::MapFile>>(
      this, [scan = context_.scans.mapFiles, folder] { return scan(folder); },
      [this, entries](const std::vector<yirl::MapFile>& found) {
        mapsFound_ = true;
        // Must come before maps_ is replaced: currentMap() goes through shown_, whose indexes
        // still belong to the old maps_. The map's name taken here lets showMaps() select the same
        // map in the new list.
        choice_ = shownChoice();
        maps_ = yirl::quickGameMaps(entries, found);
        showMaps();
      });
  // The models matter only to OnGenerateBots(). Until this scan ends installedModels_ is empty,
  // and looks are then chosen from what lookChoices() makes of the user's own entries alone.
  scanInBackground<std::vector<yirl::InstalledModel>>(
      this, [scan = context_.scans.installedModels, folder] { return scan(folder); },
      [this](const std::vector<yirl::InstalledModel>& models) { installedModels_ = models; });
  keepTextEditsOneLine(*this);
}

CQuickGameDlg::~CQuickGameDlg() = default;

void CQuickGameDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  requestVisiblePictures();  // the rows in view once the list has its size
}

void CQuickGameDlg::fillModes() {
  for (const ModeEntry& entry : kModes) ui_->modeCombo->addItem(QString::fromLatin1(entry.caption), entry.mode);
  ui_->modeCombo->setCurrentIndex(ui_->modeCombo->findData(choice_.mode));
}

int CQuickGameDlg::modeShown() const { return ui_->modeCombo->currentData().toInt(); }

// Brings the label, the teams, the maps and the bots in line with the mode shown. The constructor
// calls it for the first filling as well.
void CQuickGameDlg::OnModeChosen() {
  const int mode = modeShown();
  // A team of another mode's names is no choice in this one.
  if (mode != choice_.mode) choice_.team.clear();
  choice_.mode = mode;
  ui_->botsLabel->setText(mode == yirl::kModeDeathMatch ? tr("&Bots:") : tr("&Bots per team:"));
  {
    const QSignalBlocker quiet(ui_->teamCombo);
    ui_->teamCombo->clear();
    for (const std::string& team : yirl::quickGameTeams(mode)) ui_->teamCombo->addItem(fromStd(team));
    // findText() gives -1 for a team that is not in this mode's list, as after the clearing above,
    // and the first team is taken instead.
    const int team = ui_->teamCombo->findText(fromStd(choice_.team));
    ui_->teamCombo->setCurrentIndex(team >= 0 ? team : 0);
  }
  ui_->teamCombo->setEnabled(mode != yirl::kModeDeathMatch);
  showMaps();
  // Has to follow the filling of the team combo, since shownChoice() takes the team from its text;
  // this is also how a fallback to the first team gets into choice_.
  chooseBots();
}

// Rebuilds the rows and shown_ together: shown_[row] is the index in maps_. If only maps 0, 2 and
// 5 suit the mode, shown_ is {0, 2, 5} and row 1 stands for maps_[2]. Anything that replaces maps_
// must call this before currentMap() is used again.
void CQuickGameDlg::showMaps() {
  // Keeps currentRowChanged from running OnMapChosen() while the rows are half built, which would
  // overwrite choice_.map before it has been looked up. OnMapChosen() is called once at the end
  // instead.
  const QSignalBlocker quiet(ui_->mapList);
  ui_->mapList->clear();
  shown_.clear();
  int chosenRow = -1;
  for (size_t i = 0; i < maps_.size(); ++i) {
    const yirl::QuickGameMap& map = maps_[i];
    if (!yirl::suitsMode(map, choice_.mode)) continue;
    auto* item = new QListWidgetItem(fromStd(map.name));
    item->setData(kMapIndexRole, static_cast<qulonglong>(i));
    if (map.file) {
      const QString key = mapPictureKey(*map.file);
      item->setData(kPictureKeyRole, key);
      if (const auto picture = keptMapPicture(key); picture && !picture->isNull())
        item->setIcon(QPixmap::fromImage(*picture));
    }
    ui_->mapList->addItem(item);
    // The first match wins and ASCII case does not count, so a stored "Q2DM1" selects "q2dm1".
    if (chosenRow < 0 && yirl::toUpperAscii(map.name) == yirl::toUpperAscii(choice_.map))
      chosenRow = ui_->mapList->count() - 1;
    shown_.push_back(i);
  }
  // A chosen map that is not in the list gives way to the first row. In an empty list no row
  // becomes current and currentMap() returns null.
  ui_->mapList->setCurrentRow(chosenRow >= 0 ? chosenRow : 0);
  // The chosen map's picture first, then the others' for the rows in view.
  if (const yirl::QuickGameMap* map = currentMap(); map && map->file) requestPicture(*map->file);
  requestVisiblePictures();
  OnMapChosen();
}

// Only the rows in view are drawn: a pak of thousands of maps is read a
// screenful at a time, as the list is scrolled.
void CQuickGameDlg::requestVisiblePictures() {
  // Runs on each scroll step. Going over the same rows again costs little, as requestPicture()
  // skips pictures that are kept or being drawn.
  const QRect view = ui_->mapList->viewport()->rect();
  for (int row = 0; row < ui_->mapList->count(); ++row) {
    if (!ui_->mapList->visualItemRect(ui_->mapList->item(row)).intersects(view)) continue;
    if (const yirl::QuickGameMap& map = maps_[shown_[static_cast<size_t>(row)]]; map.file) requestPicture(*map.file);
  }
}

// The pointer leads into maps_ and holds only until maps_ is assigned again. Null means that no
// row is selected, which callers must expect.
const yirl::QuickGameMap* CQuickGameDlg::currentMap() const {
  const int row = ui_->mapList->currentRow();
  if (row < 0 || row >= static_cast<int>(shown_.size())) return nullptr;
  return &maps_[shown_[static_cast<size_t>(row)]];
}

// With no map in the list choice_.map keeps its old name, so that map can be selected again when a
// mode that has it is chosen.
void CQuickGameDlg::OnMapChosen() {
  if (const yirl::QuickGameMap* map = currentMap()) {
    choice_.map = map->name;
    if (map->file) requestPicture(*map->file);
  }
  showPicture();
  showWarnings();
}

void CQuickGameDlg::showPicture() {
  const yirl::QuickGameMap* map = currentMap();
  ui_->pictureLabel->setPixmap(QPixmap());
  if (!map) {
    ui_->pictureLabel->setText(QString());
    ui_->pictureCaption->setText(QString());
    return;
  }
  ui_->pictureCaption->setText(fromStd(map->name));
  // A built-in map that is not installed has its name only.
  ui_->pictureLabel->setText(fromStd(map->name));
  if (!map->file) return;
  const auto picture = keptMapPicture(mapPictureKey(*map->file));
  // Three cases: nothing kept means the drawing is still to come; a null picture means the map
  // showed nothing, and its name stays as the text; any other picture replaces the text, as a
  // label holds one or the other.
  if (!picture) {
    ui_->pictureLabel->setText(tr("Drawing %1...").arg(fromStd(map->name)));
  } else if (!picture->isNull()) {
    ui_->pictureLabel->setPixmap(QPixmap::fromImage(*picture));
  }
}

// Starts one drawing per key at most. picturesPending_ covers the time between the request and the
// result, when the picture is not yet kept but the user may scroll or select the map again.
void CQuickGameDlg::requestPicture(const yirl::MapFile& file) {
  const QString key = mapPictureKey(file);
  if (keptMapPicture(key) || picturesPending_.contains(key)) return;
  picturesPending_.insert(key);
  scanInBackground<QImage>(
      this, [file] { return makeMapPicture(file, kPictureSide); },
      [this, key](const QImage& picture) {
        // Taken out as soon as the drawing is done, so a picture that the cache drops later can be
        // asked for again.
        picturesPending_.remove(key);
        // A map that shows nothing is kept as a null picture: it is not read again.
        keepMapPicture(key, picture);
        pictureReady(key);
      });
}

void CQuickGameDlg::pictureReady(const QString& key) {
  const auto picture = keptMapPicture(key);
  if (!picture) return;
  for (int row = 0; row < ui_->mapList->count(); ++row) {
    QListWidgetItem* item = ui_->mapList->item(row);
    if (item->data(kPictureKeyRole).toString() == key && !picture->isNull())
      item->setIcon(QPixmap::fromImage(*picture));
  }
  // The large picture is redrawn only if its map is still the selected one. A null picture counts
  // too: it turns the "Drawing" text back into the plain name.
  if (const yirl::QuickGameMap* map = currentMap(); map && map->file && mapPictureKey(*map->file) == key) showPicture();
}

// Starts from choice_, so the map's name survives when no row is selected. The skills are put in
// order without touching the spins: 7 to 3 is read as 3 to 7.
yirl::QuickGameChoice CQuickGameDlg::shownChoice() const {
  yirl::QuickGameChoice choice = choice_;
  choice.mode = modeShown();
  choice.bots = ui_->botsSpin->value();
  choice.skillFrom = std::min(ui_->skillFromSpin->value(), ui_->skillToSpin->value());
  choice.skillTo = std::max(ui_->skillFromSpin->value(), ui_->skillToSpin->value());
  choice.team = ui_->teamCombo->currentText().toStdString();
  if (const yirl::QuickGameMap* map = currentMap()) choice.map = map->name;
  return choice;
}

// Takes over the widgets, picks the bots anew and lists them. The pick stays in bots_, from which
// inputs() passes it to the warnings and to commit(), so the bots listed are the ones handed over
// for storing.
void CQuickGameDlg::chooseBots() {
  choice_ = shownChoice();
  bots_ = yirl::chooseQuickGameBots(roster_, choice_, random_);
  QStringList lines;
  if (choice_.mode == yirl::kModeDeathMatch) {
    lines << teamLine(tr("Bots"), bots_.containers.names(yirl::Container::DeathMatch));
  } else {
    const std::vector<yirl::Container> teams = yirl::quickGameContainers(choice_.mode);
    const std::vector<std::string>& names = yirl::quickGameTeams(choice_.mode);
    // Containers and team names are paired by index, so quickGameTeams() must give at least as
    // many names as there are containers, in the same order.
    for (size_t k = 0; k < teams.size(); ++k) {
      QString team = fromStd(names[k]);
      if (names[k] == choice_.team) team += tr(" (you)");
      lines << teamLine(team, bots_.containers.names(teams[k]));
    }
  }
  ui_->chosenBotsLabel->setText(lines.join(u'\n'));
  showWarnings();
}

yirl::LoaderInputs CQuickGameDlg::inputs() const {
  yirl::LoaderInputs in = yirl::quickGameInputs(context_.profile, choice_, bots_.containers);
  // A raise never lowers a limit: with a raise to position 5, a field at 3 becomes 5 and a field
  // at 7 stays 7. commit() passes these inputs on, so the raise reaches the stored game this way.
  if (raisedLimits_) {
    in.fields.MaxClients = std::max(in.fields.MaxClients, raisedLimits_->first);
    in.fields.MaxBots = std::max(in.fields.MaxBots, raisedLimits_->second);
  }
  return in;
}

// Works everything out again from choice_, bots_ and the profile, so callers bring those up to
// date first.
void CQuickGameDlg::showWarnings() {
  const yirl::LoaderInputs in = inputs();
  const bool playerJoins = context_.profile.GetProfileInt("Game Options", "Dedicated", 0) == 0;
  const auto limits = yirl::playerLimitWarning(in.fields, {yirl::loadedPlayerCount(in), playerJoins});
  showWarning(*ui_->playersWarningLabel, limits ? limits->text : std::string());
  ui_->raiseLimitsButton->setVisible(limits.has_value());

  showWarning(*ui_->missingBotsLabel, yirl::missingBotsWarning(bots_.missing, choice_.skillFrom, choice_.skillTo));
  ui_->generateBotsButton->setVisible(bots_.missing > 0);

  const yirl::QuickGameMap* map = currentMap();
  std::string mapText;
  if (!map)
    mapText = "No map of this mode is known: add one in the map list.";
  else if (!mapsFound_)
    mapText = "Looking for the maps of the Quake II folder...";
  else
    mapText = yirl::mapWarning(*map, choice_.mode);
  showWarning(*ui_->mapWarningLabel, mapText);

  // Without an engine nothing can start: the one warning that blocks Start.
  const std::string folder = context_.profile.GetProfileString("Setup", "Q2PATH", "");
  const std::string entry = map ? yirl::quickGameMapEntry(*map) : std::string();
  const yirl::LaunchPlan plan = yirl::planLaunch(context_.profile, folder, entry, context_.places.searchPath);
  showWarning(*ui_->engineWarningLabel, plan.start ? std::string() : plan.problem);
  ui_->startButton->setEnabled(map != nullptr && plan.start.has_value());
  // Saving needs only a map, so a game can be kept as a setup even while no engine is found.
  ui_->saveSetupButton->setEnabled(map != nullptr);
  makeRoomForWarnings();
}

void CQuickGameDlg::makeRoomForWarnings() {
  // The window's least height counts a wrapped warning as one line: one that
  // came after the window opened (the maps found, the engine missing) would
  // be squeezed over the controls above it. The window grows instead,
  // within its screen; before it opens, it takes its size from them anyway.
  if (!isVisible()) return;
  // Lets the layout take in the labels just shown or hidden before it is asked for its height.
  layout()->activate();
  int needed = layout()->totalHeightForWidth(width());
  if (const QScreen* shownOn = screen())
    needed = std::min(needed, shownOn->availableGeometry().height() - (frameGeometry().height() - height()));
  // Grows only: when a warning goes away the window keeps its height.
  if (needed > height()) resize(width(), needed);
}

void CQuickGameDlg::OnRaiseLimits() {
  // These inputs already contain an earlier raise, so a second press builds on the first.
  const yirl::LoaderInputs in = inputs();
  const bool playerJoins = context_.profile.GetProfileInt("Game Options", "Dedicated", 0) == 0;
  const auto limits = yirl::playerLimitWarning(in.fields, {yirl::loadedPlayerCount(in), playerJoins});
  if (!limits) return;
  raisedLimits_ = std::pair{limits->clientsPosition, limits->botsPosition};
  showWarnings();
  ui_->botsSpin->setFocus();  // the button hides with its warning
}

void CQuickGameDlg::OnGenerateBots() {
  // Generated bots start at kMinSkill even if the range chosen begins below it. choice_ has its
  // skills in order, and lifting both ends keeps from at or below to.
  const int from = std::max(yirl::kMinSkill, choice_.skillFrom);
  const int to = std::max(yirl::kMinSkill, choice_.skillTo);
  const yirl::BotRoster roster(context_.profile);
  const auto looks =
      yirl::lookChoices(installedModels_, yirl::readUserEntries(context_.profile, yirl::UserEntryKind::Model),
                        yirl::readUserEntries(context_.profile, yirl::UserEntryKind::Skin));
  for (int i = 0; i < bots_.missing; ++i) {
    // The names in use are asked for in each round, so that the bots added in earlier rounds count
    // and no name is given twice.
    const std::string name = yirl::uniqueBotName(roster.NamesInUse(), random_);
    const yirl::RosterStatus added = roster.AddBot(yirl::generateBot(name, looks, {from, to}, random_));
    if (!added) {
      context_.platform.showPlain(this, fromStd(added.message));
      // Stops at the first failure rather than showing the same message for each missing bot. Bots
      // already added stay, and the lines below still reload the roster to show them.
      break;
    }
  }
  roster_ = roster.ListBotRecords().records;
  chooseBots();
  ui_->botsSpin->setFocus();  // the button hides once nothing is missing
}

// Stores the game shown and keeps its map entry. False means that there was no map or that storing
// did not go through; the callers then leave the dialog open.
bool CQuickGameDlg::commit() {
  const yirl::QuickGameMap* map = currentMap();
  if (!map) return false;
  // Must precede the call below, because inputs() builds on choice_.
  choice_ = shownChoice();
  const yirl::QuickGameCommit done =
      yirl::commitQuickGame(context_.profile, choice_, *map, inputs(), [this](const std::string& question) {
        return context_.platform.askYesNo(this, fromStd(question), QString(), MessageIcon::Information);
      });
  // Shown whether or not the commit succeeded, since a message may come with either result.
  if (!done.message.empty()) context_.platform.showPlain(this, fromStd(done.message));
  if (!done.ok) return false;
  mapEntry_ = fromStd(done.mapEntry);
  return true;
}

void CQuickGameDlg::OnStart() {
  if (commit()) accept();
}

// The name and the question about replacing come before commit(), so backing out there leaves the
// stored game alone. The dialog stays open afterwards.
void CQuickGameDlg::OnSaveAsSetup() {
  CSetupNameDlg dialog(context_.platform, QString(), this);
  if (context_.platform.runDialog(dialog) != QDialog::Accepted) return;
  const yirl::SetupStore store(yirl::setupsFolderFor(context_.profile.path()));
  if (const auto existing = store.find(dialog.name().toStdString());
      existing &&
      !context_.platform.askYesNo(
          this, tr("A setup named \"%1\" exists already.\nDo you want to replace it?").arg(fromStd(*existing)),
          tr("Save Setup"), MessageIcon::Question))
    return;
  // The setup keeps the game as Start would leave it stored.
  if (!commit()) return;
  // The snapshot is taken from the profile, so the map has to be written there first. After Start
  // the entry goes to the caller through mapEntry() instead.
  context_.profile.WriteProfileString("Map", "Q2MAP", mapEntry_.toStdString());
  const yirl::SetupResult saved = store.save(dialog.name().toStdString(), yirl::takeSetupSnapshot(context_.profile));
  if (!saved) context_.platform.showPlain(this, fromStd(saved.message));
}

std::optional<QString> runQuickGame(AppContext& context, QWidget* owner) {
  CQuickGameDlg dialog(context, owner);
  if (context.platform.runDialog(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.mapEntry();
}
