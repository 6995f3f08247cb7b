/*
 * Checks the text composed for loader.cfg: optional internet play lines, then the option lines in
 * a fixed order, then a block that depends on the game mode. Most tests start from quietInputs(),
 * whose text is exactly kQuietOptionLines, and change a few inputs, so that a difference can be
 * traced to them. The mode tests look only at the part block() cuts off after the option lines.
 * Beside the text, the player count and the team names and skins derived from the same inputs are
 * checked. No files are written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "bots/LoaderCfg.h"

using yirl::LoaderInputs;

namespace {

// Every check box off, every list on its first entry, Random mode with no bots.
LoaderInputs quietInputs() {
  LoaderInputs in;
  in.velocityIndex = 0;
  // The skill is kept as text and goes into the bot_skill line as it stands, unlike the lists that
  // are kept as an index.
  in.globalSkillText = "0";
  in.botStyleIndex = 0;
  in.mode = yirl::kModeRandom;
  return in;
}

// The complete text for the player "Me" with everything off. Tests compare against it as a whole,
// so the order of the lines counts as much as their values.
constexpr const char* kQuietOptionLines =
    "name Me\nradio 0\nchatcentre 0\ngrapple_speed 1\ncam 0\nbot_grapple 0\nauto_grapple 0\nbot_spiderman 0\n"
    "bot_velocity 0\nbot_gloat_glow 0\nbot_aim 0\nbot_skill 0\nbot_mode 0\nbot_chat 0\nclient_commands 0\n"
    "show_banner 0\nbot_dynamic 0\nmap_change 0\n";

std::string compose(const LoaderInputs& in) { return yirl::composeLoaderCfg(in, "Me", yirl::LineEnd::Lf); }

// The mode block: what follows the last option line.
std::string block(const LoaderInputs& in) {
  const std::string text = compose(in);
  // This holds only while map_change is 0: otherwise the line ends in 1 and the three limits
  // follow it.
  const std::string last = "map_change 0\n";
  const size_t at = text.find(last);
  EXPECT_NE(at, std::string::npos);
  return text.substr(at + last.size());
}

}  // namespace

TEST(LoaderCfg, quietSettingsWriteOnlyTheAlwaysLinesStartingWithTheName) {
  EXPECT_EQ(compose(quietInputs()), kQuietOptionLines);
}

TEST(LoaderCfg, eachCheckBoxTurnsItsOwnLine) {
  using F = yirl::BotOptionsFields;
  // A check box, as a pointer to its field, with its line in both states. The whole line is given
  // because more than the digit can change: "cam 0" becomes "camera 1".
  struct Row {
    int F::*box;
    const char* off;
    const char* on;
  } rows[] = {
      {&F::Radio, "radio 0\n", "radio 1\n"},
      {&F::Chatcentre, "chatcentre 0\n", "chatcentre 1\n"},
      {&F::Tracking, "cam 0\n", "camera 1\n"},
      {&F::AllowGrapple, "bot_grapple 0\n", "bot_grapple 1\n"},
      {&F::AutoGrapple, "auto_grapple 0\n", "auto_grapple 1\n"},
      {&F::Spiderman, "bot_spiderman 0\n", "bot_spiderman 1\n"},
      {&F::GloatGlow, "bot_gloat_glow 0\n", "bot_gloat_glow 1\n"},
      {&F::AIM, "bot_aim 0\n", "bot_aim 1\n"},
      {&F::AllowBotChat, "bot_chat 0\n", "bot_chat 1\n"},
      {&F::AllowClientCommands, "client_commands 0\n", "client_commands 1\n"},
      {&F::ShowBotConnectInfo, "show_banner 0\n", "show_banner 1\n"},
      {&F::BotAutoSkill, "bot_dynamic 0\n", "bot_dynamic 1\n"},
  };
  for (const Row& row : rows) {
    LoaderInputs in = quietInputs();
    std::string expected = kQuietOptionLines;
    const size_t at = expected.find(row.off);
    ASSERT_NE(at, std::string::npos) << row.off;
    in.fields.*row.box = 1;
    EXPECT_EQ(compose(in), expected.replace(at, std::strlen(row.off), row.on)) << row.on;
    // Only a state of exactly 1 counts as checked here.
    in.fields.*row.box = 2;
    EXPECT_EQ(compose(in), kQuietOptionLines) << row.off;
  }
}

// The tuning lines come before the name line. The grapple speed is written among them and again in
// its usual place after chatcentre.
TEST(LoaderCfg, allowFeaturesWithoutPingRelativeWritesTheTuningAndGrappleSpeedTwice) {
  LoaderInputs in = quietInputs();
  in.fields.HandicapEnable = 1;
  in.Handicap = 3;
  in.WeaponTravelSpeed = 2;
  in.WeaponRepeatSpeed = 3;
  in.Homing = 1;
  in.GrappleSpeed = 4;
  const std::string text = compose(in);
  EXPECT_EQ(text.substr(0, text.find("name ")),
            "internet_play 1\nping_prop_adv 0\nhandicap 3\nweapon_repeat_speed 3\nweapon_travel_speed 2\n"
            "weapon_homing 1\ngrapple_speed 4\n");
  EXPECT_NE(text.find("chatcentre 0\ngrapple_speed 4\ncam 0\n"), std::string::npos);
}

// Unlike the check boxes that need exactly 1, these two count in any state but 0: the 2 and the -1
// both turn their lines on.
TEST(LoaderCfg, pingRelativeReplacesTheTuningLinesAndBothCountWhenNotZero) {
  LoaderInputs in = quietInputs();
  in.fields.HandicapEnable = 2;
  in.fields.PingProp = -1;
  in.GrappleSpeed = 3;
  // The 48 characters are the first four lines, 16 + 16 + 8 + 8. The name following ping_prop_adv
  // directly shows that no tuning line is written.
  EXPECT_EQ(compose(in).substr(0, 48), "internet_play 1\nping_prop_adv 1\nname Me\nradio 0\n");
  // Ping relative alone changes nothing while the features are off.
  in.fields.HandicapEnable = 0;
  EXPECT_EQ(compose(in).substr(0, 8), "name Me\n");
}

TEST(LoaderCfg, mapRotatingWritesTheThreeLimitsAsTheLastOptionLines) {
  LoaderInputs in = quietInputs();
  in.fields.map_change = 5;  // any state but 0 counts
  in.FragLimit = 30;
  // A limit of 0 is still written, not left out.
  in.CaptureLimit = 0;
  in.TimeLimit = 240;
  const std::string text = compose(in);
  const std::string tail = "bot_dynamic 0\nmap_change 1\nfraglimit 30\ncapturelimit 0\ntimelimit 240\n";
  // Random mode without bots adds no block, so the limits are the very end of the text.
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// An index without a selection is written as -1. An empty skill text leaves its line in place,
// with nothing after the space.
TEST(LoaderCfg, listsWithoutASelectionWriteMinusOneOrNothing) {
  LoaderInputs in = quietInputs();
  in.velocityIndex = -1;
  in.botStyleIndex = -1;
  in.globalSkillText = "";
  const std::string text = compose(in);
  EXPECT_NE(text.find("bot_velocity -1\n"), std::string::npos);
  EXPECT_NE(text.find("\nbot_skill \nbot_mode -1\n"), std::string::npos);
  in.globalSkillText = "-1";
  EXPECT_NE(compose(in).find("\nbot_skill -1\n"), std::string::npos);
}

TEST(LoaderCfg, lineEndsAreThePlatformsOrTheOnesAskedFor) {
  LoaderInputs in = quietInputs();
  // Team play without bots ends in two empty lines, so the conversion meets line breaks with no
  // text between them.
  in.mode = yirl::kModeTeamPlay;
  const std::string lf = compose(in);
  const std::string crlf = yirl::composeLoaderCfg(in, "Me", yirl::LineEnd::CrLf);
  EXPECT_EQ(crlf.substr(0, 18), "name Me\r\nradio 0\r\n");
  EXPECT_EQ(crlf.substr(crlf.size() - 4), "\r\n\r\n");
  EXPECT_EQ(yirl::withLineEnds(lf, yirl::LineEnd::CrLf), crlf);
  // A doubled CR would mean that a break was converted twice.
  EXPECT_EQ(crlf.find("\r\r"), std::string::npos);
  EXPECT_EQ(yirl::composeLoaderCfg(in, "Me"), yirl::withLineEnds(lf, yirl::kPlatformLineEnd));
}

TEST(LoaderCfg, randomModeSpawnsItsCountOrWritesNoBlock) {
  LoaderInputs in = quietInputs();
  // A count of 0 or below writes no block and loads nobody; -1 is counted as 0.
  const std::pair<int, std::string> cases[] = {{0, ""}, {-1, ""}, {5, "sv bnum 5\n"}, {20, "sv bnum 20\n"}};
  for (const auto& [count, text] : cases) {
    in.randomBotCount = count;
    EXPECT_EQ(block(in), text) << count;
    EXPECT_EQ(yirl::loadedPlayerCount(in), std::max(count, 0)) << count;
  }
}

TEST(LoaderCfg, deathMatchLoadsItsContainerInOrder) {
  LoaderInputs in = quietInputs();
  in.mode = yirl::kModeDeathMatch;
  // An empty list still writes its command, without names.
  EXPECT_EQ(block(in), "sv bload\n");
  // The names keep their order and are not sorted. "Mister Long Name" is written without quotes
  // but counts as one player, hence 3.
  in.deathmatch = {"Zed", "Abe", "Mister Long Name"};
  EXPECT_EQ(block(in), "sv bload Zed Abe Mister Long Name\n");
  EXPECT_EQ(yirl::loadedPlayerCount(in), 3);
}

// The choice must be spelled exactly "Blue" or "Red" to give a ctfteam line, which is then written
// in lower case. Any other text, "red" included, leaves the line out. The count is that of the
// bots, 2 + 1, whatever the human chose.
TEST(LoaderCfg, ctfNamesBothTeamsAndTheHumansExactTeam) {
  LoaderInputs in = quietInputs();
  in.mode = yirl::kModeCtf;
  in.red = {"A", "B"};
  in.blue = {"C"};
  const std::pair<const char*, const char*> cases[] = {
      {"Blue", "sv red A B\nsv blue C\nctfteam blue\n"},
      {"Red", "sv red A B\nsv blue C\nctfteam red\n"},
      {"NONE", "sv red A B\nsv blue C\n"},
      {"", "sv red A B\nsv blue C\n"},
      {"red", "sv red A B\nsv blue C\n"},  // the comparison is exact
  };
  for (const auto& [team, text] : cases) {
    in.ctfTeamText = team;
    EXPECT_EQ(block(in), text) << team;
  }
  EXPECT_EQ(yirl::loadedPlayerCount(in), 3);
  in.red.clear();
  in.blue.clear();
  in.ctfTeamText = "NONE";
  EXPECT_EQ(block(in), "sv red\nsv blue\n");
}

namespace {

// Four teams that differ in what they need: the first and last have a name, a skin and bots; the
// second has a bot but "default" for both name and skin; the third has a skin but neither a name
// nor bots.
LoaderInputs teamPlayExample() {
  LoaderInputs in = quietInputs();
  in.mode = yirl::kModeTeamPlay;
  in.teams = {{{"A", "B"}, {"C"}, {}, {"D"}}};
  in.teamNames = {"Alpha", "default", "", "Delta"};
  in.teamSkins = {"kw_red", "default", "kw_blue", "kw_green"};
  in.teamPlayTeamText = "team2";
  return in;
}

}  // namespace

// A teamskin line needs a skin other than "default" and a team with bots or the human in it. Here
// team2 fails the first condition and team3 the second, so only Alpha and Delta get one, and the
// skin of team3 is reported as "default".
TEST(LoaderCfg, teamPlayExampleWithTheHumansLineAndTheSkinRule) {
  const LoaderInputs in = teamPlayExample();
  EXPECT_EQ(block(in),
            "\nsv team Alpha A B\nsv team team2 C\nsv team Delta D\n\nsv team team2 Me\n"
            "sv teamskin Alpha kw_red\nsv teamskin Delta kw_green\n\n");
  EXPECT_EQ(yirl::teamPlayNames(in), (std::array<std::string, 4>{"Alpha", "team2", "team3", "Delta"}));
  EXPECT_EQ(yirl::teamPlaySkins(in), (std::array<std::string, 4>{"kw_red", "default", "default", "kw_green"}));
  EXPECT_EQ(yirl::loadedPlayerCount(in), 4);
}

TEST(LoaderCfg, teamPlayEdgeCases) {
  LoaderInputs in = teamPlayExample();
  // The human's team gets its skin line even without bots.
  in.teamPlayTeamText = "team3";
  // Without bots team3 is missing from the first group of lines and appears only as the human's
  // team, where its skin kw_blue now counts.
  EXPECT_EQ(block(in),
            "\nsv team Alpha A B\nsv team team2 C\nsv team Delta D\n\nsv team team3 Me\n"
            "sv teamskin Alpha kw_red\nsv teamskin team3 kw_blue\nsv teamskin Delta kw_green\n\n");
  // Without a human team the skin lines follow the last team line directly.
  in.teamPlayTeamText = "NONE";
  // A name with a space is written without quotes, in the team line and the teamskin line alike.
  in.teamNames[0] = "Red Devils";
  EXPECT_EQ(block(in),
            "\nsv team Red Devils A B\nsv team team2 C\nsv team Delta D\n"
            "sv teamskin Red Devils kw_red\nsv teamskin Delta kw_green\n\n");
  // Every container empty, no human team: two empty lines.
  in.teams = {};
  // These are the empty lines that open and close the block; they stay when there is nothing
  // between them.
  EXPECT_EQ(block(in), "\n\n");
  EXPECT_EQ(yirl::loadedPlayerCount(in), 0);
  // An empty skin choice is the default skin.
  in.teams[1] = {"C"};
  in.teamSkins[1] = "";
  in.teamPlayTeamText = "";
  // The first team still has its name and skin but no bots now, so neither gives a line.
  EXPECT_EQ(block(in), "\nsv team team2 C\n\n");
  EXPECT_EQ(yirl::teamPlaySkins(in)[1], "default");
}

// A line break in a name would be a command of its own in the mod's script.
TEST(LoaderCfg, noNameTeamNameOrSkinBringsAControlCharacter) {
  LoaderInputs in = teamPlayExample();
  // Only the control characters are dropped and the text around them is kept: "A\rquit" becomes
  // "Aquit". Spaces stay, so "Delta\nsv bnum 20" becomes one name on a single line.
  in.teams[0] = {"A\rquit", "B\t"};
  in.teamNames[3] = "Delta\nsv bnum 20";
  in.teamSkins[0] = "kw_red\r\nquit";
  EXPECT_EQ(block(in),
            "\nsv team Alpha Aquit B\nsv team team2 C\nsv team Deltasv bnum 20 D\n\nsv team team2 Me\n"
            "sv teamskin Alpha kw_redquit\nsv teamskin Deltasv bnum 20 kw_green\n\n");
  in = quietInputs();
  in.mode = yirl::kModeCtf;
  in.red = {"R\n"};
  // Two literals, because a hex escape takes every hex digit that follows: in one literal the B
  // would become part of the number.
  in.blue = {
      "\x7f"
      "B"};
  EXPECT_EQ(block(in), "sv red R\nsv blue B\n");
  in.mode = yirl::kModeDeathMatch;
  in.deathmatch = {"x\ny"};
  EXPECT_EQ(block(in), "sv bload xy\n");
  EXPECT_TRUE(yirl::composeLoaderCfg(in, "Me\nquit", yirl::LineEnd::Lf).starts_with("name Mequit\nradio"));
}

// With 499 names of 5000 characters, each after a space, the block has 499 * 5001 + 9 = 2495508
// characters. Any cut in a name or in the list would make it shorter.
TEST(LoaderCfg, nothingIsShortened) {
  LoaderInputs in = quietInputs();
  in.mode = yirl::kModeDeathMatch;
  const std::string longName(5000, 'n');
  in.deathmatch.assign(499, longName);
  const std::string text = yirl::composeLoaderCfg(in, std::string(3000, 'p'), yirl::LineEnd::Lf);
  EXPECT_EQ(block(in).size(), std::string("sv bload\n").size() + 499 * (longName.size() + 1));
  EXPECT_EQ(text.substr(0, 5), "name ");
  // The first line break comes after the 5 characters of "name " and the 3000 of the player's
  // name.
  EXPECT_EQ(text.find('\n'), 5u + 3000u);
}
