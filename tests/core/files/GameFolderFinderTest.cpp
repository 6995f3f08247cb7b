#include <gtest/gtest.h>

#include <filesystem>

#include "files/GameFolderFinder.h"
#include "support/TempDir.h"

namespace {

// A Quake II folder as its installers leave it: baseq2 with pak0.pak.
std::string game(const TempDir& dir, const std::string& folder, const std::string& pak = "baseq2/pak0.pak") {
  dir.write(folder + "/" + pak, "PACK");
  return dir.file(folder);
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

#ifndef _WIN32  // Linux places; on a case-blind file system home/Games and home/games would be one folder
TEST(GameFolderFinder, FindsSteamGogHeroicHomeAndDistributionFolders) {
  TempDir dir;
  const std::string home = dir.file("home");
  const std::string steam = game(dir, "home/.local/share/Steam/steamapps/common/Quake 2");
  // ~/.steam/steam leads to the same installation: found once.
  std::filesystem::create_directories(dir.file("home/.steam"));
  std::filesystem::create_directory_symlink(dir.file("home/.local/share/Steam"), dir.file("home/.steam/steam"));
  const std::string extraLibrary = game(dir, "mnt/Steam Library/steamapps/common/Quake 2/rerelease", "BASEQ2/Pak0.pak");
  dir.write("home/.local/share/Steam/steamapps/libraryfolders.vdf",
            "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" + dir.file("home/.local/share/Steam") +
                "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" + dir.file("mnt/Steam Library") + "\"\n\t}\n}\n");
  // A library that only the newer list in config/ names, written on Windows
  // with a comment.
  const std::string configLibrary = game(dir, "mnt/Other Library/steamapps/common/Quake 2");
  dir.write("home/.local/share/Steam/config/libraryfolders.vdf",
            "// moved here\r\n\"libraryfolders\"\r\n{\r\n\t\"2\"\r\n\t{\r\n\t\t\"path\"\t\t\"" +
                dir.file("mnt/Other Library") + "\"\r\n\t}\r\n}\r\n");
  const std::string gog = game(dir, "home/GOG Games/Quake II");
  const std::string heroic = game(dir, "home/Games/Heroic/Quake II Enhanced");
  dir.write("home/Games/Heroic/Not Quake/baseq2/readme.txt", "");
  const std::string elsewhere = game(dir, "mnt/games/Quake II");
  dir.write("home/.config/heroic/gog_store/installed.json",
            "{\"installed\": [{\"platform\": \"windows\", \"install_path\": \"" + dir.file("mnt/games/Quake II") +
                "\"}, {\"install_path\": \"/nowhere\"}]}");
  // legendary names the folder above the game's own.
  const std::string epic = game(dir, "mnt/epic/Quake2/rerelease");
  dir.write("home/.config/legendary/installed.json",
            "{\"Quake2\": {\"install_path\": \"" + dir.file("mnt/epic/Quake2") + "\"}}");
  const std::string inHome = game(dir, "home/quake2");
  const std::string packaged = game(dir, "usr/share/games/quake2");

  yirl::SystemPlaces places;
  places.home = home;
  places.xdgDataHome = home + "/.local/share";
  places.systemFolders = {dir.file("usr/lib/quake2"), packaged};
  EXPECT_EQ(yirl::findQuake2Folders(places), (std::vector<std::string>{steam, extraLibrary, configLibrary, gog, heroic,
                                                                       elsewhere, epic, inHome, packaged}));
}
#endif

TEST(GameFolderFinder, NothingToFindIsNoError) {
  TempDir dir;
  yirl::SystemPlaces places;
  places.home = dir.file("nobody");
  places.systemFolders = {dir.file("none")};
  dir.write("nobody/.local/share/Steam/steamapps/libraryfolders.vdf",
            "\"libraryfolders\" { \"1\" { \"path\" \"/nowhere");
  EXPECT_TRUE(yirl::findQuake2Folders(places).empty());
  EXPECT_TRUE(yirl::findQuake2Folders(yirl::SystemPlaces{}).empty());
}
