/*
 * Keeps the chosen mode and teams in selection_ and the bots of each side in containers_; the
 * container lists on screen are only redrawn copies of the latter. A double-click in the bot list
 * asks containers_ for a decision based on selection_, carries it out and redraws the lists it
 * touched. Clicking a mode or team button, or moving the focus into a container, changes
 * selection_ and so where the next bot goes. LoadPlayers fills both members and the team fields,
 * and readInto copies them out again.
 */
#include "ui/bots/PlayersPanel.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>

#include "ui/bots/ListSelection.h"
#include "ui/platform/PlatformServices.h"
#include "ui_PlayersPanel.h"

using yirl::AddDecision;
using yirl::Container;
using yirl::ContainerGroup;

namespace {

// The codes SelectMode walks to press one button and release the others; a mode missing here would
// keep its button down after another is chosen.
constexpr int kModes[] = {yirl::kModeDeathMatch, yirl::kModeCtf, yirl::kModeTeamPlay, yirl::kModeRandom};

QString toQt(const std::string& text) { return QString::fromStdString(text); }

QStringList toQt(const std::vector<std::string>& texts) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(texts.size()));
  for (const std::string& text : texts) list << toQt(text);
  return list;
}

// The focus that the user moves, by mouse, Tab or shortcut; not the focus
// that comes back when a message box or another window closes.
bool movedByUser(const QFocusEvent& event) {
  // Taking these two for a move would let a closing message box switch the mode and team to those
  // of the container that regains the focus.
  return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

}  // namespace

PlayersPanel::PlayersPanel(PlatformServices& platform, QWidget* parent)
    : QGroupBox(parent), platform_(platform), ui_(std::make_unique<Ui::PlayersPanel>()) {
  ui_->setupUi(this);
  for (QComboBox* skin : {ui_->team1SkinList, ui_->team2SkinList, ui_->team3SkinList, ui_->team4SkinList})
    skin->setCompleter(nullptr);  // what the user types is the skin, never completed behind their back

  // The handlers hang on clicked because they set the buttons with setChecked, which emits toggled
  // but not clicked, so they do not call each other in a circle.
  connect(ui_->randomModeButton, &QPushButton::clicked, this, [this] { SelectMode(yirl::kModeRandom); });
  connect(ui_->deathMatchModeButton, &QPushButton::clicked, this, [this] { SelectMode(yirl::kModeDeathMatch); });
  connect(ui_->ctfModeButton, &QPushButton::clicked, this, [this] { SelectMode(yirl::kModeCtf); });
  connect(ui_->teamPlayModeButton, &QPushButton::clicked, this, [this] { SelectMode(yirl::kModeTeamPlay); });
  connect(ui_->redButton, &QRadioButton::clicked, this, [this] { SelectCtfTeam(yirl::kTeamRed); });
  connect(ui_->blueButton, &QRadioButton::clicked, this, [this] { SelectCtfTeam(yirl::kTeamBlue); });
  // The lambda copies k, which is gone once the loop ends. Button k stands for kTeam1 + k, so the
  // third button, k = 2, selects kTeam1 + 2.
  for (int k = 0; k < 4; ++k)
    connect(teamButton(k), &QRadioButton::clicked, this, [this, k] { SelectTeamPlayTeam(yirl::kTeam1 + k); });
  connect(ui_->BotNum, &QComboBox::activated, this, &PlayersPanel::spawnCountChosen);

  connect(ui_->clearDeathmatchButton, &QPushButton::clicked, this, [this] { clearAll(ContainerGroup::DeathMatch); });
  connect(ui_->clearCtfButton, &QPushButton::clicked, this, [this] { clearAll(ContainerGroup::Ctf); });
  connect(ui_->clearTeamsButton, &QPushButton::clicked, this, [this] { clearAll(ContainerGroup::TeamPlay); });
  connect(ui_->editBotSkillsButton, &QPushButton::clicked, this, &PlayersPanel::editBotSkillsRequested);
  connect(ui_->playersHelpButton, &QPushButton::clicked, this, &PlayersPanel::playersHelpRequested);

  connect(ui_->botList, &QListWidget::itemDoubleClicked, this, &PlayersPanel::OnBotListDoubleClick);
  ui_->botList->installEventFilter(this);
  auto* editCurrentBot = new QAction(tr("&Edit Current Bot"), ui_->botList);
  editCurrentBot->setObjectName("editCurrentBotAction");
  editCurrentBot->setStatusTip(tr("Edits the selected bot, or if no bot is selected, opens the bot editor"));
  connect(editCurrentBot, &QAction::triggered, this, &PlayersPanel::editBotSkillsRequested);
  ui_->botList->addAction(editCurrentBot);
  // Qt builds the context menu from the widget's own actions, so the action added above appears
  // there without any menu code.
  ui_->botList->setContextMenuPolicy(Qt::ActionsContextMenu);

  for (int i = 0; i < yirl::kContainerCount; ++i) {
    const auto container = static_cast<Container>(i);
    QListWidget* list = listOf(container);
    list->installEventFilter(this);
    connect(list, &QListWidget::itemDoubleClicked, this, [this, container] { removeSelected(container); });
  }
}

