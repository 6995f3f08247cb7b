// Whether the window can open: Qt aborts without a display, so YIRL asks first.
#pragma once

#include <QString>

// Empty when a window can open; else the one line that says why not. On
// Linux a window needs DISPLAY or WAYLAND_DISPLAY, unless QT_QPA_PLATFORM
// names a platform that needs neither (offscreen, vnc, ...).
QString missingDisplayMessage();
