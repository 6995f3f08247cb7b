/*
 * Lets the user choose a game mode and team, fill the containers with bots from the roster list,
 * and balance, shuffle or fill teams. selection_ holds the chosen mode and teams and containers_
 * the names; the list widgets are a view that showContainer refills after a change, so code
 * changes containers_ first and shows it second. Buttons, clicks into a container and shortcuts
 * all end in SelectMode, which also enables the fitting team tools. The dialog fills the panel
 * through setBots and LoadPlayers and takes the result through readInto.
 */
#include "ui/bots/PlayersPanel.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <algorithm>
#include <initializer_list>

#include "ui/ShownText.h"
#include "ui/bots/ChosenLook.h"
#include "ui/bots/ListSelection.h"
#include "ui/platform/PlatformServices.h"
#include "ui_PlayersPanel.h"

using yirl::AddDecision;
using yirl::Container;
using yirl::ContainerGroup;

namespace {

// The modes that have a button. SelectMode walks this list to check one button and release the
// others, so a new mode needs an entry here and a case in modeButton.
constexpr int kModes[] = {yirl::kModeDeathMatch, yirl::kModeCtf, yirl::kModeTeamPlay, yirl::kModeRandom};

// Keeps the order and the count, so a row in a list widget is also the index of the name's
// original bytes in the vector.
QStringList shownTexts(const std::vector<std::string>& texts) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::string& text : texts) list << shownText(text);
  return list;
}

// Choosing a container selects its mode and team: a click into it, or a
// shortcut to it. Focus that Tab, Backtab or a window's activation brings
// only moves the focus, so a keyboard user passes the containers on the way
// to another team's without changing the mode.
bool choosesContainer(const QEvent& event) {
  if (event.type() == QEvent::MouseButtonPress) return true;
  // The cast is valid only for a focus event, so the type test has to stay in front of it.
  return event.type() == QEvent::FocusIn && static_cast<const QFocusEvent&>(event).reason() == Qt::ShortcutFocusReason;
}

bool isKey(const QEvent& event, std::initializer_list<int> keys) {
  if (event.type() != QEvent::KeyPress) return false;
  const int pressed = static_cast<const QKeyEvent&>(event).key();
  return std::find(keys.begin(), keys.end(), pressed) != keys.end();
}

}  // namespace

