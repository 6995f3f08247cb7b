/*
 * Runs the commit of the bot options against real files in a temporary folder and checks both
 * places it writes to: loader.cfg in the game's yir folder, and the keys of the profile. The
 * fixture points Q2PATH at a game folder; a test then fills LoaderInputs as the dialog would,
 * commits, and reads both back. The player count is checked in the result and, in one test, in the
 * global LoadedPlayerCount. The failure tests show that the two places are independent: the
 * profile is still stored when loader.cfg cannot be written.
 */
#include "bots/BotOptionsCommit.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "bots/ProcessWide.h"
#include "support/Native.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

using yirl::LoaderInputs;

class BotOptionsCommit : public ::testing::Test {
 protected:
  TempDir dir;
  yirl::Profile profile{dir.file("config/yirl.ini")};

  void SetUp() override {
    // The empty file is there to make the yir folder exist; without that folder loader.cfg is not
    // written.
    dir.write("Quake2/yir/bots.cfg", "");
    profile.WriteProfileString("Setup", "Q2PATH", dir.file("Quake2"));
  }
  std::string stored(const char* section, const char* key) {
    // The default tells a key that was never written from one stored as empty or 0.
    return profile.GetProfileString(section, key, "<missing>");
  }
  yirl::BotOptionsCommitResult commit(const LoaderInputs& in) {
    // A fixed line end keeps the expected bytes the same on every platform.
    return yirl::commitBotOptions(profile, in, yirl::LineEnd::Lf);
  }
};

TEST_F(BotOptionsCommit, writesTheComposedFileAndStoresTheDialogsOwnValues) {
  LoaderInputs in;
  in.Handicap = 2;
  in.WeaponTravelSpeed = 3;
  in.WeaponRepeatSpeed = 2;
  in.Homing = 1;
  in.GrappleSpeed = 4;
  in.FragLimit = 25;
  in.CaptureLimit = 8;
  in.TimeLimit = 30;
  in.velocityIndex = -1;
  in.mode = yirl::kModeDeathMatch;
  in.deathmatch = {"Abe", "Zed"};
  // A wrong value to begin with, so that the 2 expected below can only come from the commit.
  yirl::LoadedPlayerCount = 99;
  const auto result = commit(in);

  EXPECT_TRUE(result.loaderCfgWritten);
  EXPECT_EQ(result.loaderCfgPath, dir.file("Quake2") + nativePath("/yir/loader.cfg"));
  const std::string file = dir.read("Quake2/yir/loader.cfg");
  // Only checks that the file holds exactly what the composer returns; the text itself has its own
  // tests in LoaderCfgTest.cpp.
  EXPECT_EQ(file, yirl::composeLoaderCfg(in, "player", yirl::LineEnd::Lf));  // no name stored: "player"
  EXPECT_EQ(file.substr(0, 12), "name player\n");
  EXPECT_EQ(result.loadedPlayerCount, 2);
  EXPECT_EQ(yirl::LoadedPlayerCount, 2);
  EXPECT_EQ(yirl::loaderCfgFailureMessage(result), "");

  const std::pair<const char*, const char*> keys[] = {{"Handicap", "2"},
                                                      {"WeaponTravelSpeed", "3"},
                                                      {"WeaponRepeatSpeed", "2"},
                                                      {"Homing", "1"},
                                                      {"GrappleSpeed", "4"}};
  for (const auto& [key, value] : keys) EXPECT_EQ(stored("Internet Bot Options", key), value) << key;
  EXPECT_EQ(stored("Bot Options", "FragLimit"), "25");
  EXPECT_EQ(stored("Bot Options", "CaptureLimit"), "8");
  EXPECT_EQ(stored("Bot Options", "TimeLimit"), "30");
  // No selection is stored as -1, not left out.
  EXPECT_EQ(stored("Bot Options", "BotVelocity"), "-1");
  EXPECT_EQ(stored("Players", "Mode"), "1");
  // A list is stored as its length under "total" and its names under keys that count from 1, so
  // "2" is the second name.
  EXPECT_EQ(stored("PlayersDM", "total"), "2");
  EXPECT_EQ(stored("PlayersDM", "2"), "Zed");
}

// `total` alone gives the length of the stored list. The second commit writes 1 and "X", and the
// names under 2 and 3 are left over from the first.
TEST_F(BotOptionsCommit, aShorterListLeavesTheOldKeysAboveItsTotal) {
  LoaderInputs in;
  in.mode = yirl::kModeDeathMatch;
  in.deathmatch = {"A", "B", "C"};
  commit(in);
  in.deathmatch = {"X"};
  commit(in);
  EXPECT_EQ(stored("PlayersDM", "total"), "1");
  EXPECT_EQ(stored("PlayersDM", "1"), "X");
  EXPECT_EQ(stored("PlayersDM", "2"), "B");
  EXPECT_EQ(stored("PlayersDM", "3"), "C");
}

