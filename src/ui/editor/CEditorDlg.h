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
  // On a document of its own, such as a text YIRL carries itself.
  CEditorDlg(AppContext& context, yirl::EditorDocument document, QWidget* parent = nullptr);
  ~CEditorDlg() override;

  // Escape, "&Exit Only" and closing: with changes not yet saved, asks
  // whether to save them, discard them or go on editing.
  void reject() override;

 private slots:
  void OnOK();

 private:
  void OnInitDialog();
  std::string editedText() const;
  bool hasUnsavedChanges() const;

  AppContext& context_;
  yirl::EditorDocument document_;
  std::unique_ptr<Ui::CEditorDlg> ui_;
};
