#include "files/FileIo.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "files/TempFiles.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace yirl {

#ifdef _WIN32
fs::path toFsPath(const std::string& path) { return fs::path(std::u8string(path.begin(), path.end())); }
std::string fromFsPath(const fs::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}
#else
fs::path toFsPath(const std::string& path) { return fs::path(path); }
std::string fromFsPath(const fs::path& path) { return path.string(); }
#endif

bool fileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(toFsPath(path), ec);
}

std::string resolveSymlinks(const std::string& path) {
  std::error_code ec;
  fs::path target = toFsPath(path);
  for (int hops = 0; hops < 40 && fs::is_symlink(target, ec); ++hops) {
    fs::path link = fs::read_symlink(target, ec);
    if (ec) break;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return fromFsPath(target);
}

#ifdef _WIN32

std::optional<std::string> readFileBytes(const std::string& path) {
  if (!fileExists(path)) return std::nullopt;
  std::ifstream in(toFsPath(path), std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char chunk[65536];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, static_cast<size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return bytes;
}

#else

std::optional<std::string> readFileBytes(const std::string& path) {
  // Only a regular file is opened, so that a FIFO never blocks and a device
  // is never touched; O_NONBLOCK and the second look close the gap in which
  // the file could be swapped for one.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  bytes.reserve(static_cast<size_t>(info.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    bytes.append(chunk, static_cast<size_t>(got));
  }
  ::close(fd);
  return bytes;
}

namespace {

std::string describe(const std::string& what, const fs::path& path, int err) {
  return what + " " + fromFsPath(path) + ": " + std::strerror(err);
}

// New files get the permissions any other program's new file would get.
mode_t currentUmask() {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

bool writeAll(int fd, const std::string& bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

WriteResult writeFileAtomically(const std::string& path, const std::string& bytes) {
  const fs::path target = toFsPath(resolveSymlinks(path));
  const fs::path folder = folderOf(target);

  // The rename only needs the folder's write permission, so the target's own
  // is asked for here: a write-protected file is refused as a direct write
  // would refuse it. The effective user's rights are asked, as open() would.
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
    return {false, describe("Cannot write", target, errno)};

  removeStaleTempFiles(target);
  std::string pattern = (folder / tempNamePrefix(target.filename())).string() + "XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return {false, describe("Cannot write into the folder", folder, errno)};
  const fs::path temp = pattern;

  auto fail = [&](const std::string& what) {
    const int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return WriteResult{false, describe(what, target, err)};
  };

  struct stat existing {};
  const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0666 & ~currentUmask();
  if (::fchmod(fd, mode) != 0) return fail("Cannot set the permissions of");
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) return fail("Cannot write");
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return {false, describe("Cannot write", target, err)};
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return {false, describe("Cannot replace", target, err)};
  }
  // Make the rename itself durable.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
}

#endif

}  // namespace yirl
