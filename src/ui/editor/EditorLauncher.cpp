#include "ui/editor/EditorLauncher.h"

#include "ui/AppContext.h"
#include "ui/editor/CEditorDlg.h"

void runEditor(AppContext& context, QWidget* owner, const std::string& editorFile) {
  // The editor reads the file's name back from the profile; with a stale name
  // it would show, and could overwrite, another file.
  if (!context.profile.WriteProfileString("Setup", "EditorFile", editorFile)) {
    context.platform.showPlain(owner, QStringLiteral("YIRL could not store its settings in\n%1\n\nso the editor "
                                                     "was not opened.")
                                          .arg(QString::fromStdString(context.profile.path())));
    return;
  }
  CEditorDlg dialog(context, owner);
  context.platform.runDialog(dialog);
}
