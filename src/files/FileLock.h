// An exclusive lock between processes (and between objects of one process)
// for a read-modify-write of a file that is replaced by each write: the
// lock is held on a companion file, "<path>.lock", which stays in place.
#pragma once

#include <string>

namespace yirl {

class FileLock {
 public:
  // Waits until the lock on `path` + ".lock" is taken, or fails at once
  // when the lock file cannot be opened.
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool locked() const { return locked_; }

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
  bool locked_ = false;
};

}  // namespace yirl
