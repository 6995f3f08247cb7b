#include "ui/game/CGameSettingsDlg.h"

#include <QRegularExpressionValidator>
#include <algorithm>

#include "ui/main/Artwork.h"
#include "ui_CGameSettingsDlg.h"

using yirl::GameSettings;

namespace {

QString toQt(const std::string& text) { return QString::fromStdString(text); }
std::string fromQt(const QString& text) { return text.toStdString(); }

// The address parts, left to right, as the edits show them.
constexpr std::string GameSettings::*kAddressParts[] = {&GameSettings::IP1, &GameSettings::IP2,
                                                         &GameSettings::IP3, &GameSettings::IP4};

}  // namespace

CGameSettingsDlg::CGameSettingsDlg(const GameSettings& settings, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::CGameSettingsDlg>()), shownDMFlags_(settings.DMFlags) {
  ui_->setupUi(this);
  ui_->icon->setPixmap(yirlIconPixmap(32));

  // The address parts and the port take digits only; each address part
  // takes at most three (set in the form). The host name takes anything but
  // a pasted line break, which would split the profile line and the
  // command line it ends up in.
  auto* digitsOnly = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
  for (QLineEdit* edit : addressEdits()) edit->setValidator(digitsOnly);
  ui_->portEdit->setValidator(digitsOnly);
  ui_->hostEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\r\\n]*")), this));

  for (const RuleBox& rule : ruleBoxes()) rule.box->setChecked(settings.*rule.field);
  ui_->flagsEdit->setText(QString::number(settings.DMFlags));
  ui_->dedicatedCheck->setChecked(settings.Dedicated);
  ui_->connectCheck->setChecked(settings.IPConnect);
  for (size_t i = 0; i < addressEdits().size(); ++i) {
    // Typing stops at the limit, but a longer part from the settings is
    // shown whole and may be shortened: nothing is cut silently.
    QLineEdit* edit = addressEdits()[i];
    const QString part = toQt(settings.*kAddressParts[i]);
    edit->setMaxLength(std::max<int>(edit->maxLength(), part.size()));
    edit->setText(part);
  }
  ui_->portEdit->setText(toQt(settings.Port));
  ui_->hostEdit->setText(toQt(settings.Host));

  keepChoicesExclusive();
  connect(ui_->dedicatedCheck, &QCheckBox::clicked, this, &CGameSettingsDlg::OnDedicatedClicked);
  connect(ui_->connectCheck, &QCheckBox::clicked, this, &CGameSettingsDlg::OnConnectClicked);
}

CGameSettingsDlg::~CGameSettingsDlg() = default;

GameSettings CGameSettingsDlg::settings() const {
  GameSettings settings;
  for (const RuleBox& rule : ruleBoxes()) settings.*rule.field = rule.box->isChecked();
  settings.DMFlags = shownDMFlags_;
  settings.Dedicated = ui_->dedicatedCheck->isChecked();
  settings.IPConnect = ui_->connectCheck->isChecked();
  for (size_t i = 0; i < addressEdits().size(); ++i) settings.*kAddressParts[i] = fromQt(addressEdits()[i]->text());
  settings.Port = fromQt(ui_->portEdit->text());
  settings.Host = fromQt(ui_->hostEdit->text());
  return settings;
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
  }
}

// A dedicated server connects nowhere: it locks out the connect choice and
// the address while it is checked.
void CGameSettingsDlg::OnDedicatedClicked(bool checked) {
  ui_->connectCheck->setChecked(false);
  ui_->connectCheck->setEnabled(!checked);
  for (QLineEdit* edit : addressEdits()) edit->setEnabled(!checked);
}

// The address stays editable either way; only the dedicated choice is locked.
void CGameSettingsDlg::OnConnectClicked(bool checked) {
  ui_->dedicatedCheck->setChecked(false);
  ui_->dedicatedCheck->setEnabled(!checked);
}
