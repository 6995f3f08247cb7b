// What a started program started in turn, on Windows. YIRL starts the game
// as cmd.exe running cmd.BAT, so the engine is cmd.exe's child: asking
// cmd.exe alone to close, or killing it alone, leaves the game running.
// Unix reaches the same processes through the engine's process group.
#pragma once

#include <QtGlobal>

#ifdef Q_OS_WIN
// Asks every program below `root` that has a window to close, as closing
// the window would.
void askDescendantsToClose(qint64 root);
// Ends every program below `root` at once, the deepest first, with Qt's
// exit code for a killed program, so cmd.exe ends with it too.
void killDescendants(qint64 root);
#endif
