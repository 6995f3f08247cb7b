#include "ui/game/CGameSettingsDlg.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStringListModel>
#include <algorithm>

#include "launch/ExtraArguments.h"
#include "net/PastedAddress.h"
#include "net/ServerAddress.h"
#include "ui/CaptionOnlyButtons.h"
#include "ui/main/Artwork.h"
#include "ui/platform/OneLineEdits.h"
#include "ui/platform/PlatformServices.h"
#include "ui/platform/ServerQuery.h"
#include "ui_CGameSettingsDlg.h"

using yirl::GameSettings;

namespace {

QString toQt(const std::string& text) { return QString::fromStdString(text); }
std::string fromQt(const QString& text) { return text.toStdString(); }

// The address parts, left to right, as the edits show them.
constexpr std::string GameSettings::*kAddressParts[] = {&GameSettings::IP1, &GameSettings::IP2, &GameSettings::IP3,
                                                        &GameSettings::IP4};

bool digitsOnly(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// An address part takes digits up to its limit, and for a moment a whole
// pasted address, which the dialog then spreads over the four parts. The
// limit is kept here, not as the edit's maximum length, which would cut a
// pasted address before anyone could read it.
class AddressPartValidator : public QValidator {
 public:
  AddressPartValidator(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
  State validate(QString& input, int&) const override {
    if (digitsOnly(input)) return input.size() <= limit_ ? Acceptable : Invalid;
    return yirl::readPastedAddress(input.toStdString()) ? Intermediate : Invalid;
  }

 private:
  int limit_;
};

}  // namespace

CGameSettingsDlg::CGameSettingsDlg(const GameSettings& settings, PlatformServices& platform, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::CGameSettingsDlg>()),
      platform_(platform),
      shownDMFlags_(settings.DMFlags),
      query_(platform.makeServerQuery()),
      recentServers_(new QCompleter(new QStringListModel(this), this)) {
  ui_->setupUi(this);
  showCaptionsOnly(*ui_->buttonBox);
  ui_->icon->setPixmap(yirlIconPixmap(32));

  // The port takes digits only, and so do the address parts (below). No edit
  // takes a pasted line break (keepTextEditsOneLine), which would split the
  // profile line and the command line its text ends up in.
  ui_->portEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));

  for (const RuleBox& rule : ruleBoxes()) rule.box->setChecked(settings.*rule.field);
  ui_->flagsEdit->setText(QString::number(settings.DMFlags));
  ui_->dedicatedCheck->setChecked(settings.Dedicated);
  ui_->publicCheck->setChecked(settings.Public);
  ui_->connectCheck->setChecked(settings.IPConnect);
  for (size_t i = 0; i < addressEdits().size(); ++i) {
    // Typing stops at the limit, but a longer part from the settings is
    // shown whole and may be shortened: nothing is cut silently.
    QLineEdit* edit = addressEdits()[i];
    const QString part = toQt(settings.*kAddressParts[i]);
    edit->setValidator(new AddressPartValidator(std::max<int>(kAddressPartDigits, part.size()), edit));
    edit->setText(part);
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) { spreadPastedAddress(text); });
  }
  ui_->portEdit->setText(toQt(settings.Port));
  ui_->hostEdit->setText(toQt(settings.Host));
  // The spin box's lowest value reads "Default": the game's own limit.
  ui_->maxPlayersSpin->setMinimum(yirl::kMinMaxPlayers - 1);
  ui_->maxPlayersSpin->setMaximum(yirl::kMaxMaxPlayers);
  ui_->maxPlayersSpin->setValue(settings.MaxPlayers > 0 ? settings.MaxPlayers : ui_->maxPlayersSpin->minimum());
  ui_->extraArgumentsEdit->setText(toQt(settings.ExtraArguments));
  ui_->extraArgumentsEdit->setCursorPosition(0);  // the start of a long text shows

  keepChoicesExclusive();
  // Only a dedicated server is announced to masters.
  enableServerFields(ui_->dedicatedCheck->isChecked());
  connect(ui_->dedicatedCheck, &QCheckBox::clicked, this, &CGameSettingsDlg::OnDedicatedClicked);
  connect(ui_->connectCheck, &QCheckBox::clicked, this, &CGameSettingsDlg::OnConnectClicked);
  connect(ui_->queryButton, &QPushButton::clicked, this, &CGameSettingsDlg::OnQuery);
  connect(query_.get(), &ServerQuery::finished, this, &CGameSettingsDlg::showAnswer);

  // The recent servers drop down under the first address part: typing there
  // narrows them, the Down key in any part shows them all. A choice fills
  // every part and the port, so the completer never writes into the edit.
  recentServers_->setWidget(ui_->ip1Edit);
  recentServers_->setCompletionMode(QCompleter::PopupCompletion);
  connect(ui_->ip1Edit, &QLineEdit::textEdited, this, &CGameSettingsDlg::offerRecentServers);
  connect(recentServers_, qOverload<const QString&>(&QCompleter::activated), this, &CGameSettingsDlg::fillAddress);
  for (QLineEdit* edit : addressEdits()) edit->installEventFilter(this);
  keepTextEditsOneLine(*this);
}

