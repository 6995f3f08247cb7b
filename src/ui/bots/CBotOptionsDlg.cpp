/*
 * Builds a modal dialog out of six panels and moves settings between them, the profile and
 * loader.cfg. Plain check-box and list values travel through FieldControls and fields_; the rest
 * is restored by OnInitDialog and copied out by the panels' readInto. Until the first show event
 * fields_ alone holds the values, and from then on the controls do, with readControls bringing
 * fields_ up to date. OK gathers everything in a snapshot and commits it, while some handlers
 * write to the profile as soon as the user makes a choice.
 */
#include "ui/bots/CBotOptionsDlg.h"

#include "bots/BotOptionsCommit.h"
#include "bots/OptionControls.h"
#include "bots/ProcessWide.h"
#include "bots/StoredPlayers.h"
#include "roster/BotRoster.h"
#include "settings/ProfileReadSession.h"
#include "ui/AppContext.h"
#include "ui/bots/CBotOptionsHelpDlg.h"
#include "ui/bots/FieldControls.h"
#include "ui/bots/InternetPlayPanel.h"
#include "ui/bots/MapsPanel.h"
#include "ui/bots/PlayersPanel.h"
#include "ui/bots/SimplePanels.h"
#include "ui/editor/EditorLauncher.h"
#include "ui/main/Artwork.h"
#include "ui/platform/OneLineEdits.h"
#include "ui/roster/CBotSetupDlg.h"
#include "ui_CBotOptionsDlg.h"

CBotOptionsDlg::CBotOptionsDlg(AppContext& context, QWidget* owner)
    : QDialog(owner), context_(context), ui_(std::make_unique<Ui::CBotOptionsDlg>()) {
  ui_->setupUi(this);
  ui_->iconLabel->setPixmap(yirlIconPixmap(32));
  // Created in reading order, which is also the order Tab visits them.
  players_ = new PlayersPanel(context.platform, this);
  yirSettings_ = new YirSettingsPanel(this);
  nonStandard_ = new NonStandardPanel(this);
  maps_ = new MapsPanel(this);
  botStyles_ = new BotStylesPanel(this);
  internetPlay_ = new InternetPlayPanel(this);
  ui_->playersColumn->addWidget(players_);
  ui_->firstOptionsColumn->addWidget(yirSettings_);
  ui_->firstOptionsColumn->addWidget(nonStandard_);
  ui_->firstOptionsColumn->addWidget(maps_);
  ui_->secondOptionsColumn->insertWidget(0, botStyles_);
  ui_->secondOptionsColumn->insertWidget(1, internetPlay_);
  // setupUi made the two buttons before the panels existed, so they are moved behind the last
  // panel by hand.
  setTabOrder(internetPlay_, ui_->cancelButton);
  setTabOrder(ui_->cancelButton, ui_->okButton);
  // Must follow the creation of the panels: the controls it looks up are children of theirs.
  fieldControls_ = std::make_unique<FieldControls>(*this);

  connect(ui_->okButton, &QPushButton::clicked, this, &CBotOptionsDlg::accept);
  connect(ui_->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(players_, &PlayersPanel::spawnCountChosen, this, &CBotOptionsDlg::OnSpawnCountChanged);
  connect(players_, &PlayersPanel::editBotSkillsRequested, this, &CBotOptionsDlg::OnEditBotSkills);
  connect(players_, &PlayersPanel::playersHelpRequested, this, &CBotOptionsDlg::OnPlayersHelp);
  connect(yirSettings_, &YirSettingsPanel::limitChosen, this, &CBotOptionsDlg::OnMaxCountChanged);
  connect(botStyles_, &BotStylesPanel::botStyleChosen, this, &CBotOptionsDlg::OnBotStyleChanged);
  connect(botStyles_, &BotStylesPanel::editChatRequested, this, &CBotOptionsDlg::OnEditChatCfg);
  connect(maps_, &MapsPanel::editMapsRequested, this, &CBotOptionsDlg::OnEditMapsCfg);
  keepTextEditsOneLine(*this);
}

// Defaulted here, where Ui::CBotOptionsDlg and FieldControls are complete types, as deleting
// through unique_ptr requires.
CBotOptionsDlg::~CBotOptionsDlg() = default;

// Before the first show the values just wait in fields_ for OnInitDialog; later calls reach the
// controls at once.
void CBotOptionsDlg::setFields(const yirl::BotOptionsFields& fields) {
  fields_ = fields;
  if (initialised_) fieldControls_->show(fields_);
}

// Starts from a copy of fields_, so a field without a control keeps the value it was given.
yirl::BotOptionsFields CBotOptionsDlg::fields() const {
  yirl::BotOptionsFields fields = fields_;
  if (initialised_) fieldControls_->read(fields);
  return fields;
}

yirl::LoaderInputs CBotOptionsDlg::snapshot() const {
  yirl::LoaderInputs inputs;
  inputs.fields = fields();
  players_->readInto(inputs);
  botStyles_->readInto(inputs);
  maps_->readInto(inputs);
  internetPlay_->readInto(inputs);
  return inputs;
}

void CBotOptionsDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (initialised_) return;
  // Set before OnInitDialog, whose handlers already read the controls. A dialog shown again keeps
  // what the user has entered, because the restoring runs once.
  initialised_ = true;
  OnInitDialog();
}

