// What loading a setup hands to loader.cfg must be what the bot options
// show when they open on the same settings: opened here for real.
#include <string>
#include <utility>
#include <vector>

#include "bots/LoaderInputsFromProfile.h"
#include "ui/bots/BotOptionsFixture.h"

namespace {

using Keys = std::vector<std::pair<std::string, std::pair<std::string, std::string>>>;  // section, key, value

// One round of the test. The keys are written in list order, so when a key is listed twice the
// later value stands. The text in `what` names the round in failure output.
struct Case {
  const char* what;
  Keys keys;
};

}  // namespace

// Compares two independent readings of one profile: `loaderInputsFromProfile` works on the stored
// keys alone, while `snapshot()` reports what the opened dialog holds. The stored values are
// awkward on purpose. The red team has a total of 3 but only keys 1 and 3, Grunt is not in the
// roster written here, and some skins and names are empty.
TEST_F(BotOptionsFixture, LoaderInputsFromTheProfileAreWhatTheOpenedBotOptionsShow) {
  writeRoster({"Ranger", "Vixen"});
  const std::vector<Case> cases = {
      {"nothing stored", {}},
      {"values outside their ranges and lists",
       {{"Internet Bot Options", {"GrappleSpeed", "0"}},
        {"Internet Bot Options", {"Handicap", "9"}},
        {"Internet Bot Options", {"WeaponTravelSpeed", "-4"}},
        {"Bot Options", {"FragLimit", "65736"}},  // the low 16 bits: 200
        {"Bot Options", {"TimeLimit", "999"}},
        {"Bot Options", {"BotVelocity", "4"}},
        {"Bot Options", {"Bot_Style", "3"}},
        {"Bot Options", {"MaxBots", "40"}},
        {"Bot Options", {"MaxClients", "31"}},
        {"Bot Options", {"Skill", "3"}},
        {"Bot Options", {"BotNum", "21"}},
        {"Bot Options", {"Cheats", "5"}},
        {"Internet Bot Options", {"PingProp", "1"}},
        {"Players", {"Mode", "7"}}}},
      {"CTF with teams and texts in other letters",
       {{"Players", {"Mode", "2"}},
        {"PlayersCTFRED", {"total", "3"}},
        {"PlayersCTFRED", {"1", "Ranger"}},
        {"PlayersCTFRED", {"3", "Vixen"}},
        {"PlayersCTFBLUE", {"total", "1"}},
        {"PlayersCTFBLUE", {"1", "Grunt"}},
        {"PlayersCTF", {"Choose Team", "red"}},
        {"Internet Bot Options", {"HandicapEnable", "1"}},
        {"Internet Bot Options", {"PingProp", "1"}}}},
      {"TeamPlay names and skins",
       {{"Players", {"Mode", "5"}},
        {"PlayersTEAM1", {"total", "1"}},
        {"PlayersTEAM1", {"1", "Ranger"}},
        {"PlayersTEAM1", {"Name", "Alpha"}},
        {"PlayersTEAM1", {"Skin", "KW_RED"}},
        {"PlayersTEAM2", {"Skin", "mine"}},
        {"PlayersTEAM3", {"Skin", ""}},
        {"PlayersTEAM3", {"Name", ""}},
        {"PlayersTEAM", {"Choose Team", "TEAM3"}},
        {"Bot Options", {"Skill", "4"}},
        {"Players", {"Mode", "5"}}}},
      {"Random", {{"Players", {"Mode", "10"}}, {"Bot Options", {"BotNum", "20"}}}},
  };
  for (const Case& c : cases) {
    // The rounds share one profile, so the sections are emptied first; otherwise the CTF bots of
    // one round would still be stored in the TeamPlay round. A case that uses a new section needs
    // that section in this list too.
    for (const char* section : {"Bot Options", "Internet Bot Options", "Players", "PlayersCTFRED", "PlayersCTFBLUE",
                                "PlayersCTF", "PlayersTEAM", "PlayersTEAM1", "PlayersTEAM2", "PlayersTEAM3"})
      profile.ReplaceProfileSection(section, {});
    for (const auto& [section, kv] : c.keys) profile.WriteProfileString(section, kv.first, kv.second);
    // Computed before the dialog opens, so that nothing the dialog might store can influence the
    // expected side.
    const yirl::LoaderInputs expected = yirl::loaderInputsFromProfile(profile);
    withBotOptions([&] {
      const yirl::LoaderInputs shown = dialog->snapshot();
      // The single members are compared first so that a failure shows which one differs. The whole
      // comparison at the end also covers what `operator==` looks at beyond them.
      EXPECT_EQ(shown.fields, expected.fields) << c.what;
      EXPECT_EQ(shown.mode, expected.mode) << c.what;
      EXPECT_EQ(shown.ctfTeamText, expected.ctfTeamText) << c.what;
      EXPECT_EQ(shown.teamPlayTeamText, expected.teamPlayTeamText) << c.what;
      EXPECT_EQ(shown.teamSkins, expected.teamSkins) << c.what;
      EXPECT_TRUE(shown == expected) << c.what;
    });
  }
}