TEST_F(BotOptionsCommit, onlyTheCurrentModesContainersAreStored) {
  LoaderInputs in;
  in.mode = yirl::kModeCtf;
  in.red = {"R1"};
  in.blue = {"B1", "B2"};
  in.ctfTeamText = "NONE";
  // One red and two blue bots; the team the human chose adds nothing to the count.
  EXPECT_EQ(commit(in).loadedPlayerCount, 3);
  EXPECT_EQ(stored("PlayersCTF", "Choose Team"), "NONE");
  EXPECT_EQ(stored("PlayersCTFBLUE", "total"), "2");

  // DeathMatch after editing the CTF and team containers: only the deathmatch list changes.
  in.mode = yirl::kModeDeathMatch;
  in.red = {"Other"};
  in.ctfTeamText = "Red";
  in.teams[0] = {"T"};
  in.deathmatch = {"D"};
  commit(in);
  EXPECT_EQ(stored("PlayersCTFRED", "1"), "R1");
  EXPECT_EQ(stored("PlayersCTF", "Choose Team"), "NONE");
  EXPECT_EQ(stored("PlayersTEAM1", "total"), "<missing>");
  EXPECT_EQ(stored("PlayersDM", "1"), "D");

  // Random stores the mode and no container.
  in.mode = yirl::kModeRandom;
  in.randomBotCount = 0;
  in.deathmatch = {};
  EXPECT_EQ(commit(in).loadedPlayerCount, 0);
  EXPECT_EQ(stored("Players", "Mode"), "10");
  // Still the total of the DeathMatch commit: the list is empty by now, so storing it would have
  // given 0.
  EXPECT_EQ(stored("PlayersDM", "total"), "1");
}

TEST_F(BotOptionsCommit, teamPlayStoresTeamsHumanTeamNamesAndSkinsAfterTheirRules) {
  profile.WriteProfileString("Setup", "ClientName", "Me");
  LoaderInputs in;
  in.mode = yirl::kModeTeamPlay;
  in.teams = {{{"A", "B"}, {"C"}, {}, {"D"}}};
  in.teamNames = {"Alpha", "default", "", "Delta Force"};
  in.teamSkins = {"kw_red", "default", "kw_blue", "kw_green"};
  in.teamPlayTeamText = "team2";
  // 2 + 1 + 0 + 1 bots; the human on team2 is not counted.
  EXPECT_EQ(commit(in).loadedPlayerCount, 4);
  EXPECT_EQ(stored("PlayersTEAM", "Choose Team"), "team2");
  // A name that is empty or "default" becomes "team" and the team's number.
  const char* names[] = {"Alpha", "team2", "team3", "Delta Force"};
  // The third team chose kw_blue but has neither bots nor the human, so "default" is stored for
  // it.
  const char* skins[] = {"kw_red", "default", "default", "kw_green"};
  const char* totals[] = {"2", "1", "0", "1"};
  for (int k = 0; k < 4; ++k) {
    const std::string section = "PlayersTEAM" + std::to_string(k + 1);
    EXPECT_EQ(stored(section.c_str(), "Name"), names[k]) << section;
    EXPECT_EQ(stored(section.c_str(), "Skin"), skins[k]) << section;
    EXPECT_EQ(stored(section.c_str(), "total"), totals[k]) << section;
  }
  // The human's line takes its player name from ClientName in the profile.
  EXPECT_NE(dir.read("Quake2/yir/loader.cfg").find("\n\nsv team team2 Me\n"), std::string::npos);
}