PlayersPanel::PlayersPanel(PlatformServices& platform, QWidget* parent)
    : QGroupBox(parent), platform_(platform), ui_(std::make_unique<Ui::PlayersPanel>()) {
  ui_->setupUi(this);
  for (QComboBox* skin : {ui_->team1SkinList, ui_->team2SkinList, ui_->team3SkinList, ui_->team4SkinList})
    skin->setCompleter(nullptr);  // what the user types is the skin, never completed behind their back
  for (QAbstractButton* chosen : std::initializer_list<QAbstractButton*>{
           ui_->deathMatchModeButton, ui_->randomModeButton, ui_->ctfModeButton, ui_->teamPlayModeButton,
           ui_->redButton, ui_->blueButton, ui_->team1Button, ui_->team2Button, ui_->team3Button, ui_->team4Button})
    showChosenPlainly(*chosen);

  // Any toggle the user makes chooses: a click, a shortcut, or a screen
  // reader's "Toggle" action, which toggles without a click. The panel's
  // own checking and releasing is no choice.
  const auto choosing = [this](QAbstractButton* button, auto choose) {
    // toggled also fires when a button is released. If a click releases the button of the mode
    // already chosen, choose() runs as well and checks it again, so the user cannot end up with no
    // mode button checked.
    connect(button, &QAbstractButton::toggled, this, [this, choose] {
      if (!settingButtons_) choose();
    });
  };
  choosing(ui_->randomModeButton, [this] { SelectMode(yirl::kModeRandom); });
  choosing(ui_->deathMatchModeButton, [this] { SelectMode(yirl::kModeDeathMatch); });
  choosing(ui_->ctfModeButton, [this] { SelectMode(yirl::kModeCtf); });
  choosing(ui_->teamPlayModeButton, [this] { SelectMode(yirl::kModeTeamPlay); });
  choosing(ui_->redButton, [this] { SelectCtfTeam(yirl::kTeamRed); });
  choosing(ui_->blueButton, [this] { SelectCtfTeam(yirl::kTeamBlue); });
  // k is captured by value, one for each button. The sum relies on the four team numbers being
  // consecutive: k = 2 selects kTeam1 + 2, the third button's team.
  for (int k = 0; k < 4; ++k) choosing(teamButton(k), [this, k] { SelectTeamPlayTeam(yirl::kTeam1 + k); });
  // activated is emitted for the user's choice alone, even of the entry already shown, and not
  // when code restores the position. Restoring a count therefore does not switch the mode to
  // Random.
  connect(ui_->BotNum, &QComboBox::activated, this, &PlayersPanel::spawnCountChosen);

  connect(ui_->clearDeathmatchButton, &QPushButton::clicked, this, [this] { clearAll(ContainerGroup::DeathMatch); });
  connect(ui_->clearCtfButton, &QPushButton::clicked, this, [this] { clearAll(ContainerGroup::Ctf); });
  connect(ui_->clearTeamsButton, &QPushButton::clicked, this, [this] { clearAll(ContainerGroup::TeamPlay); });
  connect(ui_->editBotSkillsButton, &QPushButton::clicked, this, &PlayersPanel::editBotSkillsRequested);
  connect(ui_->balanceButton, &QPushButton::clicked, this, &PlayersPanel::OnBalance);
  connect(ui_->randomTeamsButton, &QPushButton::clicked, this, &PlayersPanel::OnRandomTeams);
  connect(ui_->fillButton, &QPushButton::clicked, this, &PlayersPanel::OnFillTo);
  // valueChanged fires for changes made by code too, and here each one counts as a chosen
  // strength. Code that sets a mere suggestion must block the signal, as setBots does.
  connect(ui_->humanStrengthSpin, &QSpinBox::valueChanged, this, [this] {
    humanStrengthChosen_ = true;
    showTeamSummaries();
  });
  connect(ui_->ctfTeamList, &QComboBox::currentIndexChanged, this, &PlayersPanel::showTeamSummaries);
  connect(ui_->teamPlayTeamList, &QComboBox::currentIndexChanged, this, &PlayersPanel::showTeamSummaries);
  // Plain text keeps a message that happens to look like markup from being rendered as rich text.
  ui_->balanceHint->setTextFormat(Qt::PlainText);
  for (QLabel* summary : {ui_->redSummary, ui_->blueSummary, ui_->team1Summary, ui_->team2Summary, ui_->team3Summary,
                          ui_->team4Summary}) {
    summary->setTextFormat(Qt::PlainText);
    summary->setToolTip(tr("The team's bots and their strength added up, yours too when you play on it"));
  }
  connect(ui_->playersHelpButton, &QPushButton::clicked, this, &PlayersPanel::playersHelpRequested);

  ui_->addHint->setTextFormat(Qt::PlainText);
  ui_->addHint->hide();
  connect(ui_->botList, &QListWidget::itemDoubleClicked, this, &PlayersPanel::OnBotListDoubleClick);
  ui_->botList->installEventFilter(this);
  auto* editCurrentBot = new QAction(tr("&Edit Current Bot"), ui_->botList);
  editCurrentBot->setObjectName("editCurrentBotAction");
  editCurrentBot->setStatusTip(tr("Edits the selected bot, or if no bot is selected, opens the bot editor"));
  connect(editCurrentBot, &QAction::triggered, this, &PlayersPanel::editBotSkillsRequested);
  ui_->botList->addAction(editCurrentBot);
  ui_->botList->setContextMenuPolicy(Qt::ActionsContextMenu);

  for (int i = 0; i < yirl::kContainerCount; ++i) {
    const auto container = static_cast<Container>(i);
    QListWidget* list = listOf(container);
    list->installEventFilter(this);
    // A list receives its mouse presses through the viewport, but focus and key events itself, so
    // the filter has to watch both.
    list->viewport()->installEventFilter(this);
    connect(list, &QListWidget::itemDoubleClicked, this, [this, container] { removeSelected(container); });
  }
}

PlayersPanel::~PlayersPanel() = default;

// The table follows the numeric order of Container, from the deathmatch container at 0 to the
// fourth team at 6. summaryOf uses the same order, so a change to the enumeration has to be made
// in both.
QListWidget* PlayersPanel::listOf(Container container) const {
  QListWidget* const lists[] = {ui_->deathmatchContainer, ui_->redContainer,   ui_->blueContainer, ui_->team1Container,
                                ui_->team2Container,      ui_->team3Container, ui_->team4Container};
  return lists[static_cast<int>(container)];
}

