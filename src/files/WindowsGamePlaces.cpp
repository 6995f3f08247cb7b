#include "files/WindowsGamePlaces.h"

#include <algorithm>
#include <optional>

#include "files/FileIo.h"

namespace yirl {
namespace {

struct RegistryValue {
  const char* key;
  const char* name;
};

// Steam names its folder in both hives. HKCU's value is spelled in lower
// case with forward slashes, so the machine's own spelling comes first.
constexpr RegistryValue kSteamValues[] = {
    {"HKLM\\SOFTWARE\\WOW6432Node\\Valve\\Steam", "InstallPath"},
    {"HKLM\\SOFTWARE\\Valve\\Steam", "InstallPath"},
    {"HKCU\\Software\\Valve\\Steam", "SteamPath"},
};
// A subkey per GOG game (its product id), with the game's folder in
// "path" (some installers write "PATH", which the registry takes alike).
constexpr const char* kGogGames[] = {"HKLM\\SOFTWARE\\WOW6432Node\\GOG.com\\Games", "HKLM\\SOFTWARE\\GOG.com\\Games"};
// The list of installed programs Windows shows: Steam ("Steam App 2320"),
// GOG's installers ("<id>_is1") and other installers record the folder
// they installed to in "InstallLocation".
constexpr const char* kInstalledPrograms[] = {
    "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
    "HKLM\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
    "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
};

// Quake II, its mission packs and its later releases all carry the name.
bool namesQuake(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return name.find("quake") != std::string::npos;
}

// A folder as the registry spells it, in the system's separators and
// without a separator at its end (but for a drive's root).
std::string registryFolder(const std::string& value) {
  std::string folder = fromFsPath(toFsPath(value).make_preferred());
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

std::string join(const std::string& folder, const char* name) { return fromFsPath(toFsPath(folder) / name); }

void addOnce(std::vector<std::string>& list, std::string folder) {
  if (!folder.empty() && std::find(list.begin(), list.end(), folder) == list.end()) list.push_back(std::move(folder));
}
// Only a full path: a relative one would be looked for wherever YIRL runs.
void addFromRegistry(std::vector<std::string>& list, const std::optional<std::string>& value) {
  if (value && toFsPath(*value).is_absolute()) addOnce(list, registryFolder(*value));
}

}  // namespace

WindowsGamePlaces windowsGamePlaces(const RegistryReader& registry, const WindowsFolders& folders) {
  WindowsGamePlaces places;
  for (const RegistryValue& value : kSteamValues) addFromRegistry(places.steamFolders, registry.text(value.key, value.name));
  for (const std::string* programs : {&folders.programFilesX86, &folders.programFiles})
    if (!programs->empty()) addOnce(places.steamFolders, join(*programs, "Steam"));

  for (const std::string key : kGogGames)
    for (const std::string& game : registry.subkeys(key))
      addFromRegistry(places.installedGames, registry.text(key + "\\" + game, "path"));
  for (const std::string key : kInstalledPrograms)
    for (const std::string& program : registry.subkeys(key)) {
      const std::string entry = key + "\\" + program;
      if (namesQuake(registry.text(entry, "DisplayName").value_or("")))
        addFromRegistry(places.installedGames, registry.text(entry, "InstallLocation"));
    }

  // GOG's installers and Galaxy, then the folders players keep games in.
  const std::string& drive = folders.systemDrive;
  if (!drive.empty()) addOnce(places.gameLibraries, join(drive, "GOG Games"));
  if (!folders.programFilesX86.empty())
    addOnce(places.gameLibraries, join(join(folders.programFilesX86, "GOG Galaxy"), "Games"));
  if (!drive.empty()) addOnce(places.gameLibraries, join(drive, "Games"));
  for (const std::string* programs : {&folders.programFilesX86, &folders.programFiles})
    if (!programs->empty()) addOnce(places.gameLibraries, *programs);
  if (!drive.empty())
    for (const char* game : {"Quake2", "Quake II", "Quake 2", "Quake"}) addOnce(places.gameFolders, join(drive, game));
  return places;
}

}  // namespace yirl
