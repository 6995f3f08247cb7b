/*
 * Takes the typed name from the edit field only on accept, so a cancelled dialog leaves
 * `newName()` empty.
 */
#include "ui/roster/CAddBotDlg.h"

#include "ui/AppContext.h"
#include "ui/platform/OneLineEdits.h"
#include "ui_CAddBotDlg.h"

CAddBotDlg::CAddBotDlg(AppContext&, QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::CAddBotDlg>()) {
  ui_->setupUi(this);
  keepTextEditsOneLine(*this);
}

CAddBotDlg::~CAddBotDlg() = default;

void CAddBotDlg::accept() {
  // An empty name is accepted too; CBotSetupDlg tests for it.
  newName_ = ui_->newNameEdit->text().toStdString();
  QDialog::accept();
}
