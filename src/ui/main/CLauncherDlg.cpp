#include "ui/main/CLauncherDlg.h"

#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalBlocker>
#include <QValidator>
#include <algorithm>

#include "launch/AfterLaunch.h"
#include "launch/LaunchCaption.h"
#include "launch/LaunchPlan.h"
#include "launch/LaunchScript.h"
#include "launch/LaunchToolTip.h"
#include "maps/CustomMaps.h"
#include "maps/MapFinder.h"
#include "maps/MapList.h"
#include "maps/MapSelection.h"
#include "net/ServerProfile.h"
#include "settings/ProfileBatch.h"
#include "ui/PlainToolTip.h"
#include "ui/bots/BotOptions.h"
#include "ui/browser/CServersDlg.h"
#include "ui/editor/EditorLauncher.h"
#include "ui/engine/EngineConsole.h"
#include "ui/game/GameOptions.h"
#include "ui/join/ServerJoin.h"
#include "ui/main/CAboutDlg.h"
#include "ui/main/CHelpDlg.h"
#include "ui/main/FolderBrowser.h"
#include "ui/main/MapNameCompleter.h"
#include "ui/main/SetupWizard.h"
#include "ui/platform/OneLineEdits.h"
#include "ui/quickgame/CQuickGameDlg.h"
#include "ui/setups/SetupsRow.h"
#include "ui_CLauncherDlg.h"

namespace {

constexpr int kSetupCaptionLimit = 42;  // "Setup for " and a name of up to 31 characters

const QString kNoFolderMessage = QStringLiteral(
    "No Quake II folder is set, so YIRL cannot launch the game.\n\nChoose your Quake2 folder with the \"...\" "
    "button, then launch again.");

std::string toStd(const QString& text) { return text.toStdString(); }

// Alt+C presses the launch button whatever it says: the first C of
// "LAUNCH" or "CONNECT" is its mnemonic.
QString withLaunchMnemonic(QString caption) {
  caption.replace(u'&', QStringLiteral("&&"));
  const qsizetype c = caption.indexOf(u'C');
  if (c >= 0) caption.insert(c, u'&');
  return caption;
}

// A text put into an edit from code shows its beginning: a folder's start
// says more than its end, and a long one would open scrolled to the end.
void showStartOf(QLineEdit& edit) { edit.setCursorPosition(0); }

}  // namespace

