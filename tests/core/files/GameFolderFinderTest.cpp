#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "files/GameFolderFinder.h"
#include "files/WindowsGamePlaces.h"
#include "support/TableRegistry.h"
#include "support/TempDir.h"

namespace {

// A Quake II folder as its installers leave it: baseq2 with pak0.pak.
std::string game(const TempDir& dir, const std::string& folder, const std::string& pak = "baseq2/pak0.pak") {
  // Returns the game folder rather than the pak, since that is what the finder reports.
  dir.write(folder + "/" + pak, "PACK");
  return dir.file(folder);
}

// `path` as a text of a .vdf or .json file, its backslashes escaped.
std::string quotedText(const std::string& path) {
  std::string text;
  for (const char c : path) c == '\\' ? text += "\\\\" : text += c;
  return text;
}

// `path` as Steam's SteamPath value spells it: lower case, forward slashes.
std::string steamPathSpelling(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  std::transform(path.begin(), path.end(), path.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return path;
}

}  // namespace

TEST(GameFolderFinder, AFolderCountsWhenItHoldsBaseq2WithPak0InAnyCase) {
  TempDir dir;
  EXPECT_TRUE(yirl::isQuake2Folder(game(dir, "lower")));
  EXPECT_TRUE(yirl::isQuake2Folder(game(dir, "upper", "BaseQ2/PAK0.PAK")));
  dir.write("no-pak/baseq2/pak1.pak", "PACK");
  EXPECT_FALSE(yirl::isQuake2Folder(dir.file("no-pak")));
  dir.write("pak-is-folder/baseq2/pak0.pak/x", "");
  EXPECT_FALSE(yirl::isQuake2Folder(dir.file("pak-is-folder")));
  dir.write("baseq2-is-file/baseq2", "");
  EXPECT_FALSE(yirl::isQuake2Folder(dir.file("baseq2-is-file")));
  EXPECT_FALSE(yirl::isQuake2Folder(dir.file("missing")));
}

// The home folder's names are asked in several spellings ("quake2",
// "Quake2"), which on Windows all open the one folder.
TEST(GameFolderFinder, AGameInTheHomeFolderIsOfferedOnceUnderItsOwnName) {
  TempDir dir;
  const std::string quake2 = game(dir, "home/Quake2");
  yirl::SystemPlaces places;
  places.home = dir.file("home");
  const std::vector<std::string> found = yirl::findQuake2Folders(places);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(std::filesystem::path(found[0]), std::filesystem::path(quake2));
}

// The home folder's places, which Linux's Steam, GOG's installer, Heroic and
// the distributions use; Windows looks there too (the home folder's "Games"
// and "games" are one folder there, found once).
TEST(GameFolderFinder, FindsSteamGogHeroicHomeAndDistributionFolders) {
  TempDir dir;
  const std::string home = dir.file("home");
  const std::string steam = game(dir, "home/.local/share/Steam/steamapps/common/Quake 2");
#ifndef _WIN32
  // ~/.steam/steam leads to the same installation: found once. (Windows'
  // twin: the registry's two spellings of Steam's folder, below.)
  std::filesystem::create_directories(dir.file("home/.steam"));
  std::filesystem::create_directory_symlink(dir.file("home/.local/share/Steam"), dir.file("home/.steam/steam"));
#endif
  const std::string extraLibrary = game(dir, "mnt/Steam Library/steamapps/common/Quake 2/rerelease", "BASEQ2/Pak0.pak");
  dir.write("home/.local/share/Steam/steamapps/libraryfolders.vdf",
            "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + quotedText(dir.file("home/.local/share/Steam")) +
                "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + quotedText(dir.file("mnt/Steam Library")) + "\"\n\t}\n}\n");
  // A library that only the newer list in config/ names, written on Windows
  // with a comment.
  const std::string configLibrary = game(dir, "mnt/Other Library/steamapps/common/Quake 2");
  dir.write("home/.local/share/Steam/config/libraryfolders.vdf",
            "// moved here\r\n\"libraryfolders\"\r\n{\r\n\t\"2\"\r\n\t{\r\n\t\t\"path\"\t\t\"" +
                quotedText(dir.file("mnt/Other Library")) + "\"\r\n\t}\r\n}\r\n");
  const std::string gog = game(dir, "home/GOG Games/Quake II");
  const std::string heroic = game(dir, "home/Games/Heroic/Quake II Enhanced");
  dir.write("home/Games/Heroic/Not Quake/baseq2/readme.txt", "");
  const std::string elsewhere = game(dir, "mnt/games/Quake II");
  dir.write("home/.config/heroic/gog_store/installed.json",
            "{\"installed\": [{\"platform\": \"windows\", \"install_path\": \"" + quotedText(dir.file("mnt/games/Quake II")) +
                "\"}, {\"install_path\": \"/nowhere\"}]}");
  // legendary names the folder above the game's own.
  const std::string epic = game(dir, "mnt/epic/Quake2/rerelease");
  dir.write("home/.config/legendary/installed.json",
            "{\"Quake2\": {\"install_path\": \"" + quotedText(dir.file("mnt/epic/Quake2")) + "\"}}");
  const std::string inHome = game(dir, "home/quake2");
  const std::string packaged = game(dir, "usr/share/games/quake2");

  yirl::SystemPlaces places;
  places.home = home;
  places.xdgDataHome = home + "/.local/share";
  places.systemFolders = {dir.file("usr/lib/quake2"), packaged};
  EXPECT_EQ(yirl::findQuake2Folders(places), (std::vector<std::string>{steam, extraLibrary, configLibrary, gog, heroic,
                                                                       elsewhere, epic, inHome, packaged}));
}

// Windows' places: Steam where the registry says (HKLM in the machine's
// spelling, HKCU's SteamPath in lower case with forward slashes: on a
// case-blind file system the same folder, found once) and its libraries,
// GOG's games and the Quake entries of the installed programs as the
// registry records them, then the usual folders.
TEST(GameFolderFinder, FindsTheFoldersTheWindowsRegistryAndTheUsualWindowsPlacesName) {
  TempDir dir;
  const std::string steamFolder = dir.file("C/Program Files (x86)/Steam");
  const std::string steam = game(dir, "C/Program Files (x86)/Steam/steamapps/common/Quake 2", "BASEQ2/PAK0.PAK");
  const std::string library = game(dir, "D/SteamLibrary/steamapps/common/Quake 2/rerelease");
  dir.write("C/Program Files (x86)/Steam/steamapps/libraryfolders.vdf",
            "\"libraryfolders\"\r\n{\r\n\t\"0\"\r\n\t{\r\n\t\t\"path\"\t\t\"" + quotedText(steamFolder) +
                "\"\r\n\t}\r\n\t\"1\"\r\n\t{\r\n\t\t\"path\"\t\t\"" + quotedText(dir.file("D/SteamLibrary")) +
                "\"\r\n\t}\r\n}\r\n");
  const std::string gogGame = game(dir, "E/My Games/Quake II");
  dir.write("E/My Games/Other/readme.txt", "");
  const std::string installed = game(dir, "F/Quake II Enhanced/rerelease");
  game(dir, "F/Mods Pack/quake2");
  const std::string gogFolder = game(dir, "C/GOG Games/Quake II");
  const std::string programFiles = game(dir, "C/Program Files/Quake2");
  const std::string atTheRoot = game(dir, "C/Quake2");

  const std::string separator(1, static_cast<char>(std::filesystem::path::preferred_separator));
  const auto registry = std::make_shared<TableRegistry>();
  registry->values = {
      {{"HKLM\\SOFTWARE\\WOW6432Node\\Valve\\Steam", "InstallPath"}, steamFolder},
      {{"HKCU\\Software\\Valve\\Steam", "SteamPath"}, steamPathSpelling(steamFolder)},
      // GOG's folders end in a separator.
      {{"HKLM\\SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1441704920", "path"}, dir.file("E/My Games/Quake II") + separator},
      {{"HKLM\\SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1207658691", "path"}, dir.file("E/My Games/Other")},
      {{"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 2320", "DisplayName"}, "QUAKE II"},
      {{"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Steam App 2320", "InstallLocation"},
       dir.file("F/Quake II Enhanced")},
      // Only the Quake entries of the long list are looked into.
      {{"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Mods", "DisplayName"}, "Mods Pack"},
      {{"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Mods", "InstallLocation"},
       dir.file("F/Mods Pack")},
  };
  yirl::SystemPlaces places;
  places.registry = registry;
  places.windowsFolders = {dir.file("C"), dir.file("C/Program Files"), dir.file("C/Program Files (x86)")};
  EXPECT_EQ(yirl::windowsGamePlaces(*registry, places.windowsFolders).steamFolders,
            (std::vector<std::string>{steamFolder, std::filesystem::path(steamPathSpelling(steamFolder)).make_preferred().string(),
                                      dir.file("C/Program Files/Steam")}));
  EXPECT_EQ(yirl::findQuake2Folders(places),
            (std::vector<std::string>{steam, library, gogGame, installed, gogFolder, programFiles, atTheRoot}));
}

TEST(GameFolderFinder, NothingToFindIsNoError) {
  TempDir dir;
  yirl::SystemPlaces places;
  places.home = dir.file("nobody");
  places.systemFolders = {dir.file("none")};
  // The list breaks off inside a quoted path that does not exist either. Neither may lead to an
  // error or a result.
  dir.write("nobody/.local/share/Steam/steamapps/libraryfolders.vdf",
            "\"libraryfolders\" { \"1\" { \"path\" \"/nowhere");
  EXPECT_TRUE(yirl::findQuake2Folders(places).empty());
  EXPECT_TRUE(yirl::findQuake2Folders(yirl::SystemPlaces{}).empty());
}
