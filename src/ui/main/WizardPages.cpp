/*
 * Implements the pages the setup wizard runs one after another: welcome, player name, folder and
 * closing page. Each page builds its form in its constructor and hands its answer back through a
 * public field or its dialog result, which the wizard reads once the page has closed. The folder
 * page also starts a background scan when it is made and fills its list when the result arrives.
 */
#include "ui/main/WizardPages.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "ui/AppContext.h"
#include "ui/main/Artwork.h"
#include "ui/platform/BackgroundScan.h"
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
  // The form object was local to the constructor, so the edit is looked up by object name:
  // renaming it in the form makes this lookup return null.
  PlayerName = findChild<QLineEdit*>(QStringLiteral("playerNameEdit"))->text();
  QDialog::accept();
}

CWizardFolderDlg::CWizardFolderDlg(QWidget* parent, const AppContext& context)
    : QDialog(parent), ui_(std::make_unique<Ui::CWizardFolderDlg>()) {
  ui_->setupUi(this);
  ui_->icon->setPixmap(yirlIconPixmap(32));
  ui_->foundLabel->setText(QStringLiteral("Looking for Quake II folders on this computer..."));
  ui_->foundFoldersList->hide();
  ui_->useFolderButton->hide();
  connect(ui_->useFolderButton, &QPushButton::clicked, this, &CWizardFolderDlg::useSelectedFolder);
  connect(ui_->foundFoldersList, &QListWidget::itemDoubleClicked, this, &CWizardFolderDlg::useSelectedFolder);
  keepTextEditsOneLine(*this);
  // The job captures copies of the scan function and the places, so it uses neither the page nor
  // the context while it runs.
  scanInBackground<std::vector<std::string>>(
      this, [scan = context.scans.quake2Folders, places = context.places] { return scan(places); },
      [this](const std::vector<std::string>& folders) { showFound(folders); });
}

CWizardFolderDlg::~CWizardFolderDlg() = default;

// An empty result hides the label too, leaving no trace of the search.
void CWizardFolderDlg::showFound(const std::vector<std::string>& folders) {
  looking_ = false;
  QStringList found;
  for (const std::string& folder : folders) found << QDir::toNativeSeparators(QString::fromStdString(folder));
  ui_->foundLabel->setText(QStringLiteral("Quake II folders found on this computer:"));
  ui_->foundFoldersList->addItems(found);
  const bool offering = !found.isEmpty();
  for (QWidget* widget : {static_cast<QWidget*>(ui_->foundLabel), static_cast<QWidget*>(ui_->foundFoldersList),
                          static_cast<QWidget*>(ui_->useFolderButton)})
    widget->setVisible(offering);
  if (!offering) return;
  // A found folder is one key press away; browsing stays possible.
  ui_->foundFoldersList->setCurrentRow(0);
  // Folders are shown whole: the list is as wide as its longest one.
  QListWidget* list = ui_->foundFoldersList;
  // A longest folder of 300 pixels, a frame of 1 and a scroll bar of 14 give 300 + 2 + 14 = 316.
  list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                        list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  ui_->browseButton->setDefault(false);
  ui_->useFolderButton->setDefault(true);
  // The focus moves to the list unless the user has put it elsewhere meanwhile.
  if (!focusWidget() || focusWidget() == ui_->browseButton) list->setFocus();
  adjustSize();
}

// Set before accepting, a non-empty ChosenFolder makes the wizard use it instead of opening the
// folder chooser.
void CWizardFolderDlg::useSelectedFolder() {
  const QListWidgetItem* item = ui_->foundFoldersList->currentItem();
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
  // The wizard asks for the folder again only on this result, so Back must differ from Accepted
  // and Rejected.
  connect(ui.backButton, &QPushButton::clicked, this, [this] { done(Back); });
}
