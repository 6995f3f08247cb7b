// SingleInstance on Windows: a named event in the user's session. The first
// YIRL makes it and waits on it; a later start finds it there and sets it.
// A YIRL that was killed leaves nothing behind: the event goes with the last
// handle to it.
#include "ui/platform/SingleInstance.h"

#ifdef Q_OS_WIN

#include <windows.h>
// windows.h first
#include <sddl.h>

#include <QWinEventNotifier>
#include <string>
#include <utility>
#include <vector>

struct SingleInstance::Listener {
  explicit Listener(HANDLE event) : event(event), notifier(event) {}
  ~Listener() { ::CloseHandle(event); }

  HANDLE event;
  QWinEventNotifier notifier;
};

namespace {

// Security attributes whose access list grants everything to the current
// user and nothing to anyone else; null attributes (the token's default)
// when the user cannot be named.
class OwnerOnly {
 public:
  OwnerOnly() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return;
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    LPWSTR sid = nullptr;
    if (size && ::GetTokenInformation(token, TokenUser, user.data(), size, &size) &&
        ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &sid)) {
      const std::wstring sddl = L"D:P(A;;GA;;;" + std::wstring(sid) + L")";
      ::LocalFree(sid);
      if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor_,
                                                                 nullptr))
        attributes_ = {sizeof attributes_, descriptor_, FALSE};
    }
    ::CloseHandle(token);
  }
  ~OwnerOnly() { ::LocalFree(descriptor_); }
  OwnerOnly(const OwnerOnly&) = delete;
  OwnerOnly& operator=(const OwnerOnly&) = delete;
  SECURITY_ATTRIBUTES* attributes() { return descriptor_ ? &attributes_ : nullptr; }

 private:
  PSECURITY_DESCRIPTOR descriptor_ = nullptr;
  SECURITY_ATTRIBUTES attributes_{};
};

}  // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim() {
  // "Local\": the user's own session. The event's access list names the
  // user alone, so no one else can call the window forward: stated here
  // rather than taken from the token's default, which may be empty (a null
  // list lets everyone in).
  const std::wstring name = (QStringLiteral("Local\\") + serverName_).toStdWString();
  OwnerOnly access;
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
