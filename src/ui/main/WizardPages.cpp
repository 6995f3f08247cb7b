#include "ui/main/WizardPages.h"

#include <QLineEdit>

#include "ui/main/Artwork.h"
#include "ui_CWizardFinalDlg.h"
#include "ui_CWizardFolderDlg.h"
#include "ui_CWizardNameDlg.h"
#include "ui_CWizardWelcomeDlg.h"

CWizardWelcomeDlg::CWizardWelcomeDlg(QWidget* parent) : QDialog(parent) {
  Ui::CWizardWelcomeDlg ui;
  ui.setupUi(this);
  ui.icon->setPixmap(yirlIconPixmap(32));
}

CWizardNameDlg::CWizardNameDlg(QWidget* parent) : QDialog(parent) {
  Ui::CWizardNameDlg ui;
  ui.setupUi(this);
  ui.icon->setPixmap(yirlIconPixmap(32));
}

void CWizardNameDlg::accept() {
  PlayerName = findChild<QLineEdit*>(QStringLiteral("playerNameEdit"))->text();
  QDialog::accept();
}

CWizardFolderDlg::CWizardFolderDlg(QWidget* parent) : QDialog(parent) {
  Ui::CWizardFolderDlg ui;
  ui.setupUi(this);
  ui.icon->setPixmap(yirlIconPixmap(32));
}

CWizardFinalDlg::CWizardFinalDlg(QWidget* parent, const QString& hint) : QDialog(parent) {
  Ui::CWizardFinalDlg ui;
  ui.setupUi(this);
  ui.icon->setPixmap(yirlIconPixmap(32));
  ui.hintLabel->setText(hint);
  ui.hintLabel->setVisible(!hint.isEmpty());
}