// k must be 0 to 3; it is the team's number less kTeam1.
QRadioButton* PlayersPanel::teamButton(int k) const {
  QRadioButton* const buttons[] = {ui_->team1Button, ui_->team2Button, ui_->team3Button, ui_->team4Button};
  return buttons[k];
}

QAbstractButton* PlayersPanel::modeButton(int mode) const {
  switch (mode) {
    case yirl::kModeDeathMatch:
      return ui_->deathMatchModeButton;
    case yirl::kModeCtf:
      return ui_->ctfModeButton;
    case yirl::kModeTeamPlay:
      return ui_->teamPlayModeButton;
    default:
      return ui_->randomModeButton;
  }
}

// Can be called again for the mode already chosen: the balance message then stays, while the add
// hint is cleared either way. The comparison needs the old mode, so it comes before the
// assignment. The remembered teams are left alone, so coming back to CTF or team play finds the
// team picked earlier.
void PlayersPanel::SelectMode(int mode) {
  if (mode != selection_.mode) ui_->balanceHint->clear();  // it told of another mode's teams
  selection_.mode = mode;
  showAddHint({});  // a hint to choose a mode or team has been followed
  UpdateModeLabel();
  // Every button is a group of its own, so the others are released by hand.
  const QScopedValueRollback setting(settingButtons_, true);
  // settingButtons_ is true until the function returns, so the toggled signals sent by these calls
  // do not lead back into SelectMode.
  for (int each : kModes) modeButton(each)->setChecked(each == mode);
  enableTeamBuilder();
}

// A team belongs to its mode, so the mode is switched first and the team stored afterwards.
void PlayersPanel::SelectCtfTeam(int team) {
  SelectMode(yirl::kModeCtf);
  selection_.ctfTeam = team;
  // SelectMode's own guard ended when it returned, so the team buttons need another one.
  const QScopedValueRollback setting(settingButtons_, true);
  ui_->redButton->setChecked(team == yirl::kTeamRed);
  ui_->blueButton->setChecked(team == yirl::kTeamBlue);
}

void PlayersPanel::SelectTeamPlayTeam(int team) {
  SelectMode(yirl::kModeTeamPlay);
  selection_.teamPlayTeam = team;
  const QScopedValueRollback setting(settingButtons_, true);
  for (int k = 0; k < 4; ++k) teamButton(k)->setChecked(team == yirl::kTeam1 + k);
}

void PlayersPanel::UpdateModeLabel() {
  switch (selection_.mode) {
    case yirl::kModeDeathMatch:
      ui_->modeLabel->setText("GameMode: DeathMatch");
      break;
    case yirl::kModeCtf:
      ui_->modeLabel->setText("GameMode: CTF");
      break;
    case yirl::kModeTeamPlay:
      ui_->modeLabel->setText("GameMode: Teamplay");
      break;
    case yirl::kModeRandom:
      ui_->modeLabel->setText("GameMode: Random Bots");
      break;
    default:
      break;
  }
}

// Expects the Random mode to be selected already, since a stored Random changes nothing here.
// Names and skins go into the edits as shown text, while the stored strings are kept beside them
// for readInto.
void PlayersPanel::LoadPlayers(const yirl::StoredPlayers& stored) {
  if (stored.mode != yirl::kModeRandom) SelectMode(stored.mode);  // Random was chosen while opening
  UpdateModeLabel();

  containers_ = stored.containers;
  for (int i = 0; i < yirl::kContainerCount; ++i) showContainer(static_cast<Container>(i));
  selectText(*ui_->ctfTeamList, stored.ctfTeamText);
  selectText(*ui_->teamPlayTeamList, stored.teamPlayTeamText);
  QLineEdit* const names[] = {ui_->team1NameEdit, ui_->team2NameEdit, ui_->team3NameEdit, ui_->team4NameEdit};
  QComboBox* const skins[] = {ui_->team1SkinList, ui_->team2SkinList, ui_->team3SkinList, ui_->team4SkinList};
  loadedTeamNames_ = stored.teamNames;
  loadedTeamSkins_ = stored.teamSkins;
  for (int k = 0; k < 4; ++k) {
    names[k]->setText(shownText(stored.teamNames[k]));
    // A skin of the user's own is no entry of the list: it stays in the edit.
    selectText(*skins[k], stored.teamSkins[k]);
    // Comes after selectText, because selecting no entry also empties the edit field of the list.
    if (skins[k]->currentIndex() < 0) skins[k]->setEditText(shownText(stored.teamSkins[k]));
  }
  if (stored.humanStrength > 0) {
    ui_->humanStrengthSpin->setValue(stored.humanStrength);  // a stored one out of range at the nearer end
    // Set by hand as well, because setValue sends no signal when the stored strength equals the
    // number already shown, for instance the roster's median that setBots put there. Without this
    // line such a strength would be saved as not chosen.
    humanStrengthChosen_ = true;
  }
}