CLauncherDlg::CLauncherDlg(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), ui_(std::make_unique<Ui::CLauncherDlg>()) {
  ui_->setupUi(this);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  for (const std::string& entry : yirl::builtInMapEntries())
    ui_->mapList->addItem(QString::fromStdString(yirl::toUpperAscii(entry)));
  ui_->folderEdit->setMaxLength(kFolderMaxChars);

  connect(ui_->launchButton, &QPushButton::clicked, this, &CLauncherDlg::OnOK);
  connect(ui_->quitButton, &QPushButton::clicked, this, &CLauncherDlg::OnCancel);
  connect(ui_->helpButton, &QPushButton::clicked, this, &CLauncherDlg::OnHelpButton);
  connect(ui_->browseFolderButton, &QPushButton::clicked, this, &CLauncherDlg::OnBrowseFolder);
  connect(ui_->gameOptionsButton, &QPushButton::clicked, this, &CLauncherDlg::OnGameOptions);
  connect(ui_->findServersButton, &QPushButton::clicked, this, &CLauncherDlg::OnFindServers);
  connect(ui_->botOptionsButton, &QPushButton::clicked, this, &CLauncherDlg::OnBotOptions);
  connect(ui_->quickGameButton, &QPushButton::clicked, this, &CLauncherDlg::OnQuickGame);
  connect(ui_->readmeButton, &QPushButton::clicked, this, &CLauncherDlg::OnEditReadme);
  connect(ui_->autoexecButton, &QPushButton::clicked, this, &CLauncherDlg::OnEditAutoexec);
  connect(ui_->launcherReadmeButton, &QPushButton::clicked, this, &CLauncherDlg::OnEditLauncherReadme);
  connect(ui_->playerNameEdit, &QLineEdit::textChanged, this, &CLauncherDlg::OnPlayerNameUpdate);
  connect(ui_->folderEdit, &QLineEdit::textChanged, this, &CLauncherDlg::OnFolderChange);
  connect(ui_->keepOpenCheck, &QCheckBox::toggled, this,
          [this](bool keepOpen) { yirl::storeKeepOpenAfterLaunch(context_.profile, keepOpen); });
  // Every selection YIRL makes itself blocks the list's signals, so only the
  // user's choices reach the handler.
  connect(ui_->mapList, &QComboBox::currentIndexChanged, this, &CLauncherDlg::OnMapSelChange);
  connect(ui_->addMapButton, &QPushButton::clicked, this, &CLauncherDlg::OnAddMap);
  connect(ui_->removeMapButton, &QPushButton::clicked, this, &CLauncherDlg::OnRemoveMap);
  ui_->launchButton->installEventFilter(this);
  // "..." has no letter to underline: Alt+B browses, as its tooltip says.
  ui_->browseFolderButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_B));
  // Alt+Q is the quick game's: Quit answers the desktop's quit key, as its tooltip says.
  ui_->quitButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  mapNameCompleter_ = new MapNameCompleter(*ui_->newMapNameEdit, [this] {
    return MapNameCompleter::Query{toStd(ui_->folderEdit->text()), mapEntries()};
  });

  // Saved setups sit right under the map group, and Tab reaches them there:
  // the focus follows the layout, top to bottom and left to right.
  setupsRow_ = new SetupsRow(context, [this] { return shownMapEntry(); }, this);
  ui_->mainLayout->insertWidget(ui_->mainLayout->indexOf(ui_->mapGroup) + 1, setupsRow_);
  QWidget* previous = ui_->addMapButton;
  for (QWidget* next : setupsRow_->tabOrder()) {
    setTabOrder(previous, next);
    previous = next;
  }
  connect(setupsRow_, &SetupsRow::setupLoaded, this, &CLauncherDlg::OnSetupLoaded);
  keepTextEditsOneLine(*this);
}

CLauncherDlg::~CLauncherDlg() = default;

void CLauncherDlg::loadControls() {
  // Loading raises none of the change handlers.
  const QSignalBlocker folderBlock(ui_->folderEdit);
  const QSignalBlocker nameBlock(ui_->playerNameEdit);
  const QSignalBlocker mapBlock(ui_->mapList);
  const QSignalBlocker keepOpenBlock(ui_->keepOpenCheck);
  ui_->keepOpenCheck->setChecked(yirl::keepOpenAfterLaunch(context_.profile));
  relaxFolderLimit(Q2Path.size());
  ui_->folderEdit->setText(Q2Path);
  ui_->mapList->setCurrentIndex(yirl::firstEntryStartingWith(mapEntries(), toStd(MapEntry)));
  ui_->playerNameEdit->setText(PlayerName);
  ui_->newMapNameEdit->setText(NewMapName);
  showStartOf(*ui_->folderEdit);
  showStartOf(*ui_->playerNameEdit);
}

bool CLauncherDlg::OnInitDialog() {
  loadControls();
  PlayerName = QString::fromStdString(context_.profile.GetProfileString("Setup", "ClientName", ""));
  Q2Path = QString::fromStdString(context_.profile.GetProfileString("Setup", "Q2PATH", ""));
  if (!PlayerName.isEmpty() && !Q2Path.isEmpty()) {
    showSetupCaption();
  } else if (!runSetupWizard(*this, context_)) {
    return false;
  }
  appendCustomMaps();
  ui_->launchButton->setFocus();
  return true;
}

void CLauncherDlg::appendCustomMaps() {
  for (const std::string& entry : yirl::loadCustomMaps(context_.profile)) appendMapEntry(entry);
}