void CGameSettingsDlg::spreadPastedAddress(const QString& text) {
  if (digitsOnly(text)) return;
  const std::optional<yirl::PastedAddress> pasted = yirl::readPastedAddress(text.toStdString());
  if (!pasted) return;
  for (size_t i = 0; i < addressEdits().size(); ++i) addressEdits()[i]->setText(toQt(pasted->parts[i]));
  if (pasted->port) ui_->portEdit->setText(toQt(*pasted->port));
}

CGameSettingsDlg::~CGameSettingsDlg() = default;

GameSettings CGameSettingsDlg::settings() const {
  GameSettings settings;
  for (const RuleBox& rule : ruleBoxes()) settings.*rule.field = rule.box->isChecked();
  settings.DMFlags = shownDMFlags_;
  settings.Dedicated = ui_->dedicatedCheck->isChecked();
  settings.Public = ui_->publicCheck->isChecked();
  settings.IPConnect = ui_->connectCheck->isChecked();
  for (size_t i = 0; i < addressEdits().size(); ++i) settings.*kAddressParts[i] = fromQt(addressEdits()[i]->text());
  settings.Port = fromQt(ui_->portEdit->text());
  settings.Host = fromQt(ui_->hostEdit->text());
  settings.ExtraArguments = fromQt(ui_->extraArgumentsEdit->text());
  const int maxPlayers = ui_->maxPlayersSpin->value();
  settings.MaxPlayers = maxPlayers == ui_->maxPlayersSpin->minimum() ? 0 : maxPlayers;
  return settings;
}

void CGameSettingsDlg::setServerPasswords(const yirl::ServerPasswords& passwords, bool remembered) {
  ui_->serverPasswordEdit->setText(toQt(passwords.password));
  ui_->rconPasswordEdit->setText(toQt(passwords.rconPassword));
  ui_->rememberPasswordsCheck->setChecked(remembered);
}

yirl::ServerPasswords CGameSettingsDlg::serverPasswords() const {
  return {fromQt(ui_->serverPasswordEdit->text()), fromQt(ui_->rconPasswordEdit->text())};
}

bool CGameSettingsDlg::rememberPasswords() const { return ui_->rememberPasswordsCheck->isChecked(); }

void CGameSettingsDlg::accept() {
  const yirl::ExtraArguments extra = yirl::parseExtraArguments(fromQt(ui_->extraArgumentsEdit->text()));
  if (!extra.usable()) {
    platform_.showInformation(this, toQt(extra.refusal));
    ui_->extraArgumentsEdit->setFocus();
    return;
  }
  const yirl::ServerPasswords passwords = serverPasswords();
  if (const std::string problem = yirl::serverPasswordsProblem(passwords); !problem.empty()) {
    platform_.showInformation(this, toQt(problem));
    (yirl::passwordProblem(passwords.password).empty() ? ui_->rconPasswordEdit : ui_->serverPasswordEdit)->setFocus();
    return;
  }
  QDialog::accept();
}

std::array<CGameSettingsDlg::RuleBox, 16> CGameSettingsDlg::ruleBoxes() const {
  return {{
      {ui_->fallingDamageCheck, &GameSettings::FallingDamage},
      {ui_->weaponsStayCheck, &GameSettings::WeaponsStay},
      {ui_->allowHealthCheck, &GameSettings::AllowHealth},
      {ui_->allowArmourCheck, &GameSettings::AllowArmour},
      {ui_->forceRespawnCheck, &GameSettings::ForceRespawn},
      {ui_->friendlyFireCheck, &GameSettings::FriendlyFire},
      {ui_->allowExitCheck, &GameSettings::AllowExit},
      {ui_->spawnFarthestCheck, &GameSettings::SpawnFarthest},
      {ui_->infiniteAmmoCheck, &GameSettings::InfAmmo},
      {ui_->instantItemsCheck, &GameSettings::InstantItems},
      {ui_->quadDropCheck, &GameSettings::QuadDrop},
      {ui_->fixedFovCheck, &GameSettings::FixedFOV},
      {ui_->noItemsCheck, &GameSettings::NoItems},
      {ui_->forceJoinCheck, &GameSettings::ForceJoin},
      {ui_->armourProtectCheck, &GameSettings::ArmourProtect},
      {ui_->noTechsCheck, &GameSettings::NoTech},
  }};
}

std::array<QLineEdit*, 4> CGameSettingsDlg::addressEdits() const {
  return {ui_->ip1Edit, ui_->ip2Edit, ui_->ip3Edit, ui_->ip4Edit};
}

