#include "files/GameFileFailure.h"

#include <filesystem>
#include <system_error>

#include "files/GamePaths.h"

#ifdef _WIN32
#include <windows.h>

#include "files/SystemError.h"
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace yirl {
namespace {

namespace fs = std::filesystem;

std::string noModFolder(const std::string& q2Folder) {
  return "The Quake II folder\n" + q2Folder +
         "\nholds no yir folder, and YIRL keeps its files in the YIR mod's folder.\n\nInstall the YIR mod there, or "
         "choose the Quake II folder that holds it with the \"...\" button.";
}

#ifdef _WIN32
// Why this user may not write `path`, when it is a file with the read-only
// attribute, the refusal a player sets and may clear; empty otherwise. A
// folder's read-only attribute never stops a write into it, and a refusal
// by its access list is told in the writer's own words.
std::string writeRefusal(const fs::path& path, bool folder) {
  if (folder) return {};
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_READONLY)) return {};
  return windowsErrorText(ERROR_ACCESS_DENIED);
}
#else
// Why this user may not write `path` (a file, or a folder to write into),
// as the system says it; empty when they may. The effective user's rights
// are asked, as the writer's own open() would ask them.
std::string writeRefusal(const fs::path& path, bool folder) {
  if (::faccessat(AT_FDCWD, path.c_str(), folder ? W_OK | X_OK : W_OK, AT_EACCESS) == 0) return {};
  return errno == ENOENT ? std::string() : std::strerror(errno);
}
#endif

std::string mayNotWrite(const std::string& what, const fs::path& path, const std::string& reason) {
  return "YIRL may not write " + what + "\n" + fromFsPath(path) + "\n(" + reason +
         ").\n\nMake it writable for your user, or copy Quake II with the YIR mod into a folder of your own, such as "
         "your home folder, and choose that copy with the \"...\" button.";
}

}  // namespace

std::string gameFileWriteFailure(const std::string& q2Folder, const std::string& file, const WriteResult& written) {
  std::error_code ec;
  if (!fs::is_directory(toFsPath(gamePath(q2Folder, "\\yir")), ec)) return noModFolder(q2Folder);
  const fs::path target = toFsPath(resolveSymlinks(file));
  if (const std::string reason = writeRefusal(target, false); !reason.empty())
    return mayNotWrite("the file", target, reason);
  // The folder the file goes in, or the nearest one that is there when
  // YIRL's own folder could not be made in it.
  fs::path folder = target.parent_path();
  while (!folder.empty() && !fs::is_directory(folder, ec) && folder != folder.parent_path())
    folder = folder.parent_path();
  if (const std::string reason = writeRefusal(folder, true); !reason.empty())
    return mayNotWrite("into the folder", folder, reason);
  return written.error;
}

}  // namespace yirl
