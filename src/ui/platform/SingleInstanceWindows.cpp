// SingleInstance on Windows: a named event in the user's session. The first
// YIRL makes it and waits on it; a later start finds it there and sets it.
// A YIRL that was killed leaves nothing behind: the event goes with the last
// handle to it.
#include "ui/platform/SingleInstance.h"

#ifdef Q_OS_WIN

#include <windows.h>

#include <QWinEventNotifier>
#include <string>
#include <utility>

#include "files/OwnerOnlyAccess.h"

struct SingleInstance::Listener {
  explicit Listener(HANDLE event) : event(event), notifier(event) {}
  ~Listener() { ::CloseHandle(event); }

  HANDLE event;
  QWinEventNotifier notifier;
};

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim() {
  // "Local\": the user's own session. The event's access list names the
  // user alone, so no one else can call the window forward: stated here
  // rather than taken from the token's default, which may be empty (a null
  // list lets everyone in).
  const std::wstring name = (QStringLiteral("Local\\") + serverName_).toStdWString();
  yirl::OwnerOnlyAccess access;
  // Auto-reset: each start that sets it is one request.
  HANDLE event = ::CreateEventW(access.attributes(), FALSE, FALSE, name.c_str());
  if (!event) {
    qWarning("YIRL cannot check for another running YIRL (%s): error %lu", qPrintable(serverName_), ::GetLastError());
    return true;
  }
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    // Windows lets only the program the user just started take the
    // foreground: it passes that on to the running YIRL.
    ::AllowSetForegroundWindow(ASFW_ANY);
    ::SetEvent(event);
    ::CloseHandle(event);
    return false;
  }
  listener_ = std::make_unique<Listener>(event);
  connect(&listener_->notifier, &QWinEventNotifier::activated, this, &SingleInstance::comeForwardRequested);
  return true;
}

#endif  // Q_OS_WIN