// A stored pair of choices is made consistent before the user sees it: both
// set means neither, and the one that is set locks the other out.
void CGameSettingsDlg::keepChoicesExclusive() {
  if (ui_->connectCheck->isChecked() && ui_->dedicatedCheck->isChecked()) {
    ui_->connectCheck->setChecked(false);
    ui_->dedicatedCheck->setChecked(false);
  }
  if (ui_->connectCheck->isChecked()) ui_->dedicatedCheck->setEnabled(false);
  if (ui_->dedicatedCheck->isChecked()) {
    ui_->connectCheck->setEnabled(false);
    for (QLineEdit* edit : addressEdits()) edit->setEnabled(false);
    ui_->queryButton->setEnabled(false);
  }
}

// A dedicated server connects nowhere: it locks out the connect choice, the
// address and its query while it is checked.
void CGameSettingsDlg::OnDedicatedClicked(bool checked) {
  ui_->connectCheck->setChecked(false);
  ui_->connectCheck->setEnabled(!checked);
  for (QLineEdit* edit : addressEdits()) edit->setEnabled(!checked);
  ui_->queryButton->setEnabled(!checked);
  enableServerFields(checked);
}

void CGameSettingsDlg::enableServerFields(bool dedicated) {
  for (QWidget* field : std::initializer_list<QWidget*>{ui_->publicCheck, ui_->maxPlayersSpin, ui_->serverPasswordEdit,
                                                        ui_->rconPasswordEdit, ui_->rememberPasswordsCheck})
    field->setEnabled(dedicated);
}

// The address stays editable either way; only the dedicated choice is locked.
void CGameSettingsDlg::OnConnectClicked(bool checked) {
  ui_->dedicatedCheck->setChecked(false);
  ui_->dedicatedCheck->setEnabled(!checked);
  enableServerFields(false);
}

void CGameSettingsDlg::setRecentServers(const std::vector<yirl::ServerAddress>& servers) {
  QStringList texts;
  for (const yirl::ServerAddress& server : servers) texts << toQt(server.text());
  static_cast<QStringListModel*>(recentServers_->model())->setStringList(texts);
}

bool CGameSettingsDlg::eventFilter(QObject* watched, QEvent* event) {
  // A dot goes on to the next part, as in the desktop's address control.
  const auto edits = addressEdits();
  const auto at = std::find(edits.begin(), edits.end(), watched);
  if (event->type() == QEvent::KeyPress && at != edits.end() && static_cast<QKeyEvent*>(event)->text() == ".") {
    if (at + 1 != edits.end()) {
      (*(at + 1))->setFocus(Qt::TabFocusReason);
      (*(at + 1))->selectAll();
    }
    return true;
  }
  const bool down = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
                    static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier;
  if (down && recentServers_->model()->rowCount() > 0) {
    offerRecentServers(QString());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void CGameSettingsDlg::offerRecentServers(const QString& prefix) {
  if (recentServers_->model()->rowCount() == 0 || !digitsOnly(prefix)) return;  // a pasted address fills the parts
  recentServers_->setCompletionPrefix(prefix);
  if (recentServers_->completionCount() > 0)
    recentServers_->complete();
  else
    recentServers_->popup()->hide();
}

void CGameSettingsDlg::fillAddress(const QString& server) {
  const std::optional<yirl::ServerAddress> address = yirl::parseServerAddress(fromQt(server));
  if (!address) return;
  for (size_t i = 0; i < addressEdits().size(); ++i) addressEdits()[i]->setText(QString::number(address->parts[i]));
  // The port edit keeps its text while it already means this port.
  if (yirl::readServerPort(fromQt(ui_->portEdit->text())) != address->port)
    ui_->portEdit->setText(address->port == yirl::kQuake2DefaultPort ? QString() : QString::number(address->port));
}

void CGameSettingsDlg::OnQuery() {
  std::array<std::string, 4> parts;
  for (size_t i = 0; i < parts.size(); ++i) parts[i] = fromQt(addressEdits()[i]->text());
  const yirl::AddressReading reading = yirl::readServerAddress(parts, fromQt(ui_->portEdit->text()));
  if (!reading.address) {
    ui_->queryAnswerLabel->setText(toQt(reading.error));
    return;
  }
  askedAddress_ = *reading.address;
  ui_->queryAnswerLabel->setText(tr("Asking %1 ...").arg(toQt(askedAddress_.text())));
  // A press while a query waits starts over: the button stays usable, so
  // the focus never leaves it for the OK button.
  query_->ask(askedAddress_);
}

void CGameSettingsDlg::showAnswer(const yirl::QueryReply& reply) {
  lastAnswer_ = yirl::ServerAnswer{askedAddress_, yirl::describeServerAnswer(askedAddress_, reply)};
  ui_->queryAnswerLabel->setText(toQt(lastAnswer_->text));
}
