/*
 * Checks how the player lists and team settings are read back from a profile. loadContainer reads
 * one section, where "total" says how many entries to take and the keys "1", "2" and so on hold
 * the names; loadStoredPlayers gives all containers together with the mode and the team texts,
 * names and skins. Each test stores its values first, through the profile or straight into the
 * file, and then loads and compares. Names are not checked against each other, but a damaged total
 * or mode has a defined result.
 */
#include <gtest/gtest.h>

#include "bots/StoredPlayers.h"
#include "settings/ProfileBatch.h"
#include "support/TempDir.h"

using yirl::Container;
using Names = std::vector<std::string>;

class StoredPlayers : public ::testing::Test {
 protected:
  TempDir dir;
  // Takes its path from dir, so it has to be declared after it. Each test gets its own fixture
  // object and so begins with nothing stored.
  yirl::Profile profile{dir.file("yirl.ini")};
};

TEST_F(StoredPlayers, nothingStoredGivesDeathMatchEmptyContainersAndDefaultTeams) {
  const yirl::StoredPlayers stored = yirl::loadStoredPlayers(profile);
  EXPECT_EQ(stored.mode, yirl::kModeDeathMatch);
  for (int i = 0; i < yirl::kContainerCount; ++i) EXPECT_TRUE(stored.containers.names(Container(i)).empty()) << i;
  EXPECT_EQ(stored.ctfTeamText, "");
  EXPECT_EQ(stored.teamPlayTeamText, "");
  EXPECT_EQ(stored.teamNames, (std::array<std::string, 4>{"default", "default", "default", "default"}));
  EXPECT_EQ(stored.teamSkins, stored.teamNames);
}

TEST_F(StoredPlayers, everyContainerComesFromItsOwnSectionAsStored) {
  const std::pair<const char*, Container> sections[] = {
      {"PlayersDM", Container::DeathMatch}, {"PlayersCTFRED", Container::Red},  {"PlayersCTFBLUE", Container::Blue},
      {"PlayersTEAM1", Container::Team1},   {"PlayersTEAM2", Container::Team2}, {"PlayersTEAM3", Container::Team3},
      {"PlayersTEAM4", Container::Team4}};
  for (const auto& [section, container] : sections) {
    profile.WriteProfileInt(section, "total", 2);
    // The section's own name serves as its first bot, so a container filled from the wrong section
    // shows up at once.
    profile.WriteProfileString(section, "1", section);
    profile.WriteProfileString(section, "2", "ranger");
  }
  // Duplicates come back as stored: the load checks no rule.
  profile.WriteProfileString("PlayersCTFBLUE", "2", "PlayersCTFRED");
  const yirl::StoredPlayers stored = yirl::loadStoredPlayers(profile);
  for (const auto& [section, container] : sections) {
    // Blue's second entry was overwritten after the loop with a name that Red holds too.
    const std::string second = container == Container::Blue ? "PlayersCTFRED" : "ranger";
    EXPECT_EQ(stored.containers.names(container), (Names{section, second})) << section;
  }
}

TEST_F(StoredPlayers, aTotalBeyondTheStoredKeysGivesEmptyNamesAndKeysAboveItAreNotRead) {
  // The total asks for five entries but just keys 1 and 3 have a value, so positions 2, 4 and 5
  // come back empty instead of being closed up.
  profile.WriteProfileInt("PlayersDM", "total", 5);
  profile.WriteProfileString("PlayersDM", "1", "Ranger");
  profile.WriteProfileString("PlayersDM", "3", "Vixen");
  // The commit never writes such keys: they name no position.
  profile.WriteProfileString("PlayersDM", "03", "Grunt");
  // A key counts when it is exactly the number's text: "1x" must not replace Ranger and "2x" must
  // not fill the gap at position 2.
  profile.WriteProfileString("PlayersDM", "1x", "Grunt");
  profile.WriteProfileString("PlayersDM", "2x", "Grunt");
  profile.WriteProfileString("PlayersDM", "6", "Major");
  EXPECT_EQ(yirl::loadContainer(profile, "PlayersDM"), (Names{"Ranger", "", "Vixen", "", ""}));
}

TEST_F(StoredPlayers, aContainerLoadsEveryStoredEntryHoweverMany) {
  const int count = 1500;
  {
    // The inner block ends the batch's life before the load reads the profile.
    yirl::ProfileBatch batch(profile);
    for (int position = 1; position <= count; ++position)
      profile.WriteProfileString("PlayersTEAM2", std::to_string(position), "Bot" + std::to_string(position));
    profile.WriteProfileInt("PlayersTEAM2", "total", count);
  }
  const Names names = yirl::loadContainer(profile, "PlayersTEAM2");
  // names[511] below needs the full size, so a short list ends the test here.
  ASSERT_EQ(names.size(), std::size_t(count));
  EXPECT_EQ(names.front(), "Bot1");
  EXPECT_EQ(names[511], "Bot512");
  EXPECT_EQ(names.back(), "Bot1500");
}

