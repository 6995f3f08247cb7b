/*
 * Holds an exclusive lock on a companion ".lock" file for the lifetime of the object: the
 * constructor opens or creates that file and waits for its turn, the destructor closes it.
 */
#include "files/FileLock.h"

#include <cerrno>

#include "files/FileIo.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace yirl {

#ifdef _WIN32

FileLock::FileLock(const std::string& path) {
  const HANDLE handle = ::CreateFileW(toFsPath(path + ".lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  handle_ = handle;
  // The zeroed offset and length 1 lock the first byte, which Windows allows even in an empty
  // file.
  OVERLAPPED at{};
  locked_ = ::LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at);
}

FileLock::~FileLock() {
  if (handle_) ::CloseHandle(static_cast<HANDLE>(handle_));  // closing releases the lock
}

#else

FileLock::FileLock(const std::string& path) {
  fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) return;
  int rc;
  // A signal can break off the wait with EINTR, so the call is repeated; any other failure ends
  // the loop.
  do rc = ::flock(fd_, LOCK_EX);
  while (rc != 0 && errno == EINTR);
  locked_ = rc == 0;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

#endif

}  // namespace yirl
