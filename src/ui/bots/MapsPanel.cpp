/*
 * Three spin boxes hold the limits, and a check box decides whether they can be edited. The
 * constructor sets the ranges first, because setValue in setPositions clamps to them.
 * OnMapRotating is connected to the user's click, so after map_change is set by code it must be
 * called to bring the spin boxes in line.
 */
#include "ui/bots/MapsPanel.h"

#include "ui_MapsPanel.h"

namespace {

void setRange(QSpinBox& spin, yirl::SliderRange range) { spin.setRange(range.minimum, range.maximum); }

}  // namespace

MapsPanel::MapsPanel(QWidget* parent) : QGroupBox(parent), ui_(std::make_unique<Ui::MapsPanel>()) {
  ui_->setupUi(this);
  setRange(*ui_->fragLimitSpin, yirl::kFragLimitRange);
  setRange(*ui_->captureLimitSpin, yirl::kCaptureLimitRange);
  setRange(*ui_->timeLimitSpin, yirl::kTimeLimitRange);
  connect(ui_->map_change, &QCheckBox::clicked, this, &MapsPanel::OnMapRotating);
  connect(ui_->editMapsButton, &QPushButton::clicked, this, &MapsPanel::editMapsRequested);
}

MapsPanel::~MapsPanel() = default;

void MapsPanel::setPositions(const yirl::RestoredPositions& positions) {
  ui_->fragLimitSpin->setValue(positions.FragLimit);
  ui_->captureLimitSpin->setValue(positions.CaptureLimit);
  ui_->timeLimitSpin->setValue(positions.TimeLimit);
}

void MapsPanel::OnMapRotating() {
  // "Edit maps.cfg" stays enabled: the rotation's map list can be edited anytime.
  const bool rotating = ui_->map_change->isChecked();
  for (QSpinBox* spin : {ui_->fragLimitSpin, ui_->captureLimitSpin, ui_->timeLimitSpin}) spin->setEnabled(rotating);
}

void MapsPanel::readInto(yirl::LoaderInputs& inputs) const {
  // The limits are copied whether or not map_change is checked; disabling a spin box keeps its
  // value.
  inputs.FragLimit = ui_->fragLimitSpin->value();
  inputs.CaptureLimit = ui_->captureLimitSpin->value();
  inputs.TimeLimit = ui_->timeLimitSpin->value();
}
