/*
 * Checks the balancing, shuffling and filling of the player containers, together with the team
 * choice and the texts that go with them. Most cases set up containers, describe the game by mode,
 * human team and human strength, call one operation that changes the containers in place, and then
 * read the lists back. Bot names carry their strength, so expected totals can be read off the
 * names. Several cases call an operation again on the result of the call before, so the order of
 * the calls within them matters.
 */
#include "teams/TeamBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "maps/MapList.h"
#include "teams/TeamSplit.h"

using yirl::Container;
using yirl::PlayerContainers;
using yirl::TeamBuilderInputs;
using Names = std::vector<std::string>;

namespace {

// Bots named after their strength: "s4" to "s20", with a letter after it
// for a second bot as strong.
yirl::BotRecord botOfStrength(const std::string& name) {
  // The number is read from the second character on and stops at the first character that is not a
  // digit, so a letter at the end does no harm. A name without digits there makes std::stoi throw.
  const int strength = std::stoi(name.substr(1));
  yirl::BotRecord bot{name, "male", "grunt", 1, 1, 1, 1, 1};
  int* skills[] = {&bot.aggression, &bot.agility, &bot.accuracy, &bot.cunning};
  // The four skills start at 1, which already makes 4; the rest is poured in from the first skill
  // on, at most 4 each, so that none passes 5. For "s11" 7 are left: aggression becomes 5, agility
  // 4, and the others stay at 1. Strengths must not exceed 20, or k would run past the fourth
  // skill.
  for (int left = strength - 4, k = 0; left > 0; ++k) {
    const int more = std::min(left, 4);
    *skills[k] += more;
    left -= more;
  }
  return bot;
}

yirl::RosterStrengths strengthsOf(const Names& names) {
  // List every bot a case places: a name the roster does not know counts as the median, which
  // would quietly shift the totals.
  std::vector<yirl::BotRecord> bots;
  for (const std::string& name : names) bots.push_back(botOfStrength(name));
  return yirl::RosterStrengths(bots);
}

int totalOf(const Names& names, const yirl::RosterStrengths& strengths) {
  // Counts bots only; the human's strength has to be added by the caller.
  int total = 0;
  for (const std::string& name : names) total += strengths.of(name);
  return total;
}

Names sorted(Names names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Every bot of the group once, ignoring case.
bool eachOnce(const PlayerContainers& containers, std::initializer_list<Container> group) {
  // One set serves the whole group, so a name is caught both twice on one team and on two teams.
  std::set<std::string> seen;
  for (Container container : group)
    for (const std::string& name : containers.names(container))
      if (!seen.insert(yirl::toUpperAscii(name)).second) return false;
  return true;
}

}  // namespace

TEST(TeamBuilder, HumanTeamFromTheYourTeamLists) {
  struct Case {
    int mode;
    const char* ctf;
    const char* teamPlay;
    std::optional<Container> team;
  };
  // Each team mode reads its own list and ignores the other: TeamPlay with "Red" and "team3" gives
  // team 3. "NONE" and an empty text both mean no team, and deathmatch has none whatever the lists
  // say.
  const Case cases[] = {
      {yirl::kModeCtf, "Red", "team2", Container::Red},        {yirl::kModeCtf, "Blue", "", Container::Blue},
      {yirl::kModeCtf, "NONE", "team1", std::nullopt},         {yirl::kModeCtf, "", "", std::nullopt},
      {yirl::kModeTeamPlay, "Red", "team3", Container::Team3}, {yirl::kModeTeamPlay, "Red", "NONE", std::nullopt},
      {yirl::kModeDeathMatch, "Red", "team1", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(yirl::humanTeamContainer(c.mode, c.ctf, c.teamPlay), c.team) << c.mode << " " << c.ctf << c.teamPlay;
}

TEST(TeamBuilder, TeamsInUse) {
  PlayerContainers containers;
  TeamBuilderInputs ctf{yirl::kModeCtf, std::nullopt, 12};
  EXPECT_EQ(yirl::teamsInUse(containers, ctf), (std::vector<Container>{Container::Red, Container::Blue}));
  TeamBuilderInputs teamPlay{yirl::kModeTeamPlay, std::nullopt, 12};
  // Nothing in use: the first two teams.
  EXPECT_EQ(yirl::teamsInUse(containers, teamPlay), (std::vector<Container>{Container::Team1, Container::Team2}));
  // One team in use: the first other one joins it.
  containers.setNames(Container::Team3, {"s10"});
  EXPECT_EQ(yirl::teamsInUse(containers, teamPlay), (std::vector<Container>{Container::Team1, Container::Team3}));
  // Teams with bots and the human's.
  teamPlay.humanTeam = Container::Team4;
  // With team 3 holding a bot and team 4 the human, two teams are in use, so team 1 is no longer
  // brought in as a partner.
  EXPECT_EQ(yirl::teamsInUse(containers, teamPlay), (std::vector<Container>{Container::Team3, Container::Team4}));
  containers.setNames(Container::Team2, {"s11"});
  // The result follows the order of the teams, not the order in which they came into use.
  EXPECT_EQ(yirl::teamsInUse(containers, teamPlay),
            (std::vector<Container>{Container::Team2, Container::Team3, Container::Team4}));
  EXPECT_EQ(yirl::teamsInUse(containers, {yirl::kModeDeathMatch, std::nullopt, 12}),
            (std::vector<Container>{Container::DeathMatch}));
  EXPECT_TRUE(yirl::teamsInUse(containers, {yirl::kModeRandom, std::nullopt, 12}).empty());
}

TEST(TeamBuilder, BalanceEvensTheCtfTeamsWithTheHumanOnTheirs) {
  const yirl::RosterStrengths strengths = strengthsOf({"s20", "s18", "s12", "s10", "s8", "s4", "s6"});
  PlayerContainers containers;
  containers.setNames(Container::Red, {"s20", "s18", "s12", "s10", "S20"});  // a hand-edited second S20
  containers.setNames(Container::Blue, {"s8", "s4"});
  containers.setNames(Container::DeathMatch, {"s20", "s4"});
  const TeamBuilderInputs inputs{yirl::kModeCtf, Container::Blue, 16};
  // Red needs 44 from its bots and blue 28 beside the human's 16. Two pairs make 28, 20 + 8 and 18
  // + 10, so the checks below look at sizes and totals rather than at names.
  ASSERT_TRUE(yirl::balanceContainers(containers, inputs, strengths));
  const Names& red = containers.names(Container::Red);
  const Names& blue = containers.names(Container::Blue);
  // Six bots (72) and the human (16): 44 on each side, in teams of four
  // and three players.
  EXPECT_EQ(red.size() + blue.size(), 6u);
  // The 1 is the human on blue. The sizes are cast first because an unsigned difference would wrap
  // round when blue is the larger.
  EXPECT_LE(std::abs(static_cast<int>(red.size()) - static_cast<int>(blue.size() + 1)), 1);
  EXPECT_EQ(totalOf(red, strengths), 44);
  EXPECT_EQ(totalOf(blue, strengths) + 16, 44);
  EXPECT_TRUE(eachOnce(containers, {Container::Red, Container::Blue}));
  EXPECT_EQ(containers.names(Container::DeathMatch), (Names{"s20", "s4"})) << "other modes are left alone";
  // Pressing it again changes nothing.
  EXPECT_FALSE(yirl::balanceContainers(containers, inputs, strengths));
  // Nothing to balance in deathmatch.
  EXPECT_FALSE(yirl::balanceContainers(containers, {yirl::kModeDeathMatch, std::nullopt, 12}, strengths));
}

TEST(TeamBuilder, BalanceMovesFewBotsAndKeepsTheOrderOfThoseThatStay) {
  const yirl::RosterStrengths strengths = strengthsOf({"s10", "s11", "s12", "s13", "s9"});
  PlayerContainers containers;
  containers.setNames(Container::Team1, {"s13", "s10", "s11", "s12", "s9"});
  // Five bots on the first two teams: 25 against 30 is the best, and the
  // two strong ones leave rather than the three others.
  ASSERT_TRUE(yirl::balanceContainers(containers, {yirl::kModeTeamPlay, std::nullopt, 12}, strengths));
  // A team of two reaches at most 13 + 12 = 25, so 5 apart is the least. Both lists are compared
  // in order: those that stay keep their places, and the two that leave arrive in the order they
  // had.
  EXPECT_EQ(containers.names(Container::Team1), (Names{"s10", "s11", "s9"}));
  EXPECT_EQ(containers.names(Container::Team2), (Names{"s13", "s12"}));
}

TEST(TeamBuilder, RandomTeamsSplitTheSameBotsIntoEvenSizes) {
  std::mt19937 random(3);
  PlayerContainers containers;
  containers.setNames(Container::Team2, {"s4", "s5", "s6", "s7", "s8", "s9", "s10"});
  containers.setNames(Container::Team3, {"s11"});
  const TeamBuilderInputs inputs{yirl::kModeTeamPlay, Container::Team4, 12};
  // Holds team 2's list as it stands, so the same bots in another order count as another split.
  std::set<Names> splits;
  for (int round = 0; round < 10; ++round) {
    // Each round starts from the teams the round before left, so a bot lost or doubled in any
    // round would show in the later ones too.
    yirl::randomContainers(containers, inputs, random);
    Names all;
    for (Container team : {Container::Team2, Container::Team3, Container::Team4}) {
      const Names& names = containers.names(team);
      // Eight bots and the human on three teams: three players each.
      EXPECT_EQ(names.size() + (team == Container::Team4 ? 1 : 0), 3u);
      all.insert(all.end(), names.begin(), names.end());
    }
    // Team 1 has neither bots nor the human, so it is not in use and must stay empty.
    EXPECT_TRUE(containers.names(Container::Team1).empty());
    // Sorting is by text, with "s10" ahead of "s4"; that is fine as both sides are sorted the same
    // way.
    EXPECT_EQ(sorted(all), sorted({"s4", "s5", "s6", "s7", "s8", "s9", "s10", "s11"}));
    splits.insert(containers.names(Container::Team2));
  }
  EXPECT_GT(splits.size(), 5u);
}

TEST(TeamBuilder, FillAddsFreeRosterBotsToTheSmallerCtfTeam) {
  std::mt19937 random(5);
  const Names roster{"s4", "s5", "s6", "s7", "s8", "s9", "s10"};
  const yirl::RosterStrengths strengths = strengthsOf(roster);
  PlayerContainers containers;
  // "S4" differs in case from the roster's "s4", so a search for free bots that minded case would
  // add it a second time.
  containers.setNames(Container::Red, {"S4", "s5", "s6"});
  containers.setNames(Container::DeathMatch, {"s7"});  // playing deathmatch, free for CTF
  const TeamBuilderInputs inputs{yirl::kModeCtf, Container::Blue, 12};
  // The 5 is the number of bots wanted in all, not the number to add, and the human is not part of
  // it. Three play already, so two join. Blue has one player, the human, against red's three, and
  // takes both.
  yirl::FillOutcome outcome = yirl::fillContainers(containers, inputs, roster, 5, strengths, random);
  EXPECT_EQ(outcome.added, 2);
  EXPECT_FALSE(outcome.rosterRanOut);
  EXPECT_EQ(outcome.message, "Added 2 bots: 5 bots are playing now.");
  EXPECT_EQ(containers.names(Container::Red).size(), 3u);
  ASSERT_EQ(containers.names(Container::Blue).size(), 2u) << "both to the smaller team";
  EXPECT_TRUE(eachOnce(containers, {Container::Red, Container::Blue}));

  // Asking for more than the roster has: all four left join, alternating.
  outcome = yirl::fillContainers(containers, inputs, roster, 12, strengths, random);
  EXPECT_EQ(outcome.added, 2);
  EXPECT_TRUE(outcome.rosterRanOut);
  EXPECT_EQ(outcome.message,
            "Added 2 bots: the roster has no more bots that are not playing, so 7 bots are playing, not 12.");
  // Each side had three players, the human included, and two bots were left. One goes to each
  // side, which makes four players each: four bots on red, three and the human on blue.
  EXPECT_EQ(containers.names(Container::Red).size(), 4u);
  EXPECT_EQ(containers.names(Container::Blue).size(), 3u);
  EXPECT_TRUE(eachOnce(containers, {Container::Red, Container::Blue}));

  outcome = yirl::fillContainers(containers, inputs, roster, 12, strengths, random);
  EXPECT_EQ(outcome.added, 0);
  EXPECT_EQ(outcome.message, "Added no bots: every bot of the roster is already playing.");
  // The target is met here, so the message says so instead of blaming the roster, although no bot
  // is free in either case.
  outcome = yirl::fillContainers(containers, inputs, roster, 7, strengths, random);
  EXPECT_EQ(outcome.message, "7 bots are already playing.");
  EXPECT_EQ(containers.names(Container::DeathMatch), (Names{"s7"}));
}

TEST(TeamBuilder, FillGoesRoundTheTeamPlayTeamsInUseAndFillsDeathmatch) {
  std::mt19937 random(8);
  const Names roster{"s4", "s5", "s6", "s7", "s8", "s9", "s10", "s11"};
  const yirl::RosterStrengths strengths = strengthsOf(roster);
  PlayerContainers containers;
  containers.setNames(Container::Team2, {"s4", "s5"});
  // Teams 2 and 4 in use; team 4 (the human alone) has fewer players and
  // comes first, then they take turns.
  const TeamBuilderInputs teamPlay{yirl::kModeTeamPlay, Container::Team4, 12};
  const yirl::FillOutcome outcome = yirl::fillContainers(containers, teamPlay, roster, 7, strengths, random);
  EXPECT_EQ(outcome.added, 5);
  // Two players on team 2 and one on team 4 become eight with the five new bots, four on each
  // team. Team 2 therefore gains two bots and team 4 three beside the human.
  EXPECT_EQ(containers.names(Container::Team2).size(), 4u);
  EXPECT_EQ(containers.names(Container::Team4).size(), 3u);
  EXPECT_TRUE(containers.names(Container::Team1).empty());
  EXPECT_TRUE(containers.names(Container::Team3).empty());
  EXPECT_TRUE(eachOnce(containers, {Container::Team1, Container::Team2, Container::Team3, Container::Team4}));

  // Only the mode's own containers count towards the target: seven bots are on the TeamPlay teams
  // by now, yet a target of 1 still adds one to deathmatch.
  const yirl::FillOutcome deathmatch =
      yirl::fillContainers(containers, {yirl::kModeDeathMatch, std::nullopt, 12}, roster, 1, strengths, random);
  EXPECT_EQ(deathmatch.message, "Added 1 bot: 1 bot is playing now.");
  EXPECT_EQ(containers.names(Container::DeathMatch).size(), 1u);
  // No team is in use in this mode, so there is nowhere to put a bot and none is added.
  EXPECT_EQ(yirl::fillContainers(containers, {yirl::kModeRandom, std::nullopt, 12}, roster, 5, strengths, random).added,
            0);
}

TEST(TeamBuilder, FillPutsTheStrongestFirstOnTheTeamWithFewestPlayersThenTheWeakest) {
  struct Case {
    const char* what;
    TeamBuilderInputs inputs;
    std::vector<std::pair<Container, Names>> before;
    Names free;  // all of them are added
    std::vector<std::pair<Container, Names>> after;
  };
  // Bots are dealt from the strongest down, each to the team with the fewest players, then the
  // lowest total, then the first in order. In the first case blue is empty and takes the 11; at
  // one player each, 11 is below the human's 20, so blue takes the 10 too, and red gets the 9.
  // With eight bots on four empty teams, 11, 10, 9 and 8 go to teams 1 to 4, then 7, 6, 5 and 4
  // come back from team 4 to team 1, 15 on each.
  const Case cases[] = {
      {"CTF, the human on red: blue takes the first two",
       {yirl::kModeCtf, Container::Red, 20},
       {},
       {"s9", "s11", "s10"},
       {{Container::Red, {"s9"}}, {Container::Blue, {"s11", "s10"}}}},
      {"CTF of equal sizes: the strong one to the weaker team",
       {yirl::kModeCtf, std::nullopt, 12},
       {{Container::Red, {"s20"}}, {Container::Blue, {"s4"}}},
       {"s5", "s19"},
       {{Container::Red, {"s20", "s5"}}, {Container::Blue, {"s4", "s19"}}}},
      {"CTF, the human's strength counted: blue is the stronger",
       {yirl::kModeCtf, Container::Blue, 20},
       {{Container::Red, {"s10", "s11"}}, {Container::Blue, {"s4"}}},
       {"s12"},
       {{Container::Red, {"s10", "s11", "s12"}}, {Container::Blue, {"s4"}}}},
      {"CTF, equal in all: red",
       {yirl::kModeCtf, std::nullopt, 12},
       {},
       {"s7"},
       {{Container::Red, {"s7"}}, {Container::Blue, {}}}},
      {"TeamPlay with no team in use: all four teams",
       {yirl::kModeTeamPlay, std::nullopt, 12},
       {},
       {"s4", "s5", "s6", "s7", "s8", "s9", "s10", "s11"},
       {{Container::Team1, {"s11", "s4"}},
        {Container::Team2, {"s10", "s5"}},
        {Container::Team3, {"s9", "s6"}},
        {Container::Team4, {"s8", "s7"}}}},
      {"TeamPlay, the human alone on team 3: all four teams",
       {yirl::kModeTeamPlay, Container::Team3, 12},
       {},
       {"s4", "s5", "s6"},
       {{Container::Team1, {"s6"}}, {Container::Team2, {"s5"}}, {Container::Team3, {}}, {Container::Team4, {"s4"}}}},
  };
  for (const Case& c : cases) {
    std::mt19937 random(1);
    PlayerContainers containers;
    Names roster;
    for (const auto& [team, names] : c.before) {
      containers.setNames(team, names);
      // Bots already placed must be in the roster as well: it supplies their strengths, which
      // decide between teams of equal size.
      roster.insert(roster.end(), names.begin(), names.end());
    }
    roster.insert(roster.end(), c.free.begin(), c.free.end());
    // The target is the whole roster, so every free bot joins and the random draw cannot change
    // who plays.
    const int target = static_cast<int>(roster.size());
    const yirl::FillOutcome outcome =
        yirl::fillContainers(containers, c.inputs, roster, target, strengthsOf(roster), random);
    EXPECT_EQ(outcome.added, static_cast<int>(c.free.size())) << c.what;
    EXPECT_FALSE(outcome.rosterRanOut) << c.what;
    // The two counts take their plural separately: one bot added to three gives "Added 1 bot: 4
    // bots are playing now."
    EXPECT_EQ(outcome.message, "Added " + std::to_string(c.free.size()) + (c.free.size() == 1 ? " bot: " : " bots: ") +
                                   std::to_string(target) + (target == 1 ? " bot is" : " bots are") + " playing now.")
        << c.what;
    // Names are compared in order, so this also checks the sequence in which the bots joined.
    for (const auto& [team, names] : c.after) EXPECT_EQ(containers.names(team), names) << c.what;
  }
}

TEST(TeamBuilder, BalanceAddsTheBotsThatMoveAfterThoseThatStay) {
  const yirl::RosterStrengths strengths = strengthsOf({"s4", "s5", "s20", "s6", "s7", "s8"});
  PlayerContainers containers;
  containers.setNames(Container::Team1, {"s4", "s5"});
  containers.setNames(Container::Team2, {"s6", "s20", "s7", "s8"});
  // 29 against 21 at best: the 20 joins the 4 and the 5.
  const yirl::BalanceOutcome outcome =
      yirl::balanceContainers(containers, {yirl::kModeTeamPlay, std::nullopt, 12}, strengths);
  EXPECT_TRUE(outcome.changed);
  EXPECT_EQ(containers.names(Container::Team1), (Names{"s4", "s5", "s20"}));
  EXPECT_EQ(containers.names(Container::Team2), (Names{"s6", "s7", "s8"}));
  EXPECT_EQ(outcome.message, "Strengths 29 and 21, the best possible.");
}

TEST(TeamBuilder, BalanceTellsTheStrengthsAndHowCloseTheyAreToTheBest) {
  const std::vector<long long> totals{120, 124, 120, 120};
  // The two numbers are the spread reached and the least possible one. When they are equal the
  // split is called the best; otherwise the text gives both, as in the 4 and 3 below.
  EXPECT_EQ(yirl::balanceMessage(totals, {{}, 4, 4}), "Strengths 120, 124, 120 and 120, the best possible.");
  EXPECT_EQ(yirl::balanceMessage(totals, {{}, 4, 3}),
            "Strengths 120, 124, 120 and 120: 4 apart, and no split comes closer than 3.");
}

TEST(TeamBuilder, TeamSummariesCountTheHumanOnTheirTeam) {
  const yirl::RosterStrengths strengths = strengthsOf({"s20", "s18", "s9"});
  PlayerContainers containers;
  containers.setNames(Container::Red, {"s20", "s18"});
  containers.setNames(Container::Blue, {"s9"});
  const TeamBuilderInputs inputs{yirl::kModeCtf, Container::Blue, 16};
  EXPECT_EQ(yirl::teamSummaryText(yirl::teamSummary(containers, Container::Red, inputs, strengths)), "2 bots: 38");
  // The human's 16 is part of the total, 9 + 16 = 25, while the number after "You +" counts bots
  // only.
  EXPECT_EQ(yirl::teamSummaryText(yirl::teamSummary(containers, Container::Blue, inputs, strengths)), "You + 1: 25");
  EXPECT_EQ(yirl::teamSummaryText({0, true, 16}), "You: 16");
  EXPECT_EQ(yirl::teamSummaryText({1, false, 9}), "1 bot: 9");
  // An empty team shows no total at all, rather than a strength of 0.
  EXPECT_EQ(yirl::teamSummaryText({0, false, 0}), "No bots");
}
