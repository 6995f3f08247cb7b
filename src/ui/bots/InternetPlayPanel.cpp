/*
 * Five sliders feed five text labels and a LoaderInputs, while two check boxes decide whether the
 * sliders can be moved. A change of one slider rewrites all five labels. The check boxes act
 * through clicked, which setChecked does not emit, so code that restores them has to call
 * OnAllowFeatures and then OnPingRelative itself. That order matters because the first enables the
 * tuning without looking at PingProp.
 */
#include "ui/bots/InternetPlayPanel.h"

#include "ui_InternetPlayPanel.h"

namespace {

void setRange(QSlider& slider, yirl::SliderRange range) { slider.setRange(range.minimum, range.maximum); }

}  // namespace

InternetPlayPanel::InternetPlayPanel(QWidget* parent)
    : QGroupBox(parent), ui_(std::make_unique<Ui::InternetPlayPanel>()) {
  ui_->setupUi(this);
  // The ranges are set before any position arrives, since setValue clamps to the range in force.
  setRange(*ui_->handicapSlider, yirl::kHandicapRange);
  setRange(*ui_->weaponReloadSlider, yirl::kWeaponRepeatSpeedRange);
  setRange(*ui_->fireVelocitySlider, yirl::kWeaponTravelSpeedRange);
  setRange(*ui_->homingSlider, yirl::kHomingRange);
  setRange(*ui_->grappleSlider, yirl::kGrappleSpeedRange);
  for (QSlider* slider :
       {ui_->handicapSlider, ui_->weaponReloadSlider, ui_->fireVelocitySlider, ui_->homingSlider, ui_->grappleSlider})
    connect(slider, &QSlider::valueChanged, this, &InternetPlayPanel::UpdateSliderLabels);
  connect(ui_->HandicapEnable, &QCheckBox::clicked, this, &InternetPlayPanel::OnAllowFeatures);
  connect(ui_->PingProp, &QCheckBox::clicked, this, &InternetPlayPanel::OnPingRelative);
}

InternetPlayPanel::~InternetPlayPanel() = default;

void InternetPlayPanel::setPositions(const yirl::RestoredPositions& positions) {
  // A position equal to the slider's present value emits no valueChanged, so the labels of a first
  // display need a call of UpdateSliderLabels.
  ui_->handicapSlider->setValue(positions.Handicap);
  ui_->weaponReloadSlider->setValue(positions.WeaponRepeatSpeed);
  ui_->fireVelocitySlider->setValue(positions.WeaponTravelSpeed);
  ui_->homingSlider->setValue(positions.Homing);
  ui_->grappleSlider->setValue(positions.GrappleSpeed);
}

void InternetPlayPanel::UpdateSliderLabels() {
  const auto show = [](QLabel* label, const std::string& text) { label->setText(QString::fromStdString(text)); };
  show(ui_->handicapLabel, yirl::handicapLabel(ui_->handicapSlider->value()));
  show(ui_->fireVelocityLabel, yirl::fireVelocityLabel(ui_->fireVelocitySlider->value()));
  show(ui_->weaponReloadLabel, yirl::weaponReloadLabel(ui_->weaponReloadSlider->value()));
  show(ui_->homingLabel, yirl::homingLabel(ui_->homingSlider->value()));
  show(ui_->grappleLabel, yirl::grappleLabel(ui_->grappleSlider->value()));
}

void InternetPlayPanel::OnAllowFeatures() {
  const bool allowed = ui_->HandicapEnable->isChecked();
  // Unchecking by code does not run OnPingRelative; the enableTuning call below settles the
  // sliders for both boxes.
  if (!allowed) ui_->PingProp->setChecked(false);
  ui_->PingProp->setEnabled(allowed);
  enableTuning(allowed);
}

void InternetPlayPanel::OnPingRelative() {
  // With the features off the tuning has to stay disabled, and an unchecked PingProp would enable
  // it below.
  if (!ui_->HandicapEnable->isChecked()) return;
  enableTuning(!ui_->PingProp->isChecked());
}

void InternetPlayPanel::enableTuning(bool enabled) {
  // The homing slider and its label follow the others although they stay hidden.
  for (QWidget* control :
       std::initializer_list<QWidget*>{ui_->handicapLabel, ui_->handicapSlider, ui_->fireVelocityLabel,
                                       ui_->fireVelocitySlider, ui_->weaponReloadLabel, ui_->weaponReloadSlider,
                                       ui_->grappleLabel, ui_->grappleSlider, ui_->homingLabel, ui_->homingSlider})
    control->setEnabled(enabled);
}

void InternetPlayPanel::readInto(yirl::LoaderInputs& inputs) const {
  // Disabled sliders are read as well, so their positions are passed on even while the features
  // are off.
  inputs.Handicap = ui_->handicapSlider->value();
  inputs.WeaponTravelSpeed = ui_->fireVelocitySlider->value();
  inputs.WeaponRepeatSpeed = ui_->weaponReloadSlider->value();
  inputs.Homing = ui_->homingSlider->value();
  inputs.GrappleSpeed = ui_->grappleSlider->value();
}
