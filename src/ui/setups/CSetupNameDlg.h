// Asks the name under which the current game is saved as a setup. OK keeps
// the dialog open with an information message while the name cannot be a
// setup's name, so the player can correct it.
#pragma once

#include <QDialog>
#include <memory>

class PlatformServices;

namespace Ui {
class CSetupNameDlg;
}

class CSetupNameDlg : public QDialog {
  Q_OBJECT

 public:
  CSetupNameDlg(PlatformServices& platform, const QString& suggested, QWidget* owner = nullptr);
  ~CSetupNameDlg() override;

  // The accepted name; empty until OK accepted one.
  const QString& name() const { return name_; }

  void accept() override;

 private:
  PlatformServices& platform_;
  std::unique_ptr<Ui::CSetupNameDlg> ui_;
  QString name_;
};
