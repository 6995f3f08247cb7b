/*
 * Shows a skill range in two spin boxes and reads it back from them on request.
 */
#include "ui/roster/CGenerateBotDlg.h"

#include "roster/SkillSliders.h"
#include "ui_CGenerateBotDlg.h"

CGenerateBotDlg::CGenerateBotDlg(yirl::SkillRange range, QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::CGenerateBotDlg>()) {
  ui_->setupUi(this);
  // `setValue` clips to the limits in force, so they are set before the values.
  for (QSpinBox* spin : {ui_->lowestSkillSpin, ui_->highestSkillSpin})
    spin->setRange(yirl::kSkillRange.minimum, yirl::kSkillRange.maximum);
  ui_->lowestSkillSpin->setValue(range.lowest);
  ui_->highestSkillSpin->setValue(range.highest);
}

CGenerateBotDlg::~CGenerateBotDlg() = default;

yirl::SkillRange CGenerateBotDlg::range() const {
  return {ui_->lowestSkillSpin->value(), ui_->highestSkillSpin->value()};
}
