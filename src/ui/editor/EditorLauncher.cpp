#include "ui/editor/EditorLauncher.h"

#include "ui/AppContext.h"
#include "ui/editor/CEditorDlg.h"

void runEditor(AppContext& context, QWidget* owner, const std::string& editorFile) {
  // The name is handed over as well: with settings that cannot be written
  // (the profile tells the user so once) the stored name would be stale, and
  // the editor would show, and could overwrite, another file.
  context.profile.WriteProfileString("Setup", "EditorFile", editorFile);
  CEditorDlg dialog(context, editorFile, owner);
  context.platform.runDialog(dialog);
}
