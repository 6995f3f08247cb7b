// Serialises read-modify-write cycles of one file between processes (and
// between objects of one process): an advisory lock on "<file>.lock" beside
// the file the path finally names, so writers reaching it through a symlink
// share one lock. The lock sits on a companion file, which stays in place,
// because the file itself is replaced by each write.
#pragma once

#include <string>

namespace yirl {

class FileLock {
 public:
  // Waits for the lock. The file's folder must exist.
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool locked() const { return error_.empty(); }
  // Why the lock could not be taken, naming the lock file; empty when locked.
  const std::string& error() const { return error_; }

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
  std::string error_;
};

}  // namespace yirl
