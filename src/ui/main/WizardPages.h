// The four pages of the first-run wizard.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

struct AppContext;
namespace Ui {
class CWizardFolderDlg;
}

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
  // Looks for the Quake II folders on this computer off the interface
  // thread and offers them for the picking beside "Browse..." once found;
  // "Browse..." works meanwhile.
  CWizardFolderDlg(QWidget* parent, const AppContext& context);
  ~CWizardFolderDlg() override;

  // The found folder picked with "Use Folder"; empty after "Browse...".
  QString ChosenFolder;

  // The folders are still looked for.
  bool looking() const { return looking_; }

 private:
  void showFound(const std::vector<std::string>& folders);
  void useSelectedFolder();

  std::unique_ptr<Ui::CWizardFolderDlg> ui_;
  bool looking_ = true;
};

class CWizardFinalDlg : public QDialog {
  Q_OBJECT
 public:
  // The result of "< Back": the player goes back to the folder page.
  static constexpr int Back = QDialog::Accepted + 1;

  // `hint` is shown under the closing text when the folder needs a word.
  CWizardFinalDlg(QWidget* parent, const QString& hint);
};
