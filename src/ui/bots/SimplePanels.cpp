/*
 * Sets up three option groups and passes the user's choices on as signals, leaving the reaction to
 * whoever connects to them. Only the bot styles group also offers its lists for selecting and
 * reading. Other check boxes and lists have no code here, so their object names are what
 * FieldControls can find them by.
 */
#include "ui/bots/SimplePanels.h"

#include "ui/bots/ListSelection.h"
#include "ui_BotStylesPanel.h"
#include "ui_NonStandardPanel.h"
#include "ui_YirSettingsPanel.h"

YirSettingsPanel::YirSettingsPanel(QWidget* parent) : QGroupBox(parent), ui_(std::make_unique<Ui::YirSettingsPanel>()) {
  ui_->setupUi(this);
  // "activated": the user's choice only, not the opening's own selection.
  connect(ui_->MaxClients, &QComboBox::activated, this, &YirSettingsPanel::limitChosen);
  // Both lists raise the same signal without a value, so a receiver has to read both limits again.
  connect(ui_->MaxBots, &QComboBox::activated, this, &YirSettingsPanel::limitChosen);
}
YirSettingsPanel::~YirSettingsPanel() = default;

BotStylesPanel::BotStylesPanel(QWidget* parent) : QGroupBox(parent), ui_(std::make_unique<Ui::BotStylesPanel>()) {
  ui_->setupUi(this);
  connect(ui_->botStyleList, &QComboBox::activated, this, &BotStylesPanel::botStyleChosen);
  connect(ui_->editChatButton, &QPushButton::clicked, this, &BotStylesPanel::editChatRequested);
}
BotStylesPanel::~BotStylesPanel() = default;

void BotStylesPanel::selectVelocity(int position) { selectPosition(*ui_->velocityList, position); }
// Selecting by code does not emit activated, so restoring a style does not raise botStyleChosen.
void BotStylesPanel::selectBotStyle(int position) { selectPosition(*ui_->botStyleList, position); }
int BotStylesPanel::botStyle() const { return ui_->botStyleList->currentIndex(); }

void BotStylesPanel::readInto(yirl::LoaderInputs& inputs) const {
  // Either index is -1 when its list has no selection, for instance after selectPosition was given
  // a position past the end.
  inputs.velocityIndex = ui_->velocityList->currentIndex();
  inputs.botStyleIndex = ui_->botStyleList->currentIndex();
  inputs.globalSkillText = ui_->Skill->currentText().toStdString();
}

NonStandardPanel::NonStandardPanel(QWidget* parent) : QGroupBox(parent), ui_(std::make_unique<Ui::NonStandardPanel>()) {
  ui_->setupUi(this);
}
NonStandardPanel::~NonStandardPanel() = default;