// A damaged total takes no more entries than the section holds keys, so a
// total of two thousand million costs what the file costs.
TEST_F(StoredPlayers, aDamagedTotalCostsNoMoreThanTheKeysPresent) {
  for (int position : {1, 2, 600, 2000000000}) profile.WriteProfileString("PlayersDM", std::to_string(position), "B");
  // The section holds five keys, the four positions and "total" itself, so both oversized totals
  // give 5 entries. Negative totals and text give none, and 3 lies under the limit and stands.
  const std::pair<std::string, std::size_t> cases[] = {{"2147483647", 5},  {"99999999999", 5}, {"-3", 0},
                                                       {"-2147483648", 0}, {"abc", 0},         {"3", 3}};
  for (const auto& [total, size] : cases) {
    profile.WriteProfileString("PlayersDM", "total", total);
    const Names names = yirl::loadContainer(profile, "PlayersDM");
    // The sizes in the table are 0 or at least 3, so once this holds the three reads below stay
    // within the list.
    ASSERT_EQ(names.size(), size) << total;
    if (size) {
      // Key 3 is not stored, so the third name is empty and the sum is "B" + "B" + "".
      EXPECT_EQ(names[0] + names[1] + names[2], "BB") << total;
    }
  }
}

TEST_F(StoredPlayers, aStoredNumberThatNamesNoModeOpensInRandom) {
  // Just 1, 2, 5 and 10 keep their value; other numbers, and text, become 10. A missing key is
  // another matter: it gives DeathMatch, as the first test checks.
  const std::pair<const char*, int> cases[] = {{"1", 1},  {"2", 2},  {"5", 5},   {"10", 10}, {"0", 10},
                                               {"3", 10}, {"7", 10}, {"-1", 10}, {"x", 10}};
  for (const auto& [stored, mode] : cases) {
    profile.WriteProfileString("Players", "Mode", stored);
    EXPECT_EQ(yirl::loadStoredPlayers(profile).mode, mode) << stored;
  }
}

TEST_F(StoredPlayers, teamNamesSkinsAndHumanTeamsAsStoredAnEmptySkinReadingDefault) {
  profile.WriteProfileString("PlayersCTF", "Choose Team", "red");
  profile.WriteProfileString("PlayersTEAM", "Choose Team", "team3");
  profile.WriteProfileString("PlayersTEAM1", "Name", "Alpha Squad");
  profile.WriteProfileString("PlayersTEAM2", "Name", "");
  profile.WriteProfileString("PlayersTEAM1", "Skin", "kw_orange");
  profile.WriteProfileString("PlayersTEAM2", "Skin", "");
  const yirl::StoredPlayers stored = yirl::loadStoredPlayers(profile);
  // The stored spelling is kept, with no matching against a list of teams.
  EXPECT_EQ(stored.ctfTeamText, "red");
  EXPECT_EQ(stored.teamPlayTeamText, "team3");
  // An empty stored name stays empty, while an empty skin becomes "default". Teams 3 and 4 have no
  // keys and take the default for both.
  EXPECT_EQ(stored.teamNames, (std::array<std::string, 4>{"Alpha Squad", "", "default", "default"}));
  EXPECT_EQ(stored.teamSkins, (std::array<std::string, 4>{"kw_orange", "default", "default", "default"}));
}

// A hand-edited name holding a lone CR could never be stored again: it
// comes back without it, as the dialog, the profile and loader.cfg take it.
TEST_F(StoredPlayers, controlCharactersOfStoredNamesAreDroppedWhenRead) {
  // Written straight to the file, after the profile object was built, so the load has to pick the
  // values up from disk.
  dir.write("yirl.ini",
            "[PlayersDM]\ntotal=3\n1=Ranger\n2=Vi\rxen\n3=Grunt\n"
            "[PlayersTEAM2]\nName=Blue\rsv bnum 20\nSkin=kw_blue\t\n");
  const yirl::StoredPlayers stored = yirl::loadStoredPlayers(profile);
  EXPECT_EQ(stored.containers.names(Container::DeathMatch), (Names{"Ranger", "Vixen", "Grunt"}));
  // The text on both sides of the CR is joined, so what follows it remains part of the same name.
  EXPECT_EQ(stored.teamNames[1], "Bluesv bnum 20");
  EXPECT_EQ(stored.teamSkins[1], "kw_blue");
}
