// The four pages of the first-run wizard.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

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
  // `found`: the Quake II folders found on this computer, offered for the
  // picking beside "Browse...".
  CWizardFolderDlg(QWidget* parent, const QStringList& found);

  // The found folder picked with "Use Folder"; empty after "Browse...".
  QString ChosenFolder;

 private:
  void useSelectedFolder();
};

class CWizardFinalDlg : public QDialog {
  Q_OBJECT
 public:
  // `hint` is shown under the closing text when the folder needs a word.
  CWizardFinalDlg(QWidget* parent, const QString& hint);
};
