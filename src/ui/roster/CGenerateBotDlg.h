// Asks for the range of skills a generated bot gets. "Generate" keeps the
// range and closes with OK; "Cancel" closes and keeps nothing.
#pragma once

#include <QDialog>
#include <memory>

#include "roster/BotGenerator.h"

namespace Ui {
class CGenerateBotDlg;
}

class CGenerateBotDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CGenerateBotDlg(yirl::SkillRange range, QWidget* owner = nullptr);
  ~CGenerateBotDlg() override;

  // The range the spin boxes show.
  yirl::SkillRange range() const;

 private:
  std::unique_ptr<Ui::CGenerateBotDlg> ui_;
};
