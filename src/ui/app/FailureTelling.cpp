#include "ui/app/FailureTelling.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "ui/app/GraphicalDisplay.h"
#include "ui/app/TerminalCommands.h"

void FailureTelling::tell(const QString& text, MessageIcon icon) const {
  printErrorLine(text);
  if (boxes) boxes->showMessage(nullptr, text, icon);
}

void FailureTelling::showInABox(const QString& text) const {
  if (boxes) boxes->showMessage(nullptr, text, MessageIcon::Error);
}

bool standardErrorIsTerminal() {
#ifdef _WIN32
  // A program of the windows subsystem started from the desktop has no
  // console: whatever its standard error is, nobody sees it.
  return GetConsoleWindow() != nullptr && _isatty(_fileno(stderr));
#else
  return isatty(STDERR_FILENO) == 1;
#endif
}

FailureTelling failureTellingFor(const CommandLineRequest& request, PlatformServices& platform) {
  using Action = CommandLineRequest::Action;
  // --print-command and --list-setups are read by scripts and people at a
  // terminal; what they fail with stays on standard error.
  const bool setupStart =
      request.action == Action::LaunchSetup || (request.action == Action::OpenWindow && !request.setupName.isEmpty());
  if (!setupStart || standardErrorIsTerminal()) return {};
  // A launch needs no window, so a display that cannot be used only takes
  // the boxes away; the window's start says so itself.
  const bool display = request.action == Action::LaunchSetup ? displayCanBeReached() : missingDisplayMessage().isEmpty();
  if (!display) return {};
  return FailureTelling{&platform};
}
