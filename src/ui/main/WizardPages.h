// The four pages of the first-run wizard.
#pragma once

#include <QDialog>
#include <QString>

class CWizardWelcomeDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CWizardWelcomeDlg(QWidget* parent = nullptr);
};

class CWizardNameDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CWizardNameDlg(QWidget* parent = nullptr);
  void accept() override;

  QString PlayerName;
};

class CWizardFolderDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CWizardFolderDlg(QWidget* parent = nullptr);
};

class CWizardFinalDlg : public QDialog {
  Q_OBJECT
 public:
  // `hint` is shown under the closing text when the folder needs a word.
  CWizardFinalDlg(QWidget* parent, const QString& hint);
};
