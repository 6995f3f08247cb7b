/*
 * Shows a form with the help picture, which is drawn once at construction; the OK button closes it
 * through accept().
 */
#include "ui/bots/CBotOptionsHelpDlg.h"

#include "ui/bots/PlayersHelpPicture.h"
#include "ui_CBotOptionsHelpDlg.h"

CBotOptionsHelpDlg::CBotOptionsHelpDlg(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::CBotOptionsHelpDlg>()) {
  ui_->setupUi(this);
  ui_->pictureLabel->setPixmap(playersHelpPicture());
  connect(ui_->okButton, &QPushButton::clicked, this, &QDialog::accept);
}

CBotOptionsHelpDlg::~CBotOptionsHelpDlg() = default;
