#include "ui/editor/EditorLauncher.h"

#include <QFile>

#include "editor/EditorDocument.h"
#include "files/FileIo.h"
#include "ui/AppContext.h"
#include "ui/editor/CEditorDlg.h"

// Outside any namespace, as Qt's resource registration needs; the call also
// keeps the read-me's resource in the program, which a static library's
// linking would otherwise leave out.
static void registerLauncherReadme() { Q_INIT_RESOURCE(LauncherReadme); }

std::string builtInLauncherReadme() {
  registerLauncherReadme();
  QFile readme(QStringLiteral(":/yirl/readme.txt"));
  if (!readme.open(QIODevice::ReadOnly)) return {};
  return readme.readAll().toStdString();
}

void runEditor(AppContext& context, QWidget* owner, const std::string& editorFile) {
  // The name is handed over as well: with settings that cannot be written
  // (the profile tells the user so once) the stored name would be stale, and
  // the editor would show, and could overwrite, another file.
  context.profile.WriteProfileString("Setup", "EditorFile", editorFile);
  yirl::EditorDocument document = yirl::EditorDocument::fromProfile(context.profile, editorFile);
  // A fresh install of the mod has no read-me of YIRL's: YIRL shows its own.
  if (yirl::isLauncherReadme(editorFile) && !yirl::fileExists(document.fullPath()))
    document = yirl::EditorDocument::shownText(kBuiltInReadmeName, builtInLauncherReadme());
  CEditorDlg dialog(context, std::move(document), owner);
  context.platform.runDialog(dialog);
}
