#include "ui/platform/ProcessTree.h"

#ifdef Q_OS_WIN

#include <windows.h>
// windows.h first
#include <tlhelp32.h>

#include <algorithm>
#include <vector>

namespace {

// The exit code QProcess::kill gives, which it reads back as a crash.
constexpr UINT kKilledExitCode = 0xf291;

ULONGLONG startTime(DWORD id) {
  ULONGLONG started = 0;
  if (HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id)) {
    FILETIME creation{}, exit{}, kernel{}, user{};
    if (::GetProcessTimes(process, &creation, &exit, &kernel, &user))
      started = (ULONGLONG(creation.dwHighDateTime) << 32) | creation.dwLowDateTime;
    ::CloseHandle(process);
  }
  return started;
}

// Every process below `root`, parents before their children. A process id
// may be used again once its process has ended, so a child counts only if
// it started after its parent.
std::vector<DWORD> descendants(qint64 root) {
  std::vector<PROCESSENTRY32W> all;
  const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return {};
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry))
    all.push_back(entry);
  ::CloseHandle(snapshot);
  std::vector<DWORD> found;
  std::vector<DWORD> parents{static_cast<DWORD>(root)};
  while (!parents.empty()) {
    const DWORD parent = parents.back();
    parents.pop_back();
    const ULONGLONG parentStarted = startTime(parent);
    for (const PROCESSENTRY32W& process : all) {
      if (process.th32ParentProcessID != parent || process.th32ProcessID == parent) continue;
      if (std::find(found.begin(), found.end(), process.th32ProcessID) != found.end()) continue;
      if (startTime(process.th32ProcessID) < parentStarted) continue;
      found.push_back(process.th32ProcessID);
      parents.push_back(process.th32ProcessID);
    }
  }
  return found;
}

BOOL CALLBACK closeWindowOf(HWND window, LPARAM owners) {
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  const auto& ids = *reinterpret_cast<const std::vector<DWORD>*>(owners);
  if (std::find(ids.begin(), ids.end(), owner) != ids.end()) ::PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

}  // namespace

void askDescendantsToClose(qint64 root) {
  const std::vector<DWORD> ids = descendants(root);
  if (!ids.empty()) ::EnumWindows(closeWindowOf, reinterpret_cast<LPARAM>(&ids));
}

void killDescendants(qint64 root) {
  std::vector<DWORD> ids = descendants(root);
  std::reverse(ids.begin(), ids.end());
  std::vector<HANDLE> ending;
  for (const DWORD id : ids) {
    if (HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
      if (::TerminateProcess(process, kKilledExitCode))
        ending.push_back(process);
      else
        ::CloseHandle(process);
    }
  }
  // TerminateProcess only begins the end: until it is over the process
  // still holds its files (the engine's log), and a launch right after the
  // stop could not replace them. A moment's wait, bounded.
  const ULONGLONG deadline = ::GetTickCount64() + 5000;
  for (HANDLE process : ending) {
    const ULONGLONG now = ::GetTickCount64();
    ::WaitForSingleObject(process, now < deadline ? static_cast<DWORD>(deadline - now) : 0);
    ::CloseHandle(process);
  }
}

#endif
