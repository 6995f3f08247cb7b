// The text editor: shows one of the mod's text files, the two read-me files
// read-only, and saves an editable one back on "&Save && Exit". Callers open
// it through runEditor() (EditorLauncher.h).
#pragma once

#include <QDialog>
#include <memory>
#include <string_view>

#include "editor/EditorDocument.h"

struct AppContext;

namespace Ui {
class CEditorDlg;
}

class CEditorDlg : public QDialog {
  Q_OBJECT

 public:
  // `editorFile` is relative to the Quake II folder: "\\yir\\autoexec.cfg".
  CEditorDlg(AppContext& context, std::string_view editorFile, QWidget* parent = nullptr);
  ~CEditorDlg() override;

 private slots:
  void OnOK();

 private:
  void OnInitDialog();
  std::string editedText() const;

  AppContext& context_;
  yirl::EditorDocument document_;
  std::unique_ptr<Ui::CEditorDlg> ui_;
};
