// Opening the text editor on one of the mod's files, as the buttons of the
// main dialog and the bot options do.
#pragma once

#include <string>

struct AppContext;
class QWidget;

// Stores `editorFile` ("\\yir\\autoexec.cfg", relative to the Quake II
// folder) as "Setup"/EditorFile and runs the editor on it modally, also when
// the settings cannot be written.
void runEditor(AppContext& context, QWidget* owner, const std::string& editorFile);
