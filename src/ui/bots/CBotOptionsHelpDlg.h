// How to fill the player containers, in three steps and a picture.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class CBotOptionsHelpDlg;
}

class CBotOptionsHelpDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CBotOptionsHelpDlg(QWidget* owner = nullptr);
  ~CBotOptionsHelpDlg() override;

 private:
  std::unique_ptr<Ui::CBotOptionsHelpDlg> ui_;
};
