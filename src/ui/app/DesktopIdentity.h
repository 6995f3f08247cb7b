// What the desktop knows YIRL by: the desktop entry's id, which ties the
// running windows to the installed entry and icon, and the window icon of
// every dialog.
#pragma once

class QGuiApplication;

void applyDesktopIdentity(QGuiApplication& app);
