// Opening the text editor on one of the mod's files, as the buttons of the
// main dialog and the bot options do.
#pragma once

#include <string>

struct AppContext;
class QWidget;

// What the path box shows for YIRL's own read-me.
inline constexpr const char* kBuiltInReadmeName = "YIRL's own readme (the Quake II folder has none)";

// YIRL's own read-me, carried in the program.
std::string builtInLauncherReadme();

// Stores `editorFile` ("\\yir\\autoexec.cfg", relative to the Quake II
// folder) as "Setup"/EditorFile and runs the editor on it modally, also when
// the settings cannot be written. "YIRL readme" shows YIRL's own read-me
// when the mod's folder has none.
void runEditor(AppContext& context, QWidget* owner, const std::string& editorFile);
