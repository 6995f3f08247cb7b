// Whether the window can open. Qt ends the process with an abort when it
// can use no display (none set, one that does not answer, a Wayland session
// without Qt's Wayland plugin), so YIRL asks first where it can and turns
// the abort into its own one line where it cannot.
#pragma once

#include <QString>

// Empty when a window can open; else the one line that says why not. On
// Linux a window needs DISPLAY or WAYLAND_DISPLAY, unless QT_QPA_PLATFORM
// names a platform that needs neither (offscreen, vnc, ...).
QString missingDisplayMessage();

// Whether Qt can connect to a display, tried in a child process, which Qt
// may end: for a start that needs no window but would like one for its
// message boxes. On Windows there always is one.
bool displayCanBeReached();

// While one lives, a display Qt cannot use ends YIRL with one line on
// standard error and exit code 1 instead of Qt's abort; Qt's own messages
// are held back until the application object is made, and passed on then.
//
//   const DisplayFailureGuard guard;
//   QApplication app(argc, argv);
class DisplayFailureGuard {
 public:
  DisplayFailureGuard();
  ~DisplayFailureGuard();
  DisplayFailureGuard(const DisplayFailureGuard&) = delete;
  DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;
};
