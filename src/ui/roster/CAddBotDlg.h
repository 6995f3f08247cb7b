// Asks for the name of a bot to add to the roster. "Add" keeps the typed
// name and closes with OK; "Cancel" closes and keeps nothing.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

struct AppContext;

namespace Ui {
class CAddBotDlg;
}

class CAddBotDlg : public QDialog {
  Q_OBJECT

 public:
  CAddBotDlg(AppContext& context, QWidget* owner = nullptr);
  ~CAddBotDlg() override;

  // The name typed when "Add" closed the dialog; empty otherwise.
  const std::string& newName() const { return newName_; }

  void accept() override;

 private:
  std::unique_ptr<Ui::CAddBotDlg> ui_;
  std::string newName_;
};
