// Every dialog fits the screen it opens on: at a large display scale or
// font a dialog can need more room than a small screen has (the bot options
// at 1.25 on a 1366x768 screen), and its title bar or its OK would end up
// off the screen. Such a dialog opens as large as the screen allows, its
// controls in a scroll area that keeps the focused one in view; a dialog
// that fits is left exactly as its form lays it out.
#pragma once

class QApplication;

// Room kept above a window for the title bar that the window manager adds.
constexpr int kTitleBarAllowance = 40;

// Fits every dialog of the application to its screen as it is first shown.
void keepDialogsOnScreen(QApplication& app);
