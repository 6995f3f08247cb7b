/*
 * Makes file access fail for real while a piece of a test runs. The Windows half runs the body in
 * the test's own process, with files marked read-only or held open through holdOpen; the other
 * half narrows a mode, hands the body to runUnprivileged and returns the child's exit code.
 * FullDiskOrHeldFile works through its lifetime instead: the constructor sets the fault up and the
 * destructor takes it down. The reason functions give the system's text that goes with each fault.
 */
#include "support/WriteFaults.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "files/FileIo.h"
#include "files/SystemError.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "support/Unprivileged.h"
#endif

namespace {

#ifdef _WIN32
// OPEN_EXISTING creates nothing, so a missing file throws here. `sharing` is what other opens may
// still do while the handle lives; the caller has to close it.
HANDLE holdOpen(const std::string& path, DWORD sharing) {
  const HANDLE held = ::CreateFileW(yirl::toFsPath(path).c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold " + path + ": " + yirl::lastSystemError());
  return held;
}
// FILE_SHARE_DELETE is left out: without it Windows refuses to delete the open file or rename
// another over it.
constexpr DWORD kSharingAllButReplacement = FILE_SHARE_READ | FILE_SHARE_WRITE;
#else
int runWithMode(const std::string& path, mode_t mode, const std::function<int()>& body) {
  // Only the bits under 07777 are put back after the run, since st_mode also holds the file type.
  struct stat before {};
  ::stat(path.c_str(), &before);
  // Opens the folders above `path`, so that a refusal comes from the mode set next and not from a
  // parent the child cannot enter.
  openFolderToEveryone(std::filesystem::path(path).parent_path().string());
  ::chmod(path.c_str(), mode);
  const int code = runUnprivileged(body);
  ::chmod(path.c_str(), before.st_mode & 07777);
  return code;
}
#endif

}  // namespace

#ifdef _WIN32

FullDiskOrHeldFile::FullDiskOrHeldFile(const std::string& path, std::size_t) {
  held_ = holdOpen(path, kSharingAllButReplacement);
}
FullDiskOrHeldFile::~FullDiskOrHeldFile() { ::CloseHandle(held_); }
std::string FullDiskOrHeldFile::reason() { return yirl::windowsErrorText(ERROR_SHARING_VIOLATION); }

int runWithFileWriteProtected(const std::string& path, const std::function<int()>& body) {
  const std::filesystem::path file = yirl::toFsPath(path);
  // The whole saved value goes back afterwards, so a file that was read-only before stays
  // read-only.
  const DWORD before = ::GetFileAttributesW(file.c_str());
  ::SetFileAttributesW(file.c_str(), before | FILE_ATTRIBUTE_READONLY);
  const int code = body();
  ::SetFileAttributesW(file.c_str(), before);
  return code;
}

int runWithFileUnreadable(const std::string& path, const std::function<int()>& body) {
  const HANDLE held = holdOpen(path, 0);
  const int code = body();
  ::CloseHandle(held);
  return code;
}

int runWithFolderWriteProtected(const std::string& folder, const std::function<int()>& body) {
  std::vector<HANDLE> held;
  for (const auto& entry : std::filesystem::directory_iterator(yirl::toFsPath(folder)))
    if (entry.is_regular_file()) held.push_back(holdOpen(yirl::fromFsPath(entry.path()), kSharingAllButReplacement));
  if (held.empty()) throw std::runtime_error("no file to hold in " + folder);
  const int code = body();
  for (const HANDLE file : held) ::CloseHandle(file);
  return code;
}

void letEveryoneWrite(const std::string&) {}

std::string fileWriteProtectionReason() { return yirl::windowsErrorText(ERROR_ACCESS_DENIED); }
std::string folderWriteProtectionReason() { return FullDiskOrHeldFile::reason(); }

#else

FullDiskOrHeldFile::FullDiskOrHeldFile(const std::string&, std::size_t roomLeft) {
  ::getrlimit(RLIMIT_FSIZE, &previous_);
  // By default SIGXFSZ ends the process; with it ignored, a write past the limit fails with EFBIG
  // instead.
  previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  // The hard limit stays as it was, because an ordinary process could not raise it again. With
  // roomLeft 100, a 4096-byte write to a new file stores 100 bytes and the next write fails.
  const rlimit limit{roomLeft, previous_.rlim_max};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}
FullDiskOrHeldFile::~FullDiskOrHeldFile() {
  ::setrlimit(RLIMIT_FSIZE, &previous_);
  // The limit is lifted before this, so no write can meet it once the signal has its old handling
  // back.
  std::signal(SIGXFSZ, previousHandler_);
}
std::string FullDiskOrHeldFile::reason() { return std::strerror(EFBIG); }

int runWithFileWriteProtected(const std::string& path, const std::function<int()>& body) {
  return runWithMode(path, 0444, body);
}

int runWithFileUnreadable(const std::string& path, const std::function<int()>& body) {
  return runWithMode(path, 0, body);
}

int runWithFolderWriteProtected(const std::string& folder, const std::function<int()>& body) {
  return runWithMode(folder, 0555, body);
}

// A folder gets 0777 and a file 0666, because a folder needs the execute bits to be entered.
void letEveryoneWrite(const std::string& file) {
  openFolderToEveryone(std::filesystem::path(file).parent_path().string());
  ::chmod(file.c_str(), std::filesystem::is_directory(file) ? 0777 : 0666);
}

std::string fileWriteProtectionReason() { return std::strerror(EACCES); }
std::string folderWriteProtectionReason() { return std::strerror(EACCES); }

#endif
