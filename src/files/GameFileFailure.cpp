#include "files/GameFileFailure.h"

#include <filesystem>
#include <system_error>

#include "files/GamePaths.h"

#ifndef _WIN32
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

#ifndef _WIN32
// Why this user may not write `path` (a file, or a folder to write into),
// as the system says it; empty when they may. The effective user's rights
// are asked, as the writer's own open() would ask them.
std::string writeRefusal(const fs::path& path, bool folder) {
  if (::faccessat(AT_FDCWD, path.c_str(), folder ? W_OK | X_OK : W_OK, AT_EACCESS) == 0) return {};
  return errno == ENOENT ? std::string() : std::strerror(errno);
}

std::string mayNotWrite(const std::string& what, const fs::path& path, const std::string& reason) {
  return "YIRL may not write " + what + "\n" + fromFsPath(path) + "\n(" + reason +
         ").\n\nMake it writable for your user, or copy Quake II with the YIR mod into a folder of your own, such as "
         "your home folder, and choose that copy with the \"...\" button.";
}
#endif

}  // namespace

std::string gameFileWriteFailure(const std::string& q2Folder, const std::string& file, const WriteResult& written) {
  std::error_code ec;
  if (!fs::is_directory(toFsPath(gamePath(q2Folder, "\\yir")), ec)) return noModFolder(q2Folder);
#ifndef _WIN32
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
#else
  (void)file;  // the writer's own words name the refusal there
#endif
  return written.error;
}

}  // namespace yirl
