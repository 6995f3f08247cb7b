/*
 * Builds the help dialog; its widgets outlive the local `ui`.
 */
#include "ui/main/CHelpDlg.h"

#include "ui/main/Artwork.h"
#include "ui_CHelpDlg.h"

CHelpDlg::CHelpDlg(QWidget* parent) : QDialog(parent) {
  Ui::CHelpDlg ui;
  ui.setupUi(this);
  ui.icon->setPixmap(yirlIconPixmap(32));
}
