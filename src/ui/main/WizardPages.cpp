#include "ui/main/WizardPages.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "ui/main/Artwork.h"
#include "ui/platform/OneLineEdits.h"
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
  keepTextEditsOneLine(*this);
}

void CWizardNameDlg::accept() {
  PlayerName = findChild<QLineEdit*>(QStringLiteral("playerNameEdit"))->text();
  QDialog::accept();
}

CWizardFolderDlg::CWizardFolderDlg(QWidget* parent, const QStringList& found) : QDialog(parent) {
  Ui::CWizardFolderDlg ui;
  ui.setupUi(this);
  ui.icon->setPixmap(yirlIconPixmap(32));
  ui.foundFoldersList->addItems(found);
  const bool offering = !found.isEmpty();
  for (QWidget* widget : {static_cast<QWidget*>(ui.foundLabel), static_cast<QWidget*>(ui.foundFoldersList),
                          static_cast<QWidget*>(ui.useFolderButton)})
    widget->setVisible(offering);
  if (offering) {
    // A found folder is one key press away; browsing stays possible.
    ui.foundFoldersList->setCurrentRow(0);
    // Folders are shown whole: the list is as wide as its longest one.
    QListWidget* list = ui.foundFoldersList;
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                          list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    ui.browseButton->setDefault(false);
    ui.useFolderButton->setDefault(true);
    ui.foundFoldersList->setFocus();
  }
  connect(ui.useFolderButton, &QPushButton::clicked, this, &CWizardFolderDlg::useSelectedFolder);
  connect(ui.foundFoldersList, &QListWidget::itemDoubleClicked, this, &CWizardFolderDlg::useSelectedFolder);
  keepTextEditsOneLine(*this);
}

void CWizardFolderDlg::useSelectedFolder() {
  const QListWidgetItem* item = findChild<QListWidget*>(QStringLiteral("foundFoldersList"))->currentItem();
  if (!item) return;
  ChosenFolder = item->text();
  accept();
}

CWizardFinalDlg::CWizardFinalDlg(QWidget* parent, const QString& hint) : QDialog(parent) {
  Ui::CWizardFinalDlg ui;
  ui.setupUi(this);
  ui.icon->setPixmap(yirlIconPixmap(32));
  ui.hintLabel->setText(hint);
  ui.hintLabel->setVisible(!hint.isEmpty());
}
