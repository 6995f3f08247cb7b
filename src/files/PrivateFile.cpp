#include "files/PrivateFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace yirl {

#ifndef _WIN32
WriteResult writePrivateFile(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) {
    // Only a file of its own is rewritten: a secret never goes through a link.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
      return {false, "Cannot write " + path + ": something other than a file is in its place."};
    // The atomic writer keeps the mode narrowed here.
    if (::chmod(path.c_str(), 0600) != 0)
      return {false, "Cannot make " + path + " private: " + std::strerror(errno)};
  } else if (fd < 0) {
    return {false, "Cannot write " + path + ": " + std::strerror(errno)};
  } else {
    ::close(fd);
  }
  return writeFileAtomically(path, bytes);
}
#endif

WriteResult replaceWithPrivateFile(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  std::filesystem::remove(toFsPath(path), ec);
  return writePrivateFile(path, bytes);
}

}  // namespace yirl
