/*
 * Builds paths inside the Quake II folder and looks up which game folders it holds. In the checks
 * for yir, an error counts as an absent folder.
 */
#include "files/GamePaths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/FileIo.h"
#include "files/FolderEntries.h"

namespace yirl {

// Nothing is put between the two parts, so relativePath must open with its own separator: "/q2"
// and "\yir" give "/q2/yir" outside Windows.
std::string gamePath(std::string_view q2Folder, std::string_view relativePath) {
  std::string relative(relativePath);
#ifndef _WIN32
  std::replace(relative.begin(), relative.end(), '\\', '/');
#endif
  return std::string(q2Folder) + relative;
}

void makeYirlFolder(const std::string& q2Folder) {
  std::error_code ec;
  // create_directory makes one level only, and its error is dropped, so the caller is not told of
  // a failure.
  if (std::filesystem::is_directory(toFsPath(gamePath(q2Folder, "\\yir")), ec))
    std::filesystem::create_directory(toFsPath(gamePath(q2Folder, "\\yir\\yirl")), ec);
}

std::vector<std::string> contentFolders(const std::string& q2Folder) {
  std::vector<std::string> folders;
  if (q2Folder.empty()) return folders;
  for (const char* game : {"baseq2", "yir"})
    if (auto folder = childIgnoringCase(q2Folder, game)) folders.push_back(std::move(*folder));
  return folders;
}

std::string folderHint(const std::string& q2Folder) {
  // Tested first, as an empty folder would make the path below "/yir", at the file system's root.
  if (q2Folder.empty())
    return "No Quake2 folder was chosen. Press \"< Back\" to choose it now; else YIRL asks for it again when it "
           "next starts, or you can choose it with the \"...\" button.";
  std::error_code ec;
  if (!std::filesystem::is_directory(toFsPath(gamePath(q2Folder, "\\yir")), ec))
    return "Note: " + q2Folder +
           " holds no yir folder. YIRL keeps its files in the YIR mod's folder: install the mod there, or press "
           "\"< Back\" to choose the folder that holds it.";
  return "";
}

}  // namespace yirl
