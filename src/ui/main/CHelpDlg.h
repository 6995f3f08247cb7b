// "YIRL Help": the four ways to play and the steps to follow.
#pragma once

#include <QDialog>

class CHelpDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CHelpDlg(QWidget* parent = nullptr);
};
