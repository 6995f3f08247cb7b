#include "files/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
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

std::optional<std::string> readFileBytes(const std::string& path) {
  std::error_code ec;
  const fs::path fsPath = toFsPath(path);
  if (fs::is_directory(fsPath, ec)) return std::nullopt;
  std::ifstream in(fsPath, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  std::string bytes;
  if (size > 0) {
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    in.read(bytes.data(), size);
    bytes.resize(static_cast<size_t>(in.gcount()));
  }
  // Whatever else there is (a file that grew, or one whose size is unknown).
  in.clear();
  char chunk[65536];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, static_cast<size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool fileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(toFsPath(path), ec);
}

namespace {

// Where the bytes really belong: a symlink is replaced through, not over.
fs::path resolveTarget(const fs::path& path) {
  std::error_code ec;
  fs::path target = path;
  for (int hops = 0; hops < 40 && fs::is_symlink(target, ec); ++hops) {
    fs::path link = fs::read_symlink(target, ec);
    if (ec) break;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return target;
}

std::string describe(const std::string& what, const fs::path& path, int err) {
  return what + " " + fromFsPath(path) + ": " + std::strerror(err);
}

}  // namespace

#ifdef _WIN32

WriteResult writeFileAtomically(const std::string& path, const std::string& bytes) {
  const fs::path target = resolveTarget(toFsPath(path));
  fs::path temp = target;
  temp += ".yirl-tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return {false, describe("Cannot create", temp, errno)};
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      return {false, describe("Cannot write", temp, errno)};
    }
  }
  std::error_code ec;
  fs::rename(temp, target, ec);  // MoveFileEx with replace-existing
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return {false, "Cannot replace " + fromFsPath(target) + ": " + ec.message()};
  }
  return {};
}

#else

namespace {
// New files get the permissions any other program's new file would get.
mode_t currentUmask() {
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}
}  // namespace

WriteResult writeFileAtomically(const std::string& path, const std::string& bytes) {
  const fs::path target = resolveTarget(toFsPath(path));
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  fs::path tempName = target.filename();
  tempName += ".XXXXXX";
  std::string pattern = (folder / ".").string() + tempName.string();  // a hidden name beside the target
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
  const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644 & ~currentUmask();
  if (::fchmod(fd, mode) != 0) return fail("Cannot set the permissions of");

  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return fail("Cannot write");
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  if (::fsync(fd) != 0) return fail("Cannot write");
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
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
}

#endif

}  // namespace yirl