void CBotOptionsDlg::OnInitDialog() {
  // Thousands of stored names are restored: read from one reading of the
  // file, before a missing roster's message can make the user wait.
  yirl::RestoredPositions positions;
  yirl::StoredPlayers stored;
  {
    const yirl::ProfileReadSession session(context_.profile);
    positions = yirl::loadRestoredPositions(context_.profile);
    stored = yirl::loadStoredPlayers(context_.profile);
  }
  // Has to come before OnSpawnCountChanged: that calls readControls, which would otherwise replace
  // fields_ with whatever the untouched controls hold.
  fieldControls_->show(fields_);
  OnSpawnCountChanged();  // Random until the stored mode is restored below
  internetPlay_->setPositions(positions);
  internetPlay_->UpdateSliderLabels();
  internetPlay_->OnAllowFeatures();
  internetPlay_->OnPingRelative();
  maps_->setPositions(positions);
  maps_->OnMapRotating();
  botStyles_->selectVelocity(positions.BotVelocity);
  fillBotList();
  players_->LoadPlayers(stored);
  // BotToEdit outlives the dialog, so a name left from an earlier opening is dropped.
  yirl::BotToEdit.clear();
  botStyles_->selectBotStyle(positions.Bot_Style);
}

void CBotOptionsDlg::readControls() { fields_ = fields(); }

// fields_ is refreshed first, so fields() gives the caller the confirmed values after the dialog
// has closed. A failure to write loader.cfg is told but does not keep the dialog open: it still
// ends as accepted, and runBotOptions goes on to store the fields.
void CBotOptionsDlg::accept() {
  readControls();
  const yirl::BotOptionsCommitResult result = yirl::commitBotOptions(context_.profile, snapshot());
  if (const std::string failure = yirl::loaderCfgFailureMessage(result); !failure.empty())
    context_.platform.showPlain(this, QString::fromStdString(failure));
  QDialog::accept();
}

// Choosing a number of random bots implies the Random mode, whichever mode was chosen before.
void CBotOptionsDlg::OnSpawnCountChanged() {
  readControls();
  players_->SelectMode(yirl::kModeRandom);
}

void CBotOptionsDlg::OnMaxCountChanged() {
  readControls();
  yirl::storeLimitPositions(context_.profile, fields_);
}

void CBotOptionsDlg::OnBotStyleChanged() {
  readControls();
  yirl::storeBotStyle(context_.profile, botStyles_->botStyle());
}

// The selected name, empty when no bot is selected, is put into BotToEdit before the setup dialog
// is built.
void CBotOptionsDlg::OnEditBotSkills() {
  yirl::BotToEdit = players_->selectedBot();
  CBotSetupDlg setup(context_, this);
  context_.platform.runDialog(setup);
  // The setup dialog may have added or deleted bots.
  fillBotList();
}

void CBotOptionsDlg::OnEditMapsCfg() { runEditor(context_, this, "\\yir\\maps.cfg"); }
void CBotOptionsDlg::OnEditChatCfg() { runEditor(context_, this, "\\yir\\chat.cfg"); }

void CBotOptionsDlg::OnPlayersHelp() {
  CBotOptionsHelpDlg help(this);
  context_.platform.runDialog(help);
}

// The records are shown even when the status reports a problem, and before its message, so the
// list is already up to date while the user reads the box.
void CBotOptionsDlg::fillBotList() {
  const yirl::BotRecordsResult bots = yirl::BotRoster(context_.profile).ListBotRecords();
  players_->setBots(bots.records);
  if (bots.status) return;
  const QString message = QString::fromStdString(bots.status.message);
  if (bots.status.kind == yirl::RosterMessageKind::Refusal)
    context_.platform.showInformation(this, message);
  else
    context_.platform.showPlain(this, message);
}
