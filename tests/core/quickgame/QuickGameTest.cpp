/*
 * Follows a quick game from the maps and bots on offer, over the warnings and the remembered
 * choice, to the commit that writes the settings. quickGameMaps merges the map list with the files
 * found, and chooseQuickGameBots draws names from the roster for a QuickGameChoice. The warnings
 * tell what would not work with a map, a player count or a roster. The choice and the commit go
 * through a Profile on an ini file in a temporary folder, so these tests use real files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>

#include "bots/BotOptionsFields.h"
#include "maps/MapList.h"
#include "quickgame/QuickGameBots.h"
#include "quickgame/QuickGameChoice.h"
#include "quickgame/QuickGameCommit.h"
#include "quickgame/QuickGameMaps.h"
#include "quickgame/QuickGameWarnings.h"
#include "support/TempDir.h"
#include "teams/BotStrength.h"

using namespace yirl;

namespace {

MapFile found(const std::string& name, bool ctf) { return {{name, ctf}, "/q2/baseq2/pak0.pak", 12, 4096}; }

// One skill fills the four skill places, so the average that the range goes by is that same
// number.
BotRecord bot(const std::string& name, int skill) { return {name, "male", "grunt", skill, skill, skill, skill, 5}; }

// Keeps the order of the maps, so the comparisons below check the order as well as which maps suit
// the mode.
std::vector<std::string> namesOf(const std::vector<QuickGameMap>& maps, int mode) {
  std::vector<std::string> names;
  for (const QuickGameMap& map : maps)
    if (suitsMode(map, mode)) names.push_back(map.name);
  return names;
}

}  // namespace

TEST(QuickGameMaps, BuiltInThenTheUsersThenTheFoundEachOnceWithItsKind) {
  std::vector<std::string> entries = builtInMapEntries();
  entries.push_back("(D_M) fragland");
  entries.push_back("(D_M) flagged");  // a CTF map the user called a deathmatch map
  // The found q2dm1 meets the list's Q2DM1 and is merged under the list's spelling. For flagged,
  // the list and the file disagree on the kind: the list decides where it is offered, and
  // listKindDiffers notes the difference.
  const auto maps = quickGameMaps(entries, {found("q2dm1", false), found("Q2CTF1", true), found("fragland", false),
                                            found("flagged", true), found("castle", true), found("arena", false)});
  EXPECT_EQ(namesOf(maps, kModeDeathMatch),
            (std::vector<std::string>{"Q2DM1", "Q2DM2", "Q2DM3", "Q2DM4", "Q2DM5", "Q2DM6", "Q2DM7", "Q2DM8",
                                      "fragland", "flagged", "arena"}));
  EXPECT_EQ(namesOf(maps, kModeTeamPlay), namesOf(maps, kModeDeathMatch));
  EXPECT_EQ(namesOf(maps, kModeCtf),
            (std::vector<std::string>{"Q2CTF1", "Q2CTF2", "Q2CTF3", "Q2CTF4", "Q2CTF5", "castle"}));
  const auto byName = [&](const std::string& name) {
    return *std::find_if(maps.begin(), maps.end(), [&](const QuickGameMap& m) { return m.name == name; });
  };
  EXPECT_TRUE(byName("Q2DM1").file) << "installed, found in another letter case";
  EXPECT_FALSE(byName("Q2DM2").file) << "built in, not installed";
  EXPECT_TRUE(byName("flagged").listKindDiffers);
  EXPECT_FALSE(byName("fragland").listKindDiffers);
  EXPECT_EQ(quickGameMapEntry(byName("Q2CTF1")), "(CTF) Q2CTF1");
  // The entry is written in capitals, although the map's own name stays fragland.
  EXPECT_EQ(quickGameMapEntry(byName("fragland")), "(D_M) FRAGLAND");
  EXPECT_EQ(quickGameMapEntry(byName("castle")), "(CTF) CASTLE");
  EXPECT_TRUE(byName("castle").listEntry.empty()) << "not in the list yet: Start adds it";
}

TEST(QuickGameBots, TheSkillRangeTakesBotsByTheirAverageSkill) {
  const std::vector<BotRecord> roster = {bot("Weak", 1),
                                         bot("Middling", 3),
                                         bot("middling", 3),
                                         {"Mixed", "male", "grunt", 1, 5, 2, 4, 1},
                                         bot("Strong", 5)};
  // Both ends of the range are included, and the first spelling of a repeated name is the one
  // returned.
  EXPECT_EQ(botsInSkillRange(roster, 2, 3), (std::vector<std::string>{"Middling", "Mixed"}))
      << "a name listed twice counts once; 1+5+2+4 is an average of 3";
  EXPECT_EQ(botsInSkillRange(roster, 0, 1), (std::vector<std::string>{"Weak"})) << "skill 0 counts as 1";
  EXPECT_EQ(botsInSkillRange(roster, 5, 5), (std::vector<std::string>{"Strong"}));
  EXPECT_EQ(botsInSkillRange(roster, 0, 0), botsInSkillRange(roster, 1, 1));
}

TEST(QuickGameBots, TeamsOfTheAskedSizeFromTheRangeBalancedByStrength) {
  std::vector<BotRecord> roster;
  // Skills run from 1 to 5 twice, so Bot4 and Bot9 have 5. A range of 1 to 4 therefore leaves
  // eight candidates for the six places.
  for (int i = 0; i < 10; ++i) roster.push_back(bot("Bot" + std::to_string(i), 1 + i % 5));
  roster.push_back(bot("TooStrong", 5));
  std::mt19937 random(7);
  for (int mode : {kModeCtf, kModeTeamPlay}) {
    SCOPED_TRACE(mode);
    QuickGameChoice choice;
    choice.mode = mode;
    choice.bots = 3;
    choice.skillFrom = 1;
    choice.skillTo = 4;
    // The last team is the player's and matches teams[1] below. In these modes bots counts per
    // side, so 3 makes 6 wanted.
    choice.team = quickGameTeams(mode).back();
    const QuickGameBots chosen = chooseQuickGameBots(roster, choice, random);
    EXPECT_EQ(chosen.wanted, 6);
    EXPECT_EQ(chosen.missing, 0);
    const std::vector<Container> teams = quickGameContainers(mode);
    const auto& mine = chosen.containers.names(teams[1]);
    const auto& theirs = chosen.containers.names(teams[0]);
    EXPECT_EQ(mine.size(), 3u) << "the player's team has the bots asked for too";
    EXPECT_EQ(theirs.size(), 3u);
    std::set<std::string> all(mine.begin(), mine.end());
    all.insert(theirs.begin(), theirs.end());
    EXPECT_EQ(all.size(), 6u) << "each bot once";
    EXPECT_FALSE(all.count("TooStrong"));
  }
  // In deathmatch there are no sides, so bots is the whole number: 5 asked, 3 of skill 5 in the
  // roster, 2 missing.
  QuickGameChoice few;
  few.mode = kModeDeathMatch;
  few.bots = 5;
  few.skillFrom = few.skillTo = 5;
  const QuickGameBots chosen = chooseQuickGameBots(roster, few, random);
  EXPECT_EQ(chosen.containers.names(Container::DeathMatch).size(), 3u) << "Bot4, Bot9 and TooStrong";
  EXPECT_EQ(chosen.missing, 2);
  EXPECT_EQ(missingBotsWarning(chosen.missing, 5, 5), "The roster lacks 2 bots of skill 5 to 5.");
}

TEST(QuickGameWarnings, EachWarningWithTheCaseThatTriggersIt) {
  BotOptionsFields fields;
  // The fields hold positions in a list of limits, not the limits themselves: position 31 is 128,
  // while position 4 happens to be 4.
  fields.MaxClients = 4;  // the first opening's defaults
  fields.MaxBots = 12;
  const auto six = playerLimitWarning(fields, {6, true});
  ASSERT_TRUE(six);
  EXPECT_EQ(six->text, "6 bots and you make 7 players, but \"Max Number of Clients\" is 4: not everyone can join.");
  EXPECT_EQ(limitAtPosition(withRaisedLimits(fields, *six).MaxClients), 7);
  EXPECT_EQ(withRaisedLimits(fields, *six).MaxBots, 12);
  EXPECT_FALSE(playerLimitWarning(fields, {3, true})) << "four players fit";
  EXPECT_FALSE(playerLimitWarning(fields, {4, false})) << "a dedicated server's player does not join";

  BotOptionsFields fewBots = fields;
  fewBots.MaxClients = 31;  // 128
  fewBots.MaxBots = 4;
  const auto bots = playerLimitWarning(fewBots, {40, true});
  ASSERT_TRUE(bots);
  EXPECT_EQ(bots->text, "40 bots and you make 41 players, but max_bots is 4: not everyone can join.");
  // The raised limit is an entry of that list, here 64 for 41 players.
  EXPECT_EQ(limitAtPosition(withRaisedLimits(fewBots, *bots).MaxBots), 64);
  BotOptionsFields noLimit = fields;
  noLimit.MaxClients = -1;  // nothing chosen: no maxclients on the command line
  EXPECT_FALSE(playerLimitWarning(noLimit, {6, true}));

  // Q2DM2 is listed without a found file, which brings the third warning; the order of the entries
  // gives the indexes.
  const auto maps =
      quickGameMaps({"(CTF) Q2CTF1", "(D_M) Q2DM1", "(D_M) Q2DM2"}, {found("Q2CTF1", true), found("q2dm1", false)});
  EXPECT_EQ(mapWarning(maps[0], kModeTeamPlay), "Q2CTF1 is a CTF map, made for CTF rather than TeamPlay.");
  EXPECT_EQ(mapWarning(maps[1], kModeCtf), "Q2DM1 has no team bases or flags: CTF cannot be played there.");
  EXPECT_EQ(mapWarning(maps[2], kModeDeathMatch),
            "Q2DM2 is not installed in the Quake II folder: the game cannot load it.");
  EXPECT_EQ(mapWarning(maps[0], kModeCtf), "");
  EXPECT_EQ(mapWarning(maps[1], kModeDeathMatch), "");
}

TEST(QuickGameChoice, RemembersTheLastChoiceAndHoldsHandEditedValuesInRange) {
  TempDir dir;
  Profile profile(dir.file("yirl.ini"));
  EXPECT_EQ(loadQuickGameChoice(profile), QuickGameChoice{}) << "CTF on Q2CTF1, 3 bots a side";
  const QuickGameChoice chosen{kModeTeamPlay, "fragland", 2, 1, 3, "team2"};
  ASSERT_TRUE(storeQuickGameChoice(profile, chosen));
  EXPECT_EQ(loadQuickGameChoice(profile), chosen);

  // The same Profile sees the new text, so loading reads the file anew. Values out of range are
  // brought back one by one: mode 7 becomes CTF, 999 bots the maximum, negative skills 0, and BLUE
  // the spelling the mode uses.
  dir.write("yirl.ini", "[Quick Game]\nMode=7\nBots=999\nSkillFrom=-3\nSkillTo=-9\nTeam=BLUE\n");
  const QuickGameChoice edited = loadQuickGameChoice(profile);
  EXPECT_EQ(edited.mode, kModeCtf);
  EXPECT_EQ(edited.bots, kQuickGameMostBots);
  EXPECT_EQ(edited.skillFrom, 0);
  EXPECT_EQ(edited.skillTo, 0);
  EXPECT_EQ(edited.team, "Blue");
  dir.write("yirl.ini", "[Quick Game]\nMode=5\nTeam=Blue\n");
  EXPECT_EQ(loadQuickGameChoice(profile).team, "team1") << "a team of another mode";
}

TEST(QuickGameCommit, AMapTheListRefusesStoresNothing) {
  TempDir dir;
  Profile profile(dir.file("yirl.ini"));
  profile.WriteProfileString("Setup", "Q2PATH", dir.file("q2"));
  // The folder is there, so a missing loader.cfg comes from the refusal and not from a path that
  // does not exist.
  std::filesystem::create_directories(dir.file("q2/yir"));
  QuickGameMap map{"-exec", false, found("-exec", false), "", false};  // the engine would read it as a command
  const QuickGameChoice choice;
  // The callback agrees to whatever it is handed, so the refusal is not its doing.
  const QuickGameCommit commit = commitQuickGame(profile, choice, map, quickGameInputs(profile, choice, {}),
                                                 [](const std::string&) { return true; });
  EXPECT_FALSE(commit.ok);
  EXPECT_FALSE(commit.message.empty());
  EXPECT_FALSE(std::filesystem::exists(dir.file("q2/yir/loader.cfg")));
  // The third argument is the fallback for a key that is not there, so getting it back shows that
  // no mode was stored.
  EXPECT_EQ(profile.GetProfileString("Players", "Mode", "none"), "none");
}
