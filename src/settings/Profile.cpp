#include "settings/Profile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "files/FileIo.h"
#include "settings/IniText.h"

#ifdef _WIN32
#include <windows.h>
// The Windows headers' own profile functions are macros that would rename ours.
#undef GetProfileString
#undef GetProfileInt
#undef WriteProfileString
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace yirl {
namespace {

#ifdef _WIN32
constexpr std::string_view kNewLineEnd = "\r\n";
#else
constexpr std::string_view kNewLineEnd = "\n";
#endif

// Serialises read-modify-write cycles between processes. The lock is held on
// a companion file because the profile itself is replaced by each write.
class WriteLock {
 public:
  explicit WriteLock(const std::string& profilePath) {
    const std::string lockPath = profilePath + ".lock";
#ifdef _WIN32
    handle_ = ::CreateFileW(toFsPath(lockPath).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (handle_ != INVALID_HANDLE_VALUE) {
      OVERLAPPED at{};
      locked_ = ::LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at);
    }
#else
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0) {
      int rc;
      do rc = ::flock(fd_, LOCK_EX);
      while (rc != 0 && errno == EINTR);
      locked_ = rc == 0;
    }
#endif
  }
  ~WriteLock() {
#ifdef _WIN32
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
#else
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
#endif
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
#ifdef _WIN32
  HANDLE handle_ = INVALID_HANDLE_VALUE;
#else
  int fd_ = -1;
#endif
  bool locked_ = false;
};

}  // namespace

Profile::Profile(std::string filePath) : path_(std::move(filePath)) {}

std::string Profile::GetProfileString(std::string_view section, std::string_view key,
                                      std::string_view defaultValue) const {
  const auto text = readFileBytes(path_);
  if (!text) return std::string(defaultValue);
  auto value = ini::findValue(*text, section, key);
  return value ? std::move(*value) : std::string(defaultValue);
}

std::vector<std::string> Profile::GetProfileKeyNames(std::string_view section) const {
  const auto text = readFileBytes(path_);
  return text ? ini::keyNames(*text, section) : std::vector<std::string>();
}

int Profile::GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const {
  const auto text = readFileBytes(path_);
  if (!text) return defaultValue;
  const auto value = ini::findValue(*text, section, key);
  if (!value || value->empty()) return defaultValue;
  return parseProfileInt(*value);
}

bool Profile::WriteProfileString(std::string_view section, std::string_view key, std::string_view value) {
  if (!ini::isStorableName(section) || !ini::isStorableName(key) || !ini::isStorableValue(value)) return false;

  std::error_code ec;
  const fs::path folder = toFsPath(path_).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);

  WriteLock lock(path_);
  const std::optional<std::string> current = readFileBytes(path_);
  if (!current && fs::exists(toFsPath(path_), ec)) {
    // Replacing a file that cannot be read would lose every other key.
    reportWriteFailure("Cannot read " + path_);
    return false;
  }
  const WriteResult result =
      writeFileAtomically(path_, ini::withValue(current.value_or(std::string()), section, key, value, kNewLineEnd));
  if (!result) reportWriteFailure(result.error);
  return result.ok;
}

bool Profile::WriteProfileInt(std::string_view section, std::string_view key, int value) {
  return WriteProfileString(section, key, std::to_string(value));
}

void Profile::reportWriteFailure(const std::string& error) {
  if (writeFailureReported_ || !onWriteFailure_) return;
  writeFailureReported_ = true;
  onWriteFailure_(path_, error);
}

int parseProfileInt(std::string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  long long n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    n = n * 10 + (text[i] - '0');
    if (n > static_cast<long long>(INT_MAX) + 1) n = static_cast<long long>(INT_MAX) + 1;  // saturate
  }
  n = negative ? -n : n;
  if (n > INT_MAX) return INT_MAX;
  return static_cast<int>(n);
}

std::string defaultProfilePath() {
#ifdef _WIN32
  const char* base = std::getenv("APPDATA");
  const fs::path folder = base && *base ? toFsPath(base) : fs::current_path();
#else
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  const fs::path folder = xdg && *xdg ? fs::path(xdg) : fs::path(home && *home ? home : ".") / ".config";
#endif
  return fromFsPath(folder / "yirl" / "yirl.ini");
}

}  // namespace yirl