PlayersPanel::~PlayersPanel() = default;

// The enumerator's value is the index, unchecked, so the array must follow Container's order and
// have an entry for each value below kContainerCount. The constructor, LoadPlayers and eventFilter
// walk that whole range.
QListWidget* PlayersPanel::listOf(Container container) const {
  QListWidget* const lists[] = {ui_->deathmatchContainer, ui_->redContainer,   ui_->blueContainer, ui_->team1Container,
                                ui_->team2Container,      ui_->team3Container, ui_->team4Container};
  return lists[static_cast<int>(container)];
}

QRadioButton* PlayersPanel::teamButton(int k) const {
  QRadioButton* const buttons[] = {ui_->team1Button, ui_->team2Button, ui_->team3Button, ui_->team4Button};
  return buttons[k];
}

// Any code without a case of its own gets the random button; SelectMode passes only the codes in
// kModes, so there the default means kModeRandom.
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

void PlayersPanel::SelectMode(int mode) {
  // Stored before the label is updated, because UpdateModeLabel reads the mode from selection_ and
  // takes no argument.
  selection_.mode = mode;
  UpdateModeLabel();
  // Every button is a group of its own, so the others are released by hand.
  for (int each : kModes) modeButton(each)->setChecked(each == mode);
}

void PlayersPanel::SelectCtfTeam(int team) {
  // A team choice brings its mode with it: clicking the blue button during DeathMatch switches to
  // CTF first. The TeamPlay team is a separate field and stays as it was.
  SelectMode(yirl::kModeCtf);
  selection_.ctfTeam = team;
  ui_->redButton->setChecked(team == yirl::kTeamRed);
  ui_->blueButton->setChecked(team == yirl::kTeamBlue);
}