// The list after Add or Remove: the built-in maps, then the custom maps as
// now stored, which is what the next start shows.
void CLauncherDlg::showCustomMaps(const std::vector<std::string>& maps) {
  {
    const QSignalBlocker block(ui_->mapList);
    const int builtIns = static_cast<int>(yirl::builtInMapEntries().size());
    while (ui_->mapList->count() > builtIns) ui_->mapList->removeItem(ui_->mapList->count() - 1);
  }
  for (const std::string& entry : maps) appendMapEntry(entry);
  mapNameCompleter_->invalidate();
}

void CLauncherDlg::appendMapEntry(const std::string& entry) {
  const QSignalBlocker block(ui_->mapList);
  ui_->mapList->addItem(QString::fromStdString(yirl::toUpperAscii(entry)));
}

std::vector<std::string> CLauncherDlg::mapEntries() const {
  std::vector<std::string> entries;
  for (int i = 0; i < ui_->mapList->count(); ++i) entries.push_back(toStd(ui_->mapList->itemText(i)));
  return entries;
}

void CLauncherDlg::selectMapQuietly(int index) {
  {
    const QSignalBlocker block(ui_->mapList);
    ui_->mapList->setCurrentIndex(index);
  }
  updateLaunchToolTip();
}

bool CLauncherDlg::readControls() {
  Q2Path = ui_->folderEdit->text();
  if (Q2Path.size() > kFolderMaxChars) {
    context_.platform.showMessage(this, tr("Please enter no more than %1 characters.").arg(kFolderMaxChars),
                                  MessageIcon::Warning);
    ui_->folderEdit->setFocus();
    return false;
  }
  MapEntry = shownMapEntry();
  PlayerName = ui_->playerNameEdit->text();
  NewMapName = ui_->newMapNameEdit->text();
  return true;
}

void CLauncherDlg::showSetupCaption() {
  const QString caption = QStringLiteral("Setup for ") + PlayerName;
  if (caption.size() < kSetupCaptionLimit) ui_->setupGroup->setTitle(caption);
}

void CLauncherDlg::storeSelectedIndex() {
  context_.profile.WriteProfileInt("CUSTOMMAPS", "LASTUSEDINDEX", ui_->mapList->currentIndex());
}

void CLauncherDlg::storeFields() {
  yirl::ProfileBatch batch(context_.profile);
  context_.profile.WriteProfileString("Setup", "Q2PATH", toStd(Q2Path));
  context_.profile.WriteProfileString("Map", "Q2MAP", toStd(MapEntry));
  context_.profile.WriteProfileString("Setup", "ClientName", toStd(PlayerName));
}

bool CLauncherDlg::readyToLaunch() {
  storeSelectedIndex();
  if (!readControls()) return false;
  if (Q2Path.isEmpty()) {
    // Nothing could be started: the batch file and the game live in that folder.
    context_.platform.showInformation(this, kNoFolderMessage);
    ui_->browseFolderButton->setFocus();
    return false;
  }
  return true;
}

void CLauncherDlg::OnOK() {
  if (!readyToLaunch()) return;
  if (context_.profile.GetProfileInt("Game Options", "IPConnect", 0) == 0) {
    launch({});
    return;
  }
  const std::optional<yirl::ServerAddress> server = yirl::connectServer(context_.profile);
  if (!server) {
    context_.platform.showInformation(
        this, tr("YIRL cannot connect to \"%1\": it is not a server address.\n\nChoose the server under \"Game "
                 "Options\", then launch again.")
                  .arg(QString::fromStdString(context_.profile.GetProfileString("Game Options", "IPConnect4", ""))));
    return;
  }
  join(*server, false);
}

void CLauncherDlg::joinServer(const yirl::ServerAddress& server) {
  if (readyToLaunch()) join(server, true);
}

void CLauncherDlg::join(const yirl::ServerAddress& server, bool once) {
  // The window answers while the server is asked again: a second press
  // meanwhile (a double click) would start a second game.
  if (joining_) return;
  joining_ = true;
  ServerJoin(context_, this, toStd(Q2Path)).join(server, [&](const std::optional<std::string>& password) {
    launch({once ? std::optional(server) : std::nullopt, password});
  });
  joining_ = false;
}

