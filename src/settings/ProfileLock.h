// Serialises the profile's read-modify-write cycles between processes: an
// advisory lock on "<file>.lock" beside the file the profile path finally
// names, so writers reaching it through a symlink share one lock. The lock
// sits on a companion file because the profile itself is replaced by each
// write.
#pragma once

#include <string>

namespace yirl {

class ProfileLock {
 public:
  // Waits for the lock. The folder of the profile must exist.
  explicit ProfileLock(const std::string& profilePath);
  ~ProfileLock();
  ProfileLock(const ProfileLock&) = delete;
  ProfileLock& operator=(const ProfileLock&) = delete;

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