// Replaces the roster list and with it the selection; the containers keep their names, even those
// of bots no longer in the roster. rosterNames_, bots and the list rows must share one order, so
// the list must not be sorted on its own.
void PlayersPanel::setBots(const std::vector<yirl::BotRecord>& bots) {
  rosterNames_.clear();
  for (const yirl::BotRecord& bot : bots) rosterNames_.push_back(bot.name);
  strengths_ = yirl::RosterStrengths(bots);
  ui_->botList->clear();
  ui_->botList->addItems(shownTexts(rosterNames_));  // one insertion: a full roster is hundreds of names
  {
    // The roles below change nothing a view shows, so the views need not hear of them.
    const QSignalBlocker quiet(ui_->botList->model());
    for (int i = 0; i < ui_->botList->count(); ++i) {
      QListWidgetItem* item = ui_->botList->item(i);
      const QString strength = QString::fromStdString(yirl::strengthDescription(bots[i]));
      item->setToolTip(strength);
      item->setData(Qt::AccessibleDescriptionRole, strength);
    }
  }
  // Until a strength comes from the user or the profile, the box follows the roster's median. Its
  // signal is blocked, or the median would count as the user's choice; the summaries it would have
  // refreshed are redone below.
  if (!humanStrengthChosen_) {
    const QSignalBlocker quiet(ui_->humanStrengthSpin);
    ui_->humanStrengthSpin->setValue(strengths_.median());
  }
  showTeamSummaries();
}

// Returns an empty string when nothing is selected.
std::string PlayersPanel::selectedBot() const {
  const QList<QListWidgetItem*> selected = ui_->botList->selectedItems();
  // The roster's bytes, not the shown text: a name that is not UTF-8 reaches
  // the containers, the profile and loader.cfg unchanged.
  return selected.isEmpty() ? std::string() : rosterNames_[ui_->botList->row(selected.front())];
}

QString PlayersPanel::addHint() const { return ui_->addHint->text(); }

void PlayersPanel::showAddHint(const QString& hint) {
  ui_->addHint->setText(hint);
  ui_->addHint->setVisible(!hint.isEmpty());
}

// Adds the selected bot in two steps: planAdd decides from the selection what should happen, and
// carryOut does it. Nothing and ChooseFirst end here, Tell ends after its message, Ask goes on
// only after a yes, and Append goes on at once. Also run by Enter and Insert, through eventFilter.
void PlayersPanel::OnBotListDoubleClick() {
  if (ui_->botList->selectedItems().isEmpty()) return;
  const std::string name = selectedBot();
  const AddDecision decision = containers_.planAdd(selection_, name);
  // Every attempt replaces the last hint; for any decision but ChooseFirst the text is empty,
  // which hides the label.
  showAddHint(decision.kind == AddDecision::Kind::ChooseFirst ? shownText(decision.text) : QString());
  switch (decision.kind) {
    case AddDecision::Kind::Nothing:
    case AddDecision::Kind::ChooseFirst:
      return;
    case AddDecision::Kind::Tell:
      platform_.showInformation(this, shownText(decision.text));
      return;
    case AddDecision::Kind::Ask:
      if (!platform_.askYesNo(this, shownText(decision.text), QString(), MessageIcon::Information)) return;
      break;
    case AddDecision::Kind::Append:
      break;
  }
  // Changes containers_ and returns the new entry's row; the lists still show the old names until
  // showContainer refills them.
  const int added = containers_.carryOut(decision, name);
  // A transfer also took the bot out of the target's neighbours.
  if (decision.kind == AddDecision::Kind::Ask)
    for (Container each : yirl::containersOf(yirl::groupOf(decision.target))) showContainer(each);
  // Stays behind the loop, which refills lists without selecting a row, so that the added bot ends
  // up selected.
  showContainer(decision.target, added);
}