void PlayersPanel::SelectTeamPlayTeam(int team) {
  SelectMode(yirl::kModeTeamPlay);
  selection_.teamPlayTeam = team;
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

void PlayersPanel::LoadPlayers(const yirl::StoredPlayers& stored) {
  // Stored Random leaves the current mode alone, so it must have been selected before this call.
  // An unknown code is kept in selection_ without pressing a button, and readInto returns it
  // unchanged until something selects a mode.
  if (stored.mode == yirl::kModeDeathMatch || stored.mode == yirl::kModeCtf || stored.mode == yirl::kModeTeamPlay)
    SelectMode(stored.mode);
  else if (stored.mode != yirl::kModeRandom)
    selection_.mode = stored.mode;  // Random, chosen while opening, keeps its button
  UpdateModeLabel();

  // Has to precede the loop, since showContainer draws from containers_ and not from the stored
  // data.
  containers_ = stored.containers;
  for (int i = 0; i < yirl::kContainerCount; ++i) showContainer(static_cast<Container>(i));
  selectText(*ui_->ctfTeamList, stored.ctfTeamText);
  selectText(*ui_->teamPlayTeamList, stored.teamPlayTeamText);
  QLineEdit* const names[] = {ui_->team1NameEdit, ui_->team2NameEdit, ui_->team3NameEdit, ui_->team4NameEdit};
  QComboBox* const skins[] = {ui_->team1SkinList, ui_->team2SkinList, ui_->team3SkinList, ui_->team4SkinList};
  for (int k = 0; k < 4; ++k) {
    names[k]->setText(toQt(stored.teamNames[k]));
    selectText(*skins[k], stored.teamSkins[k]);
  }
}

void PlayersPanel::setBotList(const std::vector<std::string>& names) {
  // Clearing drops the selection too, so a caller that still needs the selected bot must read
  // selectedBot() before this call.
  ui_->botList->clear();
  ui_->botList->addItems(toQt(names));
}

std::string PlayersPanel::selectedBot() const {
  const QList<QListWidgetItem*> selected = ui_->botList->selectedItems();
  return selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
}

void PlayersPanel::OnBotListDoubleClick() {
  if (ui_->botList->selectedItems().isEmpty()) return;
  const std::string name = selectedBot();
  // Planning is kept apart from carrying out: Nothing, Tell and a refused question all return
  // before carryOut, so the lists are redrawn only after an addition goes ahead.
  const AddDecision decision = containers_.planAdd(selection_, name);
  switch (decision.kind) {
    case AddDecision::Kind::Nothing:
      return;
    case AddDecision::Kind::Tell:
      platform_.showInformation(this, toQt(decision.text));
      return;
    case AddDecision::Kind::Ask:
      if (!platform_.askYesNo(this, toQt(decision.text), QString(), MessageIcon::Information)) return;
      break;
    case AddDecision::Kind::Append:
      break;
  }
  const int added = containers_.carryOut(decision, name);
  // A transfer also took the bot out of the target's neighbours.
  if (decision.kind == AddDecision::Kind::Ask)
    for (Container each : yirl::containersOf(yirl::groupOf(decision.target))) showContainer(each);
  // After an Ask the loop has already redrawn the target without a selection; this second redraw
  // is what selects the entry at the position carryOut returned.
  showContainer(decision.target, added);
}

void PlayersPanel::removeSelected(Container container) {
  QListWidget* list = listOf(container);
  if (list->selectedItems().isEmpty()) return;
  // The row on screen serves as the index into containers_. That holds only while the list shows
  // the names in the container's order, so sorting the widget or changing containers_ without a
  // redraw would remove the wrong bot.
  containers_.remove(container, list->row(list->selectedItems().front()));
  showContainer(container);
}

void PlayersPanel::clearAll(ContainerGroup group) {
  containers_.clear(group);
  for (Container each : yirl::containersOf(group)) showContainer(each);
}

void PlayersPanel::showContainer(Container container, int selected) {
  QListWidget* list = listOf(container);
  // Deletes the list's items, so no QListWidgetItem pointer or selection may be relied on after a
  // redraw.
  list->clear();
  list->addItems(toQt(containers_.names(container)));  // one insertion: a full roster is hundreds of names
  if (selected >= 0) list->setCurrentRow(selected);
}

// Entering blueContainer, for example, selects CTF and the blue team, so the next bot
// double-clicked is planned with that selection. DeathMatch has no team, and the default branch
// ignores the value.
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
    // Insert adds the selected bot: the keyboard's double-click.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert) {
      // Returning true keeps the key from the list widget; other events go on to the base class
      // and then to the list as usual.
      OnBotListDoubleClick();
      return true;
    }
    return QGroupBox::eventFilter(watched, event);
  }
  for (int i = 0; i < yirl::kContainerCount; ++i) {
    const auto container = static_cast<Container>(i);
    if (watched != listOf(container)) continue;
    // The focus event is not consumed, because the list itself must still receive it to show and
    // handle its focus.
    if (event->type() == QEvent::FocusIn && movedByUser(*static_cast<QFocusEvent*>(event))) selectModeOf(container);
    // Delete removes the selected entry, as a double-click does.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
      removeSelected(container);
      return true;
    }
  }
  return QGroupBox::eventFilter(watched, event);
}

void PlayersPanel::readInto(yirl::LoaderInputs& inputs) const {
  inputs.mode = selection_.mode;
  // The index of the chosen entry, not the number it displays; it is -1 when nothing is selected.
  inputs.randomBotCount = ui_->BotNum->currentIndex();
  inputs.deathmatch = containers_.names(Container::DeathMatch);
  inputs.red = containers_.names(Container::Red);
  inputs.blue = containers_.names(Container::Blue);
  // Relies on Team1 to Team4 having consecutive values: k = 2 reads Team1 + 2, which must be
  // Team3.
  for (int k = 0; k < 4; ++k) inputs.teams[k] = containers_.names(static_cast<Container>(int(Container::Team1) + k));
  inputs.ctfTeamText = ui_->ctfTeamList->currentText().toStdString();
  inputs.teamPlayTeamText = ui_->teamPlayTeamList->currentText().toStdString();
  const QLineEdit* names[] = {ui_->team1NameEdit, ui_->team2NameEdit, ui_->team3NameEdit, ui_->team4NameEdit};
  const QComboBox* skins[] = {ui_->team1SkinList, ui_->team2SkinList, ui_->team3SkinList, ui_->team4SkinList};
  for (int k = 0; k < 4; ++k) {
    inputs.teamNames[k] = names[k]->text().toStdString();
    // For an editable list this is the text in its edit field, so a typed skin that matches no
    // entry is passed on too.
    inputs.teamSkins[k] = skins[k]->currentText().toStdString();
  }
}