void CLauncherDlg::launch(const LaunchRequest& request) {
  if (launchHandler_ && !launchHandler_(request)) return;
  QDialog::accept();
}

void CLauncherDlg::OnCancel() {
  storeSelectedIndex();
  QDialog::reject();
}

void CLauncherDlg::OnSysCommand(int command) {
  if ((command & ~0xF) == kAboutCommand) {
    CAboutDlg about(this);
    context_.platform.runDialog(about);
  }
}

void CLauncherDlg::OnPlayerNameUpdate() {
  readControls();
  showSetupCaption();
  context_.profile.WriteProfileString("Setup", "ClientName", toStd(PlayerName));
}

void CLauncherDlg::OnFolderChange() {
  relaxFolderLimit(ui_->folderEdit->text().size());
  readControls();
  Q2Path = ui_->folderEdit->text();
  context_.profile.WriteProfileString("Setup", "Q2PATH", toStd(Q2Path));
  mapNameCompleter_->invalidate();
  updateLaunchToolTip();
}

void CLauncherDlg::OnHelpButton() {
  CHelpDlg help(this);
  context_.platform.runDialog(help);
}

void CLauncherDlg::OnBrowseFolder() {
  // The folder just stored, taken as chosen: should the settings not be
  // saved, the edit still shows the choice. Cancel changes nothing.
  const std::optional<QString> chosen = CFolderBrowser(context_).ChooseFolder(this, kChooseFolderTitle);
  if (!chosen) return;
  readControls();
  setFolderText(*chosen);
}

void CLauncherDlg::OnBotOptions() {
  const std::optional<yirl::BotOptionsFields> confirmed = runBotOptions(context_, this);
  if (!confirmed) return;
  readControls();
  confirmBotOptions(context_, this, *confirmed);
}

void CLauncherDlg::OnQuickGame() {
  const std::optional<QString> entry = runQuickGame(context_, this);
  if (!entry) return;
  // The quick game may have added its map to the list, as Add would.
  showCustomMaps(yirl::loadCustomMaps(context_.profile));
  selectMapQuietly(ui_->mapList->findText(*entry, Qt::MatchFixedString));
  OnOK();
}

void CLauncherDlg::useFolder(const QString& folder) {
  context_.profile.WriteProfileString("Setup", "Q2PATH", toStd(folder));
  readControls();
  setFolderText(folder);
}

void CLauncherDlg::OnGameOptions() {
  if (runGameOptions(context_, this, &lastServerAnswer_)) updateLaunchCaption();
  updateLaunchToolTip();  // an answer is news also when the settings were cancelled
}

void CLauncherDlg::OnFindServers() {
  if (!serversDlg_) {
    serversDlg_ = new CServersDlg(context_, this);
    connect(serversDlg_, &CServersDlg::joinRequested, this, [this](const yirl::ServerAddress& server) {
      // What the join asks, and a failed launch's message, come over the
      // main dialog; the list stays for the next opening.
      serversDlg_->hide();
      joinServer(server);
    });
  }
  serversDlg_->show();
  serversDlg_->raise();
  serversDlg_->activateWindow();
}

void CLauncherDlg::OnMapSelChange() {
  context_.platform.beep();
  updateLaunchToolTip();
  const std::string oldKind = yirl::mapKind(toStd(MapEntry));
  readControls();
  const std::string newKind = yirl::toUpperAscii(yirl::mapKind(toStd(MapEntry)));
  if (newKind == oldKind) return;
  // The players depend on the mode: a map of the other kind sets it and
  // opens the bot options at once.
  context_.profile.WriteProfileInt("Players", "Mode", yirl::modeForMapKind(newKind));
  storeSelectedIndex();
  OnBotOptions();
}

