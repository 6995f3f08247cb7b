#include "files/GameFolderFinder.h"

#include <filesystem>
#include <set>

#include "files/FileIo.h"
#include "files/FolderEntries.h"
#include "files/JsonPaths.h"
#include "files/VdfText.h"

namespace fs = std::filesystem;

namespace yirl {
namespace {

bool isFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(toFsPath(path), ec);
}

// Windows opens a folder by any spelling of its name ("quake2" is the
// folder Quake2), and says it as it was asked: the folder's own name comes
// from its parent's entries. Elsewhere each spelling is a folder of its own.
std::string asNamedOnDisk(const std::string& folder) {
#ifdef _WIN32
  const fs::path path = toFsPath(folder);
  for (const std::string& entry : subfolders(fromFsPath(path.parent_path())))
    if (const fs::path name = toFsPath(entry).filename();
        equalsIgnoringCase(fromFsPath(name), fromFsPath(path.filename())))
      return fromFsPath(path.parent_path() / name);
#endif
  return folder;
}

std::string sameFolderKey(std::string path) {
#ifdef _WIN32
  for (char& c : path)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
#endif
  return path;
}

// Each found folder once, also when two ways lead to it (~/.steam/steam is
// a link to ~/.local/share/Steam; on Windows home/quake2 is home/Quake2).
class FoundFolders {
 public:
  void consider(const std::string& candidate) {
    if (!isQuake2Folder(candidate)) return;
    const std::string folder = asNamedOnDisk(candidate);
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(toFsPath(folder), ec);
    if (seen_.insert(sameFolderKey(ec ? folder : fromFsPath(canonical))).second) found_.push_back(folder);
  }
  // Installers put the game in a folder of its own inside `parent`, and
  // some one level deeper (a release inside the game's folder).
  void considerGamesIn(const std::string& parent) {
    for (const std::string& game : subfolders(parent)) {
      consider(game);
      for (const std::string& inner : subfolders(game)) consider(inner);
    }
  }
  // A folder an installer names: the game itself, or one folder deeper.
  void considerInstall(const std::string& folder) {
    consider(folder);
    for (const std::string& inner : subfolders(folder)) consider(inner);
  }
  std::vector<std::string> take() { return std::move(found_); }

 private:
  std::set<std::string> seen_;
  std::vector<std::string> found_;
};

std::vector<std::string> steamLibraries(const std::string& root) {
  std::vector<std::string> libraries{root};
  for (const char* list : {"/steamapps/libraryfolders.vdf", "/config/libraryfolders.vdf"})
    if (const auto text = readFileBytes(root + list))
      for (const std::string& library : steamLibraryFolders(*text)) libraries.push_back(library);
  return libraries;
}

}  // namespace

bool isQuake2Folder(const std::string& folder) {
  const auto baseq2 = childIgnoringCase(folder, "baseq2");
  if (!baseq2 || !isFolder(*baseq2)) return false;
  const auto pak0 = childIgnoringCase(*baseq2, "pak0.pak");
  return pak0 && fileExists(*pak0);
}

std::vector<std::string> steamRoots(const SystemPlaces& places) {
  std::vector<std::string> roots;
  const std::string& home = places.home;
  for (const std::string& root :
       {places.xdgDataHome + "/Steam", home + "/.local/share/Steam", home + "/.steam/steam", home + "/.steam/root",
        home + "/.var/app/com.valvesoftware.Steam/.local/share/Steam", home + "/snap/steam/common/.local/share/Steam"})
    if (!home.empty() && isFolder(root)) roots.push_back(root);
  return roots;
}

std::vector<std::string> findQuake2Folders(const SystemPlaces& places) {
  FoundFolders found;
  const std::string& home = places.home;
  for (const std::string& root : steamRoots(places))
    for (const std::string& library : steamLibraries(root)) found.considerGamesIn(library + "/steamapps/common");
  if (!home.empty()) {
    // GOG's installer, Heroic (GOG and Epic), Lutris and wine's drive C.
    for (const char* parent :
         {"/GOG Games", "/Games/Heroic", "/Games", "/games", "/.wine/drive_c/GOG Games",
          "/.wine/drive_c/Program Files (x86)/GOG Galaxy/Games", "/.wine/drive_c/Program Files (x86)",
          "/.wine/drive_c/Program Files", "/.wine/drive_c/Games"})
      found.considerGamesIn(home + parent);
    // Heroic and legendary remember where each game went, wherever the
    // player chose.
    for (const char* list :
         {"/.config/heroic/gog_store/installed.json", "/.config/heroic/legendaryConfig/legendary/installed.json",
          "/.config/legendary/installed.json",
          "/.var/app/com.heroicgameslauncher.hgl/config/heroic/gog_store/installed.json"})
      if (const auto text = readFileBytes(home + list))
        for (const std::string& folder : jsonInstallPaths(*text)) found.considerInstall(folder);
    for (const char* folder : {"/quake2", "/Quake2", "/quake 2", "/Quake 2", "/Quake II", "/.quake2", "/.yq2",
                               "/.q2pro", "/.local/share/quake2"})
      found.consider(home + folder);
  }
  for (const std::string& folder : places.systemFolders) found.consider(folder);
  return found.take();
}

}  // namespace yirl
