#include "files/GameFolderFinder.h"

#include <filesystem>

#include "files/FileIo.h"
#include "files/FolderEntries.h"
#include "files/JsonPaths.h"
#include "files/VdfText.h"
#include "files/WindowsGamePlaces.h"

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

// Each found folder once, also when two ways lead to it (~/.steam/steam is
// a link to ~/.local/share/Steam; the registry spells Steam's folder in
// other letters where the file system ignores their case), and in the
// system's separators, as the player sees and stores it.
class FoundFolders {
 public:
  void consider(const std::string& candidate) {
    if (!isQuake2Folder(candidate)) return;
    const std::string folder = asNamedOnDisk(candidate);
    std::error_code ec;
    for (const std::string& found : found_)
      if (fs::equivalent(toFsPath(found), toFsPath(folder), ec)) return;
    found_.push_back(fromFsPath(toFsPath(folder).make_preferred()));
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
  std::vector<std::string> found_;
};

// `relative` ("steamapps/common") inside `folder`, in the system's separators.
std::string inside(const std::string& folder, const char* relative) {
  return fromFsPath(toFsPath(folder) / fs::path(relative).make_preferred());
}

std::vector<std::string> steamLibraries(const std::string& root) {
  std::vector<std::string> libraries{root};
  for (const char* list : {"steamapps/libraryfolders.vdf", "config/libraryfolders.vdf"})
    if (const auto text = readFileBytes(inside(root, list)))
      for (const std::string& library : steamLibraryFolders(*text)) libraries.push_back(library);
  return libraries;
}

// Steam's installations under the home folder (native, Flatpak, Snap) and
// those Windows names.
std::vector<std::string> steamRoots(const SystemPlaces& places, const WindowsGamePlaces& windows) {
  std::vector<std::string> roots;
  const std::string& home = places.home;
  if (!home.empty())
    for (const std::string& root :
         {places.xdgDataHome + "/Steam", home + "/.local/share/Steam", home + "/.steam/steam", home + "/.steam/root",
          home + "/.var/app/com.valvesoftware.Steam/.local/share/Steam", home + "/snap/steam/common/.local/share/Steam"})
      if (isFolder(root)) roots.push_back(root);
  for (const std::string& root : windows.steamFolders)
    if (isFolder(root)) roots.push_back(root);
  return roots;
}

}  // namespace

bool isQuake2Folder(const std::string& folder) {
  const auto baseq2 = childIgnoringCase(folder, "baseq2");
  if (!baseq2 || !isFolder(*baseq2)) return false;
  const auto pak0 = childIgnoringCase(*baseq2, "pak0.pak");
  return pak0 && fileExists(*pak0);
}

std::vector<std::string> findQuake2Folders(const SystemPlaces& places) {
  const WindowsGamePlaces windows =
      places.registry ? windowsGamePlaces(*places.registry, places.windowsFolders) : WindowsGamePlaces{};
  FoundFolders found;
  const std::string& home = places.home;
  for (const std::string& root : steamRoots(places, windows))
    for (const std::string& library : steamLibraries(root)) found.considerGamesIn(inside(library, "steamapps/common"));
  for (const std::string& folder : windows.installedGames) found.considerInstall(folder);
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
  for (const std::string& parent : windows.gameLibraries) found.considerGamesIn(parent);
  for (const std::string& folder : places.systemFolders) found.consider(folder);
  for (const std::string& folder : windows.gameFolders) found.consider(folder);
  return found.take();
}

}  // namespace yirl