yirl::TeamBuilderInputs PlayersPanel::teamBuilderInputs() const {
  yirl::TeamBuilderInputs inputs;
  inputs.mode = selection_.mode;
  inputs.humanTeam = yirl::humanTeamContainer(selection_.mode, ui_->ctfTeamList->currentText().toStdString(),
                                              ui_->teamPlayTeamList->currentText().toStdString());
  inputs.humanStrength = ui_->humanStrengthSpin->value();
  return inputs;
}

void PlayersPanel::showModeContainers() {
  for (int i = 0; i < yirl::kContainerCount; ++i) {
    const auto container = static_cast<Container>(i);
    if (yirl::containerMode(container) == selection_.mode) showContainer(container);
  }
}

void PlayersPanel::OnBalance() {
  const yirl::BalanceOutcome outcome = yirl::balanceContainers(containers_, teamBuilderInputs(), strengths_);
  if (outcome) showModeContainers();
  // Must come after showModeContainers, since showContainer clears this label. The message is
  // shown whether or not the teams were changed.
  ui_->balanceHint->setText(QString::fromStdString(outcome.message));
}

void PlayersPanel::OnRandomTeams() {
  if (yirl::randomContainers(containers_, teamBuilderInputs(), random_)) showModeContainers();
}

// Adding bots and having something to tell are independent: a fill that adds some bots and also
// returns a message does both. The lists are refilled first, so they are current while the box is
// open.
void PlayersPanel::OnFillTo() {
  const yirl::FillOutcome outcome = yirl::fillContainers(containers_, teamBuilderInputs(), rosterNames_,
                                                         ui_->fillCountSpin->value(), strengths_, random_);
  if (outcome.added > 0) showModeContainers();
  if (!outcome.message.empty()) platform_.showInformation(this, QString::fromStdString(outcome.message));
}

// Deathmatch has no sides to even out, so it gets the fill controls alone; modes with teams get
// the balancing, shuffling and strength controls too. Called by SelectMode, so the controls follow
// each change of mode.
void PlayersPanel::enableTeamBuilder() {
  const bool teams = yirl::hasTeams(selection_.mode);
  const bool fills = teams || selection_.mode == yirl::kModeDeathMatch;
  ui_->balanceButton->setEnabled(teams);
  ui_->randomTeamsButton->setEnabled(teams);
  ui_->humanStrengthLabel->setEnabled(teams);
  ui_->humanStrengthSpin->setEnabled(teams);
  ui_->fillButton->setEnabled(fills);
  ui_->fillCountSpin->setEnabled(fills);
}

// Removes by row and not by name, so the entry meant is the one that goes even if a name occurs
// twice. This works because the rows match the order in containers_.
void PlayersPanel::removeSelected(Container container) {
  QListWidget* list = listOf(container);
  if (list->selectedItems().isEmpty()) return;
  containers_.remove(container, list->row(list->selectedItems().front()));
  showContainer(container);
}

// Empties the whole group whichever mode is selected, and leaves the mode as it is.
void PlayersPanel::clearAll(ContainerGroup group) {
  containers_.clear(group);
  for (Container each : yirl::containersOf(group)) showContainer(each);
}

// Expects containers_ to hold the new names already. A negative `selected` leaves no row selected,
// while 0 selects the first.
void PlayersPanel::showContainer(Container container, int selected) {
  QListWidget* list = listOf(container);
  list->clear();
  list->addItems(shownTexts(containers_.names(container)));  // one insertion: a full roster is hundreds of names
  if (selected >= 0) list->setCurrentRow(selected);
  ui_->balanceHint->clear();  // the teams it told of have changed
  showTeamSummaries();
}

// The deathmatch container is no team and has no label, so its place holds a null pointer. Callers
// must pass team containers only, as showTeamSummaries does by walking the CTF and team play
// groups.
QLabel* PlayersPanel::summaryOf(Container container) const {
  QLabel* const labels[] = {nullptr,           ui_->redSummary,   ui_->blueSummary, ui_->team1Summary,
                            ui_->team2Summary, ui_->team3Summary, ui_->team4Summary};
  return labels[static_cast<int>(container)];
}

