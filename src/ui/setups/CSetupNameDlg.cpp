/*
 * Closes with OK only once `setupNameRefusal` has no objection to the typed name, which is stored
 * just before closing.
 */
#include "ui/setups/CSetupNameDlg.h"

#include <QPushButton>

#include "setups/SetupNames.h"
#include "ui/CaptionOnlyButtons.h"
#include "ui/platform/OneLineEdits.h"
#include "ui/platform/PlatformServices.h"
#include "ui_CSetupNameDlg.h"

CSetupNameDlg::CSetupNameDlg(PlatformServices& platform, const QString& suggested, QWidget* owner)
    : QDialog(owner), platform_(platform), ui_(std::make_unique<Ui::CSetupNameDlg>()) {
  ui_->setupUi(this);
  showCaptionsOnly(*ui_->buttons);
  ui_->nameEdit->setText(suggested);
  // Selected, so that typing replaces the suggestion.
  ui_->nameEdit->selectAll();
  keepTextEditsOneLine(*this);
}

CSetupNameDlg::~CSetupNameDlg() = default;

void CSetupNameDlg::accept() {
  const QString typed = ui_->nameEdit->text();
  // A value here is the reason for the refusal; returning without `QDialog::accept` leaves the
  // dialog open and `name_` untouched.
  if (const auto refusal = yirl::setupNameRefusal(typed.toStdString())) {
    platform_.showInformation(this, QString::fromStdString(*refusal));
    ui_->nameEdit->setFocus();
    ui_->nameEdit->selectAll();
    return;
  }
  name_ = typed;
  QDialog::accept();
}
