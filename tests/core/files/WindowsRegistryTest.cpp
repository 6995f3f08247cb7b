// The registry read for real: values written under a key of the test's own,
// which stands for HKCU and HKLM, and removed afterwards.
#ifdef _WIN32

#include "files/WindowsRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "files/GameFolderFinder.h"
#include "files/WindowsGamePlaces.h"
#include "support/TempDir.h"

namespace {

// Goes through u8string because a path made from a plain std::string is read in the system's code
// page on Windows, which would spoil the "ë" of "Zoë".
std::wstring wide(const std::string& utf8) { return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring(); }

// Gives each test two sibling keys, `user` and `machine`, below one root. As they are separate, a
// value put under one is not found by a lookup in the other hive.
class RegistryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID keeps test processes that run at the same time out of each other's keys.
    const std::wstring name = L"Software\\YIRL tests\\" + std::to_wstring(::GetCurrentProcessId());
    // A failed ASSERT here skips the test's body, but TearDown still runs and finds the handles
    // not yet opened null.
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(::RegCreateKeyExW(root, L"user", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &user, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(::RegCreateKeyExW(root, L"machine", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &machine, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    for (HKEY key : {user, machine})
      if (key) ::RegCloseKey(key);
    // The order matters: RegDeleteTreeW with no subkey name empties root but leaves the key
    // itself, which is then deleted by its path. The last call takes away the shared parent, and
    // fails harmlessly while another process still has a key there, since RegDeleteKeyW refuses a
    // key with subkeys.
    if (root) {
      ::RegDeleteTreeW(root, nullptr);
      ::RegCloseKey(root);
      ::RegDeleteKeyW(HKEY_CURRENT_USER, (L"Software\\YIRL tests\\" + std::to_wstring(::GetCurrentProcessId())).c_str());
      ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\YIRL tests");
    }
  }
  // Writes a value as the installers do, `type` REG_SZ or REG_EXPAND_SZ.
  static void put(HKEY under, const std::string& key, const std::string& name, const std::string& text,
                  DWORD type = REG_SZ) {
    HKEY opened = nullptr;
    // Creates the missing levels of `key`, or opens the key when it is there already, so several
    // values can be put under one key.
    ASSERT_EQ(::RegCreateKeyExW(under, wide(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    const std::wstring value = wide(text);
    // The size is in bytes and includes the closing null: 600 letters give 601 * 2 = 1202. A
    // failure is only noted, not fatal, so that the key is still closed below.
    EXPECT_EQ(::RegSetValueExW(opened, wide(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                               static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    ::RegCloseKey(opened);
  }

  // Null until opened, which is how TearDown knows what there is to close and delete.
  HKEY root = nullptr, user = nullptr, machine = nullptr;
};

}  // namespace

TEST_F(RegistryFixture, TextsAndSubkeysAreReadAsStoredInAnyLettersOfTheirNames) {
  // Stored as "PATH" and asked for as "path" below; the next value is the other way round, with
  // its key in lower case too.
  put(machine, "SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1441704920", "PATH", "C:\\GOG Games\\Quake II Zoë");
  // A REG_EXPAND_SZ value is expected back with its variable filled in: with SystemDrive "C:" it
  // reads "C:\Games\Other".
  put(machine, "SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1207658691", "path", "%SystemDrive%\\Games\\Other",
      REG_EXPAND_SZ);
  put(user, "Software\\Valve\\Steam", "SteamPath", std::string(600, 'x'));
  HKEY steam = nullptr;
  ASSERT_EQ(::RegOpenKeyExW(user, L"Software\\Valve\\Steam", 0, KEY_ALL_ACCESS, &steam), ERROR_SUCCESS);
  // A value that exists but is a number, to tell a wrong type from a missing name.
  const DWORD number = 1;
  ::RegSetValueExW(steam, L"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
  ::RegCloseKey(steam);

  const yirl::WindowsRegistry registry(user, machine);
  EXPECT_EQ(registry.text("HKLM\\SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1441704920", "path"), "C:\\GOG Games\\Quake II Zoë");
  EXPECT_EQ(registry.text("HKLM\\software\\wow6432node\\gog.com\\games\\1207658691", "PATH"),
            std::string(std::getenv("SystemDrive")) + "\\Games\\Other");
  EXPECT_EQ(registry.text("HKCU\\Software\\Valve\\Steam", "SteamPath"), std::string(600, 'x'))
      << "longer than the first read's room";
  // Expected in ascending order of name, although 1441704920 was created first.
  EXPECT_EQ(registry.subkeys("HKLM\\SOFTWARE\\WOW6432Node\\GOG.com\\Games"),
            (std::vector<std::string>{"1207658691", "1441704920"}));
  EXPECT_EQ(registry.text("HKCU\\Software\\Valve\\Steam", "Number"), std::nullopt) << "no text";
  EXPECT_EQ(registry.text("HKCU\\Software\\Valve\\Steam", "Missing"), std::nullopt);
  EXPECT_EQ(registry.text("HKCU\\Software\\Nobody", "SteamPath"), std::nullopt);
  // The same key and value do exist under HKCU, so the prefix alone makes this one empty.
  EXPECT_EQ(registry.text("HKCR\\Software\\Valve\\Steam", "SteamPath"), std::nullopt) << "a hive the finders never read";
  EXPECT_TRUE(registry.subkeys("HKLM\\SOFTWARE\\Nobody").empty());
}

// From the values Steam and GOG leave to the folders the wizard offers.
TEST_F(RegistryFixture, TheFinderFindsTheGamesTheRegistryNames) {
  TempDir dir;
  dir.write("Steam/steamapps/common/Quake 2/baseq2/pak0.pak", "PACK");
  dir.write("GOG/Quake II/baseq2/pak0.pak", "PACK");
  std::string steamPath = dir.file("Steam");
  // Forward slashes here and a closing backslash on GOG's path below are both to be gone from the
  // folders found.
  std::replace(steamPath.begin(), steamPath.end(), '\\', '/');
  put(user, "Software\\Valve\\Steam", "SteamPath", steamPath);
  put(machine, "SOFTWARE\\WOW6432Node\\GOG.com\\Games\\1441704920", "path", dir.file("GOG/Quake II") + "\\");

  // Nothing but the registry is filled in, so each folder found must come from one of the two
  // values above.
  yirl::SystemPlaces places;
  places.registry = std::make_shared<yirl::WindowsRegistry>(user, machine);
  EXPECT_EQ(yirl::findQuake2Folders(places),
            (std::vector<std::string>{dir.file("Steam/steamapps/common/Quake 2"), dir.file("GOG/Quake II")}));
}

// Asks the real machine, not the fixture's keys, so it checks only what does not depend on the
// games installed.
TEST(SystemPlaces, WindowsPlacesAreTheRegistryTheStartMenuAndTheUsualFoldersOfTheSystemDrive) {
  const yirl::SystemPlaces places = yirl::currentSystemPlaces();
  // Fatal, because the registry is dereferenced below.
  ASSERT_TRUE(places.registry);
  EXPECT_TRUE(places.systemFolders.empty()) << "no Linux folders";
  EXPECT_TRUE(places.startMenuPrograms.ends_with("\\Start Menu\\Programs")) << places.startMenuPrograms;
  const yirl::WindowsGamePlaces windows = yirl::windowsGamePlaces(*places.registry, places.windowsFolders);
  const std::string drive = std::getenv("SystemDrive");
  EXPECT_EQ(windows.gameFolders.front(), drive + "\\Quake2");
  EXPECT_EQ(windows.gameLibraries.front(), drive + "\\GOG Games");
  // Folders named by the registry come ahead of the usual ones in this list, hence the check of
  // its last entry.
  EXPECT_EQ(windows.steamFolders.back(), std::string(std::getenv("ProgramFiles")) + "\\Steam");
}

#endif
