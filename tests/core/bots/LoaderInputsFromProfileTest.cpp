/*
 * Checks how values stored in a profile come back as loader inputs, one setting at a time. A test
 * passes expectEach a table of stored strings; for each row it writes the string, builds
 * LoaderInputs from the profile afresh and compares one field, which a lambda picks and turns into
 * text. The profile is not reset between tables, so the last value of one table is still stored
 * while the next one runs.
 */
#include "bots/LoaderInputsFromProfile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/TempDir.h"

using yirl::LoaderInputs;

namespace {

// The expected value is text even for number fields, so that one row type serves both the string
// and the integer settings.
struct Case {
  const char* section;
  const char* key;
  std::string stored;
  std::string expected;
};

// Each stored position or text of a fixed list, as the opened dialog would
// show it: every entry, the last ones included, and one past the end.
void expectEach(yirl::Profile& profile, const char* what, const std::vector<Case>& cases,
                const std::function<std::string(const LoaderInputs&)>& shown) {
  for (const Case& c : cases) {
    profile.WriteProfileString(c.section, c.key, c.stored);
    // EXPECT lets the remaining rows run after a mismatch, and the message names the list and the
    // stored value that failed.
    EXPECT_EQ(shown(yirl::loaderInputsFromProfile(profile)), c.expected) << what << " stored as " << c.stored;
  }
}

// Makes entries + 2 rows, from one before the list to one past it. With entries = 4 the stored
// values are -1, 0, 1, 2, 3, 4 and the expected ones -1, 0, 1, 2, 3, -1.
std::vector<Case> positions(const char* section, const char* key, int entries) {
  std::vector<Case> cases;
  for (int position = -1; position <= entries; ++position)
    cases.push_back({section, key, std::to_string(position), std::to_string(position < entries ? position : -1)});
  return cases;
}

}  // namespace

class LoaderInputsFromProfile : public ::testing::Test {
 protected:
  TempDir dir;
  // Must stay below dir: members are built in order of declaration, and the path comes from dir.
  yirl::Profile profile{dir.file("yirl.ini")};
};

TEST_F(LoaderInputsFromProfile, everyEntryOfTheFixedListsReadsAsTheDialogShowsIt) {
  // The stored number is a position, the expected value the text at that position. Position 3
  // shows "-1", yet a stored "-1" is no position and gives an empty text.
  expectEach(profile, "global skill",
             {{"Bot Options", "Skill", "0", "0"},
              {"Bot Options", "Skill", "1", "1"},
              {"Bot Options", "Skill", "2", "2"},
              {"Bot Options", "Skill", "3", "-1"},
              {"Bot Options", "Skill", "4", "-2"},
              {"Bot Options", "Skill", "5", ""},
              {"Bot Options", "Skill", "-1", ""}},
             [](const LoaderInputs& in) { return in.globalSkillText; });
  expectEach(profile, "velocity", positions("Bot Options", "BotVelocity", 4),
             [](const LoaderInputs& in) { return std::to_string(in.velocityIndex); });
  expectEach(profile, "bot style", positions("Bot Options", "Bot_Style", 3),
             [](const LoaderInputs& in) { return std::to_string(in.botStyleIndex); });
  expectEach(profile, "spawn count", positions("Bot Options", "BotNum", 21),
             [](const LoaderInputs& in) { return std::to_string(in.randomBotCount); });
  expectEach(profile, "client limit", positions("Bot Options", "MaxClients", 32),
             [](const LoaderInputs& in) { return std::to_string(in.fields.MaxClients); });
  expectEach(profile, "bot limit", positions("Bot Options", "MaxBots", 32),
             [](const LoaderInputs& in) { return std::to_string(in.fields.MaxBots); });
  // Known teams match in any letter case and come back in the list's spelling; an unknown one
  // gives an empty text.
  expectEach(profile, "CTF team",
             {{"PlayersCTF", "Choose Team", "Blue", "Blue"},
              {"PlayersCTF", "Choose Team", "red", "Red"},
              {"PlayersCTF", "Choose Team", "none", "NONE"},
              {"PlayersCTF", "Choose Team", "Green", ""},
              {"PlayersCTF", "Choose Team", "", ""}},
             [](const LoaderInputs& in) { return in.ctfTeamText; });
  expectEach(profile, "TeamPlay team",
             {{"PlayersTEAM", "Choose Team", "team1", "team1"},
              {"PlayersTEAM", "Choose Team", "Team2", "team2"},
              {"PlayersTEAM", "Choose Team", "team3", "team3"},
              {"PlayersTEAM", "Choose Team", "TEAM4", "team4"},
              {"PlayersTEAM", "Choose Team", "NONE", "NONE"},
              {"PlayersTEAM", "Choose Team", "team5", ""}},
             [](const LoaderInputs& in) { return in.teamPlayTeamText; });
  // What the dialog shows is what its OK stores: a number that names no
  // mode opens in Random.
  expectEach(profile, "mode",
             {{"Players", "Mode", "2", "2"}, {"Players", "Mode", "7", "10"}, {"Players", "Mode", "10", "10"}},
             [](const LoaderInputs& in) { return std::to_string(in.mode); });
  std::vector<Case> skins;
  for (const char* skin :
       {"default", "kw_aqua", "kw_black", "kw_blue", "kw_green", "kw_pink", "kw_red", "kw_white", "kw_yellow"})
    skins.push_back({"PlayersTEAM3", "Skin", skin, skin});
  skins.push_back({"PlayersTEAM3", "Skin", "KW_Yellow", "kw_yellow"});
  // The skin lists are editable: a skin of the user's own is shown and kept.
  skins.push_back({"PlayersTEAM3", "Skin", "kw_orange", "kw_orange"});
  skins.push_back({"PlayersTEAM3", "Skin", "", "default"});
  // teamSkins counts from 0, so index 2 belongs to section PlayersTEAM3.
  expectEach(profile, "team 3 skin", skins, [](const LoaderInputs& in) { return in.teamSkins[2]; });
}
