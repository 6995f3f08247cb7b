// How YIRL started with options tells a failure. Standard error always hears
// of it in one line; a desktop shortcut's start has nobody reading standard
// error, so there a message box shows the same text too.
#pragma once

#include <QString>

#include "ui/app/CommandLineOptions.h"
#include "ui/platform/PlatformServices.h"

struct FailureTelling {
  PlatformServices* boxes = nullptr;  // set: each failure is shown in a box as well

  // One line on standard error, then the box (when boxes are set).
  void tell(const QString& text, MessageIcon icon = MessageIcon::Error) const;
  // Only the box: for a text standard error got in a form of its own.
  void showInABox(const QString& text) const;
};

// Whether someone may be reading standard error: it is a terminal. On
// Windows, where the desktop hands its programs no standard error, also a
// pipe or a file, as when a script starts YIRL.
bool standardErrorIsTerminal();

// How main() has the request's failures told: in a box too when the request
// plays or opens a setup (what a shortcut runs), standard error is no
// terminal and a window can open. Decided before the application object
// exists, since a box needs the widgets' one.
FailureTelling failureTellingFor(const CommandLineRequest& request, PlatformServices& platform);
