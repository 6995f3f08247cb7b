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
  // A program of the windows subsystem started from the desktop, or from a
  // console without a redirection, has no standard error at all; one sent
  // to NUL is read by nobody either. A console, a pipe or a file is read.
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stderr)));
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  DWORD mode = 0;
  switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
    case FILE_TYPE_PIPE:
      return true;
    case FILE_TYPE_CHAR:
      return GetConsoleMode(handle, &mode) != 0;
    default:
      return false;
  }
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