TEST_F(BotOptionsCommit, aFileThatCannotBeWrittenIsToldKeepsTheOldFileAndStoresTheRest) {
  namespace fs = std::filesystem;
  // `arrange` breaks the place of loader.cfg after an old file was put there, and `reason` is text
  // the message must contain. An empty `reason` is found in any message, so the folder case checks
  // only that the path is named.
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* reason;
  } cases[] = {
      {"missing yir folder", [&] { fs::remove_all(dir.file("Quake2/yir")); }, "holds no yir folder"},
      {"folder in its place",
       [&] {
         fs::remove(dir.file("Quake2/yir/loader.cfg"));
         // The folder has a child because an empty one could simply be removed or replaced.
         fs::create_directories(dir.file("Quake2/yir/loader.cfg/x"));
       },
       ""},
      {"full disk", [] {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from a whole game folder, as the one before may have left a folder in the
    // file's place or no yir folder at all.
    fs::remove_all(dir.file("Quake2"));
    dir.write("Quake2/yir/loader.cfg", "old bytes\n");
    c.arrange();
    LoaderInputs in;
    in.mode = yirl::kModeDeathMatch;
    in.deathmatch = {"Survivor"};
    in.globalSkillText = std::string(20000, '1');  // loader.cfg only: the profile stays small
    const bool fullDisk = std::string(c.what) == "full disk";
    yirl::BotOptionsCommitResult result;
    if (fullDisk) {
      // Lives only in this block, so that the checks below run without the fault. The skill text
      // of 20000 characters is well beyond the 8000 given here.
      const FullDiskOrHeldFile fault(dir.file("Quake2/yir/loader.cfg"), 8000);
      result = commit(in);
    } else {
      result = commit(in);
    }
    EXPECT_FALSE(result.loaderCfgWritten);
    const std::string message = yirl::loaderCfgFailureMessage(result);
    EXPECT_NE(message.find(dir.file("Quake2/yir/loader.cfg")), std::string::npos) << message;
    EXPECT_NE(message.find(fullDisk ? FullDiskOrHeldFile::reason() : c.reason), std::string::npos) << message;
    // Only the full disk case still has a regular file here: the first case removed its folder and
    // the second put a folder in its place.
    if (fs::is_regular_file(dir.file("Quake2/yir/loader.cfg"))) {
      EXPECT_EQ(dir.read("Quake2/yir/loader.cfg"), "old bytes\n");
    }
    EXPECT_EQ(result.loadedPlayerCount, 1);
    EXPECT_EQ(stored("PlayersDM", "1"), "Survivor");
    EXPECT_EQ(stored("Players", "Mode"), "1");
    // Clears the name, so that the next case finds "Survivor" only if its own commit stored it.
    profile.WriteProfileString("PlayersDM", "1", "");
  }
}

TEST_F(BotOptionsCommit, aReadOnlyGameFolderIsToldAndTheProfileStepsStillRun) {
  dir.write("Quake2/yir/loader.cfg", "old bytes\n");
  // The profile and its lock file must stay writable during the protected run, which is expected
  // to store the mode.
  for (const char* file : {"config/yirl.ini", "config/yirl.ini.lock"}) letEveryoneWrite(dir.file(file));
  // The outcome comes back as a number, with one code for each check that can fail; the message at
  // the end spells them out.
  const int code = runWithFolderWriteProtected(dir.file("Quake2/yir"), [&] {
    yirl::Profile own(dir.file("config/yirl.ini"));
    LoaderInputs in;
    in.mode = yirl::kModeCtf;
    const auto result = yirl::commitBotOptions(own, in);
    if (result.loaderCfgWritten) return 3;
    if (yirl::loaderCfgFailureMessage(result).find(folderWriteProtectionReason()) == std::string::npos) return 4;
    return own.GetProfileInt("Players", "Mode", 0) == 2 ? 0 : 5;
  });
  EXPECT_EQ(code, 0) << "3: written, 4: reason not told, 5: profile steps skipped";
  EXPECT_EQ(dir.read("Quake2/yir/loader.cfg"), "old bytes\n");
}

// Removing a bot next to a name with a lone CR: the commit stores and writes
// the one-line names, so the removal sticks and nothing reaches loader.cfg
// as a line of its own.
TEST_F(BotOptionsCommit, aRemovalNextToANameWithACarriageReturnIsKept) {
  // Written directly, so that the name gets a bare CR inside its value. This replaces the file
  // SetUp made, hence Q2PATH again.
  dir.write("config/yirl.ini",
            "[Setup]\nQ2PATH=" + dir.file("Quake2") + "\n[PlayersDM]\ntotal=3\n1=Ranger\n2=Vi\rxen\n3=Grunt\n");
  LoaderInputs in;
  in.mode = yirl::kModeDeathMatch;
  in.deathmatch = {"Vi\rxen", "Grunt"};  // Ranger removed, as the dialog leaves it
  commit(in);
  EXPECT_EQ(stored("PlayersDM", "total"), "2");
  // The CR is dropped and the letters around it join. The names also move up: "Vixen" was the
  // second entry and is now the first.
  EXPECT_EQ(stored("PlayersDM", "1"), "Vixen");
  EXPECT_EQ(stored("PlayersDM", "2"), "Grunt");
  const std::string loader = dir.read("Quake2/yir/loader.cfg");
  EXPECT_NE(loader.find("\nsv bload Vixen Grunt\n"), std::string::npos) << loader;
  EXPECT_EQ(loader.find('\r'), std::string::npos);
}