void CLauncherDlg::OnAddMap() {
  readControls();
  const std::string name = toStd(NewMapName);
  if (const auto refusal = yirl::newMapRefusal(mapEntries(), name)) {
    context_.platform.showInformation(this, QString::fromStdString(*refusal));
    return;
  }
  // A map found in the folder suggests its own kind; the player decides.
  const std::optional<yirl::FoundMap> found = mapNameCompleter_->foundMap(NewMapName);
  const bool ctf =
      context_.platform.askYesNo(this, QString::fromStdString(yirl::ctfMapQuestion(name)),
                                 QString::fromUtf8(yirl::kMapTypeTitle), MessageIcon::Question, !found || found->ctf);
  const yirl::CustomMapsChange change = yirl::addCustomMap(context_.profile, name, ctf);
  if (!change.message.empty()) context_.platform.showInformation(this, QString::fromStdString(change.message));
  if (!change.saved) return;
  showCustomMaps(change.maps);
  if (!change.entry.empty()) {
    selectMapQuietly(ui_->mapList->count() - 1);
    ui_->newMapNameEdit->clear();
  }
  // Quitting now stores the map the list shows.
  MapEntry = shownMapEntry();
}

void CLauncherDlg::OnRemoveMap() {
  readControls();
  const yirl::MapRemoval removal = yirl::checkMapRemoval(mapEntries(), toStd(MapEntry));
  if (!removal.refusal.empty()) {
    context_.platform.showInformation(this, QString::fromStdString(removal.refusal));
    return;
  }
  if (removal.index < 0) return;
  const yirl::CustomMapsChange change = yirl::removeCustomMap(context_.profile, toStd(MapEntry));
  if (!change.saved) {
    context_.platform.showInformation(this, QString::fromStdString(change.message));
    return;
  }
  showCustomMaps(change.maps);
  selectMapQuietly(0);
  MapEntry = ui_->mapList->currentText();
}

void CLauncherDlg::OnEditReadme() { runEditor(context_, this, "\\yir\\readme.txt"); }

void CLauncherDlg::OnEditAutoexec() { runEditor(context_, this, "\\yir\\autoexec.cfg"); }

void CLauncherDlg::OnEditLauncherReadme() { runEditor(context_, this, "\\yir\\yirl\\readme.txt"); }

void CLauncherDlg::loadSetup(const QString& name) { setupsRow_->loadSetup(name); }

void CLauncherDlg::OnSetupLoaded(const QString& mapEntry) {
  if (!mapEntry.isEmpty()) {
    const int index = ui_->mapList->findText(mapEntry, Qt::MatchFixedString);
    if (index < 0) {
      context_.platform.showInformation(this, QString::fromStdString(yirl::unlistedSetupMapMessage(toStd(mapEntry))));
    } else {
      // The load has stored the index already.
      selectMapQuietly(index);
      MapEntry = ui_->mapList->itemText(index);
    }
  }
  updateLaunchCaption();
}

// The edit signals only real changes; YIRL's own setting of the text runs
// the handler also when the text stays the same.
void CLauncherDlg::setPlayerNameText(const QString& name) {
  const QString before = ui_->playerNameEdit->text();
  ui_->playerNameEdit->setText(name);
  showStartOf(*ui_->playerNameEdit);
  if (ui_->playerNameEdit->text() == before) OnPlayerNameUpdate();
}

void CLauncherDlg::setFolderText(const QString& folder) {
  relaxFolderLimit(folder.size());
  const QString before = ui_->folderEdit->text();
  ui_->folderEdit->setText(folder);
  showStartOf(*ui_->folderEdit);
  if (ui_->folderEdit->text() == before) OnFolderChange();
}

void CLauncherDlg::relaxFolderLimit(int length) {
  // Typing stops at the limit, but a longer folder from the chooser or the
  // settings is shown whole and may be shortened: nothing is cut silently.
  ui_->folderEdit->setMaxLength(std::max<int>(kFolderMaxChars, length));
}

void CLauncherDlg::updateLaunchCaption() {
  ui_->launchButton->setText(withLaunchMnemonic(QString::fromStdString(yirl::launchCaption(context_.profile))));
  updateLaunchToolTip();
}