void PlayersPanel::showTeamSummaries() {
  for (const auto& [mode, group] :
       {std::pair{yirl::kModeCtf, ContainerGroup::Ctf}, std::pair{yirl::kModeTeamPlay, ContainerGroup::TeamPlay}}) {
    // Built for each mode in turn instead of taken from teamBuilderInputs, which knows just the
    // selected mode. Both groups' summaries thus stay right while another mode is chosen, and the
    // user's strength is counted by the team list belonging to each.
    const yirl::TeamBuilderInputs inputs{mode,
                                         yirl::humanTeamContainer(mode, ui_->ctfTeamList->currentText().toStdString(),
                                                                  ui_->teamPlayTeamList->currentText().toStdString()),
                                         ui_->humanStrengthSpin->value()};
    for (Container team : yirl::containersOf(group))
      summaryOf(team)->setText(
          QString::fromStdString(yirl::teamSummaryText(yirl::teamSummary(containers_, team, inputs, strengths_))));
  }
}

// Reached from eventFilter when a container is clicked or given focus by its shortcut. A container
// that is neither CTF nor team play selects deathmatch, where the team number is not used.
void PlayersPanel::selectModeOf(Container container) {
  const int team = yirl::containerTeam(container);
  switch (yirl::containerMode(container)) {
    case yirl::kModeCtf:
      SelectCtfTeam(team);
      break;
    case yirl::kModeTeamPlay:
      SelectTeamPlayTeam(team);
      break;
    default:
      SelectMode(yirl::kModeDeathMatch);
      break;
  }
}

bool PlayersPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->botList) {
    // Enter and Insert add the selected bot: the keyboard's double-click.
    // Enter stays in the list, where it would otherwise press OK.
    if (isKey(*event, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Insert})) {
      // The entry with the keyboard's focus is the one meant, also before
      // the arrows have selected it (Tab into the list marks the first).
      if (QListWidgetItem* current = ui_->botList->currentItem(); current && !current->isSelected())
        ui_->botList->setCurrentItem(current);  // selects it alone
      // Works on the selection and not on the current entry, which is why the current one has been
      // selected above.
      OnBotListDoubleClick();
      // True stops the event here, even when no bot was added.
      return true;
    }
    return QGroupBox::eventFilter(watched, event);
  }
  for (int i = 0; i < yirl::kContainerCount; ++i) {
    const auto container = static_cast<Container>(i);
    QListWidget* list = listOf(container);
    if (watched != list && watched != list->viewport()) continue;
    // The event is not consumed: after the mode and team are chosen, the list still handles the
    // press and selects the row under it. Any mouse button counts.
    if (choosesContainer(*event)) selectModeOf(container);
    // Delete removes the selected entry, as a double-click does.
    if (watched == list && isKey(*event, {Qt::Key_Delete})) {
      removeSelected(container);
      return true;
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

// Copies every container whatever the mode, so the names entered for the other modes are handed
// over too. The random bot count is the position in the BotNum list, not the number its entry
// shows.
void PlayersPanel::readInto(yirl::LoaderInputs& inputs) const {
  inputs.mode = selection_.mode;
  inputs.randomBotCount = ui_->BotNum->currentIndex();
  inputs.deathmatch = containers_.names(Container::DeathMatch);
  inputs.red = containers_.names(Container::Red);
  inputs.blue = containers_.names(Container::Blue);
  for (int k = 0; k < 4; ++k) inputs.teams[k] = containers_.names(static_cast<Container>(int(Container::Team1) + k));
  // 0 stands for a strength nobody chose, matching the test for more than 0 in LoadPlayers. A box
  // showing a median of 40 that was never touched is handed over as 0, so the median is not
  // mistaken for a choice.
  inputs.humanStrength = humanStrengthChosen_ ? ui_->humanStrengthSpin->value() : 0;
  inputs.ctfTeamText = ui_->ctfTeamList->currentText().toStdString();
  inputs.teamPlayTeamText = ui_->teamPlayTeamList->currentText().toStdString();
  const QLineEdit* names[] = {ui_->team1NameEdit, ui_->team2NameEdit, ui_->team3NameEdit, ui_->team4NameEdit};
  const QComboBox* skins[] = {ui_->team1SkinList, ui_->team2SkinList, ui_->team3SkinList, ui_->team4SkinList};
  for (int k = 0; k < 4; ++k) {
    // The loaded string goes along with the edited text, because the text on screen need not carry
    // the stored bytes exactly.
    inputs.teamNames[k] = shownOrLoaded(names[k]->text(), loadedTeamNames_[k]);
    inputs.teamSkins[k] = shownOrLoaded(skins[k]->currentText(), loadedTeamSkins_[k]);
  }
}
