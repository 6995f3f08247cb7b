/*
 * Takes an exclusive lock on a companion file for as long as the object lives: the constructor
 * blocks until the lock is granted, and closing the handle gives it back. A failed step only fills
 * error_, so a caller has to ask locked() before relying on the lock.
 */
#include "settings/ProfileLock.h"

#include "files/FileIo.h"
#include "files/SystemError.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace yirl {

ProfileLock::ProfileLock(const std::string& profilePath) {
  const std::string lockPath = resolveSymlinks(profilePath) + ".lock";
  // Reads the system's last error, so it has to run directly after the call that failed.
  auto fail = [&] { error_ = "Cannot lock the settings with " + lockPath + ": " + lastSystemError(); };
#ifdef _WIN32
  HANDLE handle = ::CreateFileW(toFsPath(lockPath).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    fail();
    return;
  }
  handle_ = handle;
  OVERLAPPED at{};
  if (!::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) fail();
#else
  fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    fail();
    return;
  }
  int rc;
  // A signal can interrupt the wait with EINTR, which is no refusal, so the wait starts again;
  // another error ends the loop.
  do rc = ::flock(fd_, LOCK_EX);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) fail();
#endif
}

ProfileLock::~ProfileLock() {
  // Closing releases the lock.
#ifdef _WIN32
  if (handle_) ::CloseHandle(static_cast<HANDLE>(handle_));
#else
  if (fd_ >= 0) ::close(fd_);
#endif
}

}  // namespace yirl