// Only an answer from the very server the connect form names is repeated:
// one about another address would mislead.
QString CLauncherDlg::serverAnswerText() const {
  const std::optional<yirl::ServerAddress> server = yirl::connectServer(context_.profile);
  const bool current = lastServerAnswer_ && server && *server == lastServerAnswer_->address;
  return current ? QString::fromStdString(lastServerAnswer_->text) : QString();
}

// What a launch would run now, for the pointer and for a screen reader
// alike. Folder, map and host names are the user's or a server's text.
void CLauncherDlg::updateLaunchToolTip() {
  // A dedicated server's line says whether masters list it; a connect's
  // repeats the server's last answer.
  std::string lines = yirl::serverLine(context_.profile);
  if (const std::string answer = serverAnswerText().toStdString(); !answer.empty())
    lines += (lines.empty() ? "" : "\n") + answer;
  const QString text = QString::fromStdString(yirl::launchToolTip(launchPlan(), lines));
  ui_->launchButton->setAccessibleDescription(text);
  ui_->launchButton->setToolTip(plainToolTip(text));
}

void CLauncherDlg::showEvent(QShowEvent* event) {
  if (!shownBefore_) {
    shownBefore_ = true;
    const int index = context_.profile.GetProfileInt("CUSTOMMAPS", "LASTUSEDINDEX", 0);
    const QSignalBlocker block(ui_->mapList);
    ui_->mapList->setCurrentIndex(index >= 0 && index < ui_->mapList->count() ? index : -1);
  }
  // Composes the launch tooltip once for the selection above as well:
  // composing it plans a whole launch, and the first window waits for it.
  updateLaunchCaption();
  QDialog::showEvent(event);
}

void CLauncherDlg::changeEvent(QEvent* event) {
  // Coming back to the window (after another dialog or another program)
  // shows what the settings now say a launch will do.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) updateLaunchCaption();
  QDialog::changeEvent(event);
}

void CLauncherDlg::contextMenuEvent(QContextMenuEvent* event) {
  // Desktops give a program no window menu of its own to extend, so the
  // about command lives in the dialog's context menu.
  QMenu menu(this);
  QAction* about = menu.addAction(tr("&About YIRL..."));
  about->setData(kAboutCommand);
  QAction* copy = menu.addAction(tr("Copy command line"));
  QAction* output = menu.addAction(tr("Show Engine Output"));
  output->setEnabled(context_.console != nullptr);
  QAction* chosen = menu.exec(event->globalPos());
  if (chosen == copy)
    copyCommandLine();
  else if (chosen == output)
    context_.console->showWindow();
  else if (chosen)
    OnSysCommand(chosen->data().toInt());
}

// What the launch button would start now: the folder and map the dialog
// shows, every other value as stored, composed as the launch composes it.
yirl::LaunchPlan CLauncherDlg::launchPlan() const {
  return yirl::planLaunch(context_.profile, toStd(ui_->folderEdit->text()), toStd(shownMapEntry()),
                          context_.places.searchPath);
}

QString CLauncherDlg::shownMapEntry() const {
  return ui_->mapList->currentIndex() < 0 ? QString() : ui_->mapList->currentText();
}

void CLauncherDlg::copyCommandLine() {
  const yirl::LaunchPlan plan = launchPlan();
  if (!plan.start) {
    context_.platform.showMessage(this, QString::fromStdString(plan.problem), MessageIcon::Information);
    return;
  }
  QGuiApplication::clipboard()->setText(QString::fromStdString(yirl::launchPreview(plan)));
}

bool CLauncherDlg::eventFilter(QObject* watched, QEvent* event) {
  // Composed again when it is shown: an engine may have been installed or
  // a setting changed by another YIRL since.
  if (watched == ui_->launchButton && event->type() == QEvent::ToolTip) updateLaunchToolTip();
  return QDialog::eventFilter(watched, event);
}
