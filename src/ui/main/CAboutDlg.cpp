/*
 * Fills the about dialog from its form; the dialog owns the widgets.
 */
#include "ui/main/CAboutDlg.h"

#include "ui/main/Artwork.h"
#include "ui_CAboutDlg.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  Ui::CAboutDlg ui;
  ui.setupUi(this);
  ui.icon->setPixmap(yirlIconPixmap(32));
}
