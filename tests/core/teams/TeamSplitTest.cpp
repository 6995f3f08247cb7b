#include "teams/TeamSplit.h"

#include "teams/CountSplit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <tuple>

using yirl::TeamAssignment;
using yirl::TeamProblem;

namespace {

// The smallest spread of any split with even sizes, by trying every one
// (depth first, only splits whose sizes can still end even).
long long bruteForceSpread(const TeamProblem& problem) {
  const std::size_t bots = problem.strengths.size();
  const bool human = problem.humanTeam >= 0 && problem.humanTeam < problem.teamCount;
  const int players = static_cast<int>(bots) + (human ? 1 : 0);
  const int largest = (players + problem.teamCount - 1) / problem.teamCount;
  std::vector<int> sizes(problem.teamCount, 0);
  std::vector<long long> totals(problem.teamCount, 0);
  if (human) {
    sizes[problem.humanTeam] = 1;
    totals[problem.humanTeam] = problem.humanStrength;
  }
  long long best = std::numeric_limits<long long>::max();
  const auto place = [&](const auto& self, std::size_t bot) -> void {
    if (bot == bots) {
      const auto [least, most] = std::minmax_element(sizes.begin(), sizes.end());
      if (*most - *least > 1) return;
      const auto [low, high] = std::minmax_element(totals.begin(), totals.end());
      best = std::min(best, *high - *low);
      return;
    }
    for (int team = 0; team < problem.teamCount; ++team) {
      if (sizes[team] == largest) continue;
      ++sizes[team];
      totals[team] += problem.strengths[bot];
      self(self, bot + 1);
      --sizes[team];
      totals[team] -= problem.strengths[bot];
    }
  };
  place(place, 0);
  return best;
}

// The best two-team spread by the totals each count of bots can make.
long long bestTwoTeamSpread(const TeamProblem& problem) {
  const int bots = static_cast<int>(problem.strengths.size());
  const bool human = problem.humanTeam == 0 || problem.humanTeam == 1;
  const int players = bots + (human ? 1 : 0);
  const int all = std::accumulate(problem.strengths.begin(), problem.strengths.end(), 0);
  const int most = (players + 1) / 2;  // bots on the first team at most
  std::vector<std::vector<bool>> made(most + 1, std::vector<bool>(all + 1, false));
  made[0][0] = true;
  for (const int strength : problem.strengths)
    for (int count = most - 1; count >= 0; --count)
      for (int total = all - strength; total >= 0; --total)
        if (made[count][total]) made[count + 1][total + strength] = true;
  long long best = std::numeric_limits<long long>::max();
  for (int count = 0; count <= most; ++count) {
    const int first = count + (problem.humanTeam == 0 ? 1 : 0);
    if (std::abs(first - (players - first)) > 1) continue;
    for (int total = 0; total <= all; ++total)
      if (made[count][total]) {
        const long long a = total + (problem.humanTeam == 0 ? problem.humanStrength : 0);
        const long long b = all - total + (problem.humanTeam == 1 ? problem.humanStrength : 0);
        best = std::min(best, std::llabs(a - b));
      }
  }
  return best;
}

TeamProblem randomProblem(std::mt19937& random, int bots, int teamCount, int lowest, int highest) {
  std::uniform_int_distribution<int> strength(lowest, highest);
  TeamProblem problem;
  for (int i = 0; i < bots; ++i) problem.strengths.push_back(strength(random));
  problem.teamCount = teamCount;
  if (std::uniform_int_distribution<int>(0, 1)(random)) {
    problem.humanTeam = std::uniform_int_distribution<int>(0, teamCount - 1)(random);
    problem.humanStrength = strength(random);
  }
  return problem;
}

TeamAssignment nobodyPlaced(const TeamProblem& problem) { return TeamAssignment(problem.strengths.size(), -1); }

}  // namespace

TEST(TeamBalance, FindsTheBestSplitOfRandomRostersAsTryingEverySplitDoes) {
  struct Shape {
    int teams, maxBots;
  };
  std::mt19937 random(22);
  // Skills 1 to 5 make strengths 4 to 20; a narrow range makes many ties
  // and bounds that are just met, a range of even strengths splits only in
  // steps of two, and a wide range makes ties rare, so the search's
  // shortcuts matter more.
  for (const auto& [lowest, highest, scale] :
       {std::tuple{4, 20, 1}, std::tuple{4, 7, 1}, std::tuple{2, 5, 2}, std::tuple{0, 1000, 1}})
    for (const Shape shape : {Shape{2, 12}, Shape{3, 10}, Shape{4, 10}})
      for (int round = 0; round < 60; ++round) {
        const int bots = std::uniform_int_distribution<int>(1, shape.maxBots)(random);
        TeamProblem problem = randomProblem(random, bots, shape.teams, lowest, highest);
        for (int& strength : problem.strengths) strength *= scale;
        problem.humanStrength *= scale;
        const yirl::BalancedTeams balanced = yirl::balanceWithBound(problem, nobodyPlaced(problem));
        ASSERT_TRUE(yirl::hasEvenSizes(problem, balanced.teams));
        const long long best = bruteForceSpread(problem);
        ASSERT_EQ(yirl::strengthSpread(problem, balanced.teams), best)
            << bots << " bots, " << shape.teams << " teams, human on " << problem.humanTeam;
        EXPECT_EQ(balanced.spread, best);
        EXPECT_EQ(balanced.leastPossible, best) << "the best split is known to be the best";
      }
}

TEST(TeamBalance, TwoTeamsOfAnySizeGetTheBestSplit) {
  // 25 bots of three strengths, 351 in all: 175 against 176, where
  // strongest first with swaps stops at 174 against 177.
  const TeamProblem three{
      {20, 15, 7, 7, 7, 15, 15, 7, 7, 7, 20, 7, 7, 15, 20, 15, 7, 15, 20, 7, 20, 7, 20, 15, 15}, 2, -1, 0};
  EXPECT_EQ(yirl::strengthSpread(three, yirl::balanceTeams(three, nobodyPlaced(three))), 1);

  std::mt19937 random(137);
  // Against every total each count of bots can make, for rosters past the
  // reach of trying every split. Rosters of a few strengths are where a
  // greedy split falls short.
  for (int round = 0; round < 40; ++round) {
    const int bots = std::uniform_int_distribution<int>(25, 50)(random);
    TeamProblem problem = randomProblem(random, bots, 2, 4, 20);
    std::vector<int> few(std::uniform_int_distribution<int>(2, 4)(random));
    for (int& strength : few) strength = std::uniform_int_distribution<int>(4, 20)(random);
    for (int& strength : problem.strengths)
      if (round % 4 != 0) strength = few[std::uniform_int_distribution<std::size_t>(0, few.size() - 1)(random)];
    const yirl::BalancedTeams balanced = yirl::balanceWithBound(problem, TeamAssignment(bots, 0));
    ASSERT_TRUE(yirl::hasEvenSizes(problem, balanced.teams));
    ASSERT_EQ(balanced.spread, bestTwoTeamSpread(problem)) << bots << " bots, human on " << problem.humanTeam;
    EXPECT_EQ(balanced.leastPossible, balanced.spread);
  }
  // A full roster: totals as close as the sum's parity allows, known to be the best.
  for (const int humanTeam : {-1, 0, 1}) {
    const TeamProblem full = randomProblem(random, 499, 2, 4, 20);
    TeamProblem problem{full.strengths, 2, humanTeam, 11};
    const yirl::BalancedTeams balanced = yirl::balanceWithBound(problem, nobodyPlaced(problem));
    const long long all = std::accumulate(problem.strengths.begin(), problem.strengths.end(), 0LL);
    EXPECT_EQ(balanced.spread, (all + (humanTeam >= 0 ? 11 : 0)) % 2);
    EXPECT_EQ(balanced.leastPossible, balanced.spread);
    EXPECT_TRUE(yirl::hasEvenSizes(problem, balanced.teams));
  }
}

TEST(TeamBalance, MoreTeamsAboveTheExactLimitComeWithinAStepOfAProvenBound) {
  // 24 bots of 20 and one of 4 on four teams of 7, 6, 6 and 6: the 4
  // goes to the team of seven, 124 against 120, and nothing does better.
  std::vector<int> strengths(24, 20);
  strengths.push_back(4);
  const TeamProblem lopsided{strengths, 4, -1, 0};
  const yirl::BalancedTeams forced = yirl::balanceWithBound(lopsided, nobodyPlaced(lopsided));
  EXPECT_EQ(forced.spread, 4);
  EXPECT_EQ(forced.leastPossible, 4);
  // 280 on four teams of seven: 70 each, and known to be the best.
  std::vector<int> even(20, 10);
  even.insert(even.end(), {8, 8, 8, 8, 12, 12, 12, 12});
  const TeamProblem dividing{even, 4, -1, 0};
  const yirl::BalancedTeams level = yirl::balanceWithBound(dividing, TeamAssignment(even.size(), 0));
  EXPECT_EQ(level.spread, 0);
  EXPECT_EQ(level.leastPossible, 0);

  // Rosters as skills of 1 to 5 make them.
  std::mt19937 random(24);
  std::uniform_int_distribution<int> skill(1, 5);
  for (const int teams : {3, 4})
    for (const int bots : {25, 31, 60, 150, 499}) {
      TeamProblem problem{{}, teams, bots % teams, 4 + bots % 17};
      for (int i = 0; i < bots; ++i)
        problem.strengths.push_back(skill(random) + skill(random) + skill(random) + skill(random));
      const yirl::BalancedTeams balanced = yirl::balanceWithBound(problem, TeamAssignment(bots, 0));
      ASSERT_TRUE(yirl::hasEvenSizes(problem, balanced.teams));
      EXPECT_EQ(balanced.spread, yirl::strengthSpread(problem, balanced.teams));
      EXPECT_LE(balanced.leastPossible, balanced.spread);
      EXPECT_LE(balanced.spread, balanced.leastPossible + 1) << bots << " bots on " << teams << " teams";
    }
}

// The best spread by trying every count of each strength on each team,
// for every way the larger sizes can fall; the last team takes what is
// left, and teams already further apart than the best found end a branch.
long long bestByCounts(const TeamProblem& problem) {
  std::map<int, int> botsOf;
  for (const int strength : problem.strengths) ++botsOf[strength];
  std::vector<int> values, left;
  for (const auto& [value, count] : botsOf) {
    values.push_back(value);
    left.push_back(count);
  }
  const int teams = problem.teamCount;
  const bool human = problem.humanTeam >= 0 && problem.humanTeam < teams;
  const int players = static_cast<int>(problem.strengths.size()) + (human ? 1 : 0);
  std::vector<int> bots(teams);
  std::vector<long long> totals(teams);
  long long best = std::numeric_limits<long long>::max();
  const auto spreadOfFirst = [&](int count) {
    return *std::max_element(totals.begin(), totals.begin() + count) -
           *std::min_element(totals.begin(), totals.begin() + count);
  };
  const auto fill = [&](const auto& self, int team, std::size_t kind, int need) -> void {
    if (team + 1 == teams) {
      const long long before = totals[team];
      for (std::size_t k = 0; k < values.size(); ++k) totals[team] += static_cast<long long>(left[k]) * values[k];
      best = std::min(best, spreadOfFirst(teams));
      totals[team] = before;
      return;
    }
    if (kind == values.size()) {
      if (need == 0 && spreadOfFirst(team + 1) < best) self(self, team + 1, 0, bots[team + 1]);
      return;
    }
    for (int count = 0; count <= std::min(need, left[kind]); ++count) {
      left[kind] -= count;
      totals[team] += static_cast<long long>(count) * values[kind];
      self(self, team, kind + 1, need - count);
      left[kind] += count;
      totals[team] -= static_cast<long long>(count) * values[kind];
    }
  };
  for (unsigned larger = 0; larger < (1u << teams); ++larger) {
    if (std::popcount(larger) != players % teams) continue;
    bool possible = true;
    for (int team = 0; team < teams; ++team) {
      const bool humans = human && team == problem.humanTeam;
      bots[team] = players / teams + static_cast<int>(larger >> team & 1) - (humans ? 1 : 0);
      totals[team] = humans ? problem.humanStrength : 0;
      possible = possible && bots[team] >= 0;
    }
    if (possible) fill(fill, 0, 0, bots[0]);
  }
  return best;
}

// A roster of 25 to 40 bots of one to four strengths of 4 to 20, on three or
// four teams, with the human on one of them half the time.
TeamProblem fewStrengthsProblem(std::mt19937& random) {
  std::uniform_int_distribution<int> strength(4, 20);
  std::vector<int> few(std::uniform_int_distribution<int>(1, 4)(random));
  for (int& value : few) value = strength(random);
  TeamProblem problem;
  problem.teamCount = std::uniform_int_distribution<int>(3, 4)(random);
  const int bots = std::uniform_int_distribution<int>(25, 40)(random);
  for (int i = 0; i < bots; ++i)
    problem.strengths.push_back(few[std::uniform_int_distribution<std::size_t>(0, few.size() - 1)(random)]);
  if (random() % 2) {
    problem.humanTeam = std::uniform_int_distribution<int>(0, problem.teamCount - 1)(random);
    problem.humanStrength = strength(random);
  }
  return problem;
}

TeamProblem rosterOfCounts(std::initializer_list<std::pair<int, int>> countsOfStrengths, int teams, int humanTeam = -1,
                           int humanStrength = 0) {
  TeamProblem problem{{}, teams, humanTeam, humanStrength};
  for (const auto& [count, strength] : countsOfStrengths)
    problem.strengths.insert(problem.strengths.end(), count, strength);
  return problem;
}

TEST(TeamBalance, AFewStrengthsOnThreeOrFourTeamsGetTheBestSplitAsTryingEveryCountDoes) {
  // Where swaps and splitting pairs anew stop short of the best, and where
  // the bound from the totals alone promises less than any split makes.
  struct Case {
    TeamProblem problem;
    long long best;
  };
  const Case hard[] = {
      {rosterOfCounts({{12, 4}, {8, 9}, {3, 10}, {4, 16}}, 3, 1, 5), 0},     // pairs stop at 2
      {rosterOfCounts({{8, 6}, {9, 14}, {9, 16}}, 4, 1, 18), 0},              // pairs stop at 4
      {rosterOfCounts({{6, 4}, {8, 11}, {5, 12}, {9, 19}}, 4), 4},            // pairs stop at 5, the bound said 1
      {rosterOfCounts({{4, 4}, {4, 10}, {9, 14}, {10, 19}}, 4), 2},           // pairs stop at 3, the bound said 0
      {rosterOfCounts({{9, 6}, {11, 16}, {9, 19}}, 4, 3, 12), 2},             // pairs stop at 3
      {rosterOfCounts({{9, 20}, {16, 18}}, 3, 0, 12), 4},                     // the bound said 0
      {rosterOfCounts({{23, 19}, {2, 12}}, 3, 0, 12), 12},                    // the bound said 6
      {rosterOfCounts({{8, 15}, {20, 14}}, 3), 10},                           // the bound said 7
  };
  for (const auto& [problem, best] : hard) {
    ASSERT_EQ(bestByCounts(problem), best);
    const yirl::BalancedTeams balanced = yirl::balanceWithBound(problem, nobodyPlaced(problem));
    ASSERT_TRUE(yirl::hasEvenSizes(problem, balanced.teams));
    EXPECT_EQ(yirl::strengthSpread(problem, balanced.teams), best) << problem.strengths.size() << " bots";
    EXPECT_EQ(balanced.leastPossible, best) << "known to be the best";
  }

  std::mt19937 random(60);
  for (int round = 0; round < 150; ++round) {
    const TeamProblem problem = fewStrengthsProblem(random);
    const yirl::BalancedTeams balanced = yirl::balanceWithBound(problem, TeamAssignment(problem.strengths.size(), 0));
    ASSERT_TRUE(yirl::hasEvenSizes(problem, balanced.teams));
    const long long best = bestByCounts(problem);
    EXPECT_EQ(balanced.spread, best) << problem.strengths.size() << " bots on " << problem.teamCount << " teams";
    EXPECT_EQ(balanced.leastPossible, best);
  }
}

TEST(TeamBalance, TheBoundAboveTheExactLimitNeverPromisesMoreThanTheBestSplit) {
  // Rosters of two strengths, where the bound from the totals alone is
  // weakest: the split found is the best, and known to be.
  std::mt19937 random(2);
  std::uniform_int_distribution<int> strength(4, 20);
  for (int round = 0; round < 60; ++round) {
    const int weak = strength(random), strong = std::min(20, weak + 1 + static_cast<int>(random() % 12));
    const int bots = std::uniform_int_distribution<int>(25, 45)(random);
    TeamProblem problem{{}, 3, static_cast<int>(random() % 4) - 1, strength(random)};
    for (int i = 0; i < bots; ++i) problem.strengths.push_back(random() % 2 ? weak : strong);
    const yirl::BalancedTeams balanced = yirl::balanceWithBound(problem, nobodyPlaced(problem));
    const long long best = bestByCounts(problem);
    ASSERT_EQ(balanced.leastPossible, best) << bots << " bots of " << weak << " and " << strong;
    ASSERT_EQ(balanced.spread, best);
  }
}

TEST(CountSplit, FindsASplitWithinTheBestSpreadAndProvesNoneBelowAsTryingEverySplitDoes) {
  std::mt19937 random(5);
  for (int round = 0; round < 600; ++round) {
    const int teams = std::uniform_int_distribution<int>(2, 5)(random);
    const int bots = std::uniform_int_distribution<int>(0, teams >= 4 ? 9 : 11)(random);
    // A few strengths, now and then a wide range or even strengths only.
    std::vector<int> few(std::uniform_int_distribution<int>(1, 5)(random));
    const int highest = round % 3 == 0 ? 1000 : 20, scale = round % 5 == 0 ? 2 : 1;
    for (int& value : few) value = std::uniform_int_distribution<int>(0, highest)(random) * scale;
    TeamProblem problem = randomProblem(random, bots, teams, 0, 20);
    for (int& strength : problem.strengths)
      strength = few[std::uniform_int_distribution<std::size_t>(0, few.size() - 1)(random)];
    const long long best = bruteForceSpread(problem);
    long long steps = std::numeric_limits<long long>::max();
    if (best > 0) {
      ASSERT_EQ(yirl::splitWithinSpread(problem, best - 1, steps).result, yirl::CountSearch::None);
    }
    const yirl::CountSplit within = yirl::splitWithinSpread(problem, best, steps);
    ASSERT_EQ(within.result, yirl::CountSearch::Found) << bots << " bots on " << teams << " teams";
    EXPECT_TRUE(yirl::hasEvenSizes(problem, within.teams));
    EXPECT_EQ(yirl::strengthSpread(problem, within.teams), best);
  }
  // Out of steps is no proof that none exists.
  const TeamProblem problem = rosterOfCounts({{6, 4}, {8, 11}, {5, 12}, {9, 19}}, 4);
  long long steps = 10;
  EXPECT_EQ(yirl::splitWithinSpread(problem, 3, steps).result, yirl::CountSearch::OutOfSteps);
}

TEST(TeamBalance, KeepsTeamsThatAreAlreadyAsGoodWhicheverBestSplitTheyAre) {
  // 1 to 8 on two teams of four: four ways to 18 against 18, each either
  // way round, and each is kept as it stands.
  const TeamProblem problem{{8, 7, 6, 5, 4, 3, 2, 1}, 2, -1, 0};
  int best = 0;
  for (int mask = 0; mask < 256; ++mask) {
    TeamAssignment teams(8);
    for (int bot = 0; bot < 8; ++bot) teams[bot] = mask >> bot & 1;
    if (!yirl::hasEvenSizes(problem, teams) || yirl::strengthSpread(problem, teams) != 0) continue;
    ++best;
    EXPECT_EQ(yirl::balanceTeams(problem, teams), teams) << mask;
  }
  EXPECT_EQ(best, 8);
}

TEST(TeamBalance, CountsTheHumanOnTheirTeam) {
  // A human as strong as the strongest bot: that bot plays against them,
  // with two of the weak bots, and the teams are even.
  TeamProblem problem{{20, 4, 4, 4, 4}, 2, 1, 20};
  const TeamAssignment withHuman = yirl::balanceTeams(problem, nobodyPlaced(problem));
  EXPECT_EQ(withHuman[0], 0);
  EXPECT_EQ(std::count(withHuman.begin(), withHuman.end(), 0), 3);
  EXPECT_EQ(yirl::strengthSpread(problem, withHuman), 0);
  // Without the human the five bots make teams of three and two, and the
  // best is the strong bot with one weak one.
  problem.humanTeam = -1;
  const TeamAssignment botsOnly = yirl::balanceTeams(problem, nobodyPlaced(problem));
  EXPECT_EQ(std::count(botsOnly.begin(), botsOnly.end(), botsOnly[0]), 2);
  EXPECT_EQ(yirl::strengthSpread(problem, botsOnly), 12);
}

TEST(TeamBalance, MovesAsFewBotsAsTheBestSplitAllows) {
  const TeamProblem problem{{10, 10, 8, 12, 9, 11}, 2, -1, 0};
  const auto moves = [](const TeamAssignment& a, const TeamAssignment& b) {
    int moved = 0;
    for (std::size_t bot = 0; bot < a.size(); ++bot) moved += a[bot] != b[bot];
    return moved;
  };
  // Already as good as it gets, either way round: nothing moves.
  const TeamAssignment balanced{0, 1, 0, 0, 1, 1};
  ASSERT_EQ(yirl::strengthSpread(problem, balanced), 0);
  EXPECT_EQ(yirl::balanceTeams(problem, balanced), balanced);
  const TeamAssignment mirrored{1, 0, 1, 1, 0, 0};
  EXPECT_EQ(yirl::balanceTeams(problem, mirrored), mirrored);
  // One bot over on the other side: it alone goes back, whichever side
  // holds the rest.
  for (TeamAssignment oneOff : {balanced, mirrored}) {
    oneOff[5] = 1 - oneOff[5];
    const TeamAssignment mended = yirl::balanceTeams(problem, oneOff);
    EXPECT_EQ(moves(mended, oneOff), 1);
    EXPECT_EQ(yirl::strengthSpread(problem, mended), 0);
  }
  // Everybody on one side: three move.
  const TeamAssignment lopsided(6, 0);
  EXPECT_EQ(moves(yirl::balanceTeams(problem, lopsided), lopsided), 3);
}

TEST(TeamBalance, EntriesOutsideTheTeamsCountAsNoTeam) {
  const TeamProblem problem{{9, 4, 6}, 2, -1, 0};
  EXPECT_EQ(yirl::teamTotals(problem, {0, 7, -3}), (std::vector<long long>{9, 0}));
  EXPECT_FALSE(yirl::hasEvenSizes(problem, {0, 2, 1}));
  const TeamAssignment split = yirl::balanceTeams(problem, {5, -1, 1});
  EXPECT_TRUE(yirl::hasEvenSizes(problem, split));
  EXPECT_EQ(yirl::strengthSpread(problem, split), 1);
}

TEST(TeamBalance, HandlesTeamsWithoutBotsAndSingleTeams) {
  // Fewer players than teams: sizes 1, 1, 0, 0 are even.
  const TeamProblem few{{7}, 4, 2, 12};
  const TeamAssignment split = yirl::balanceTeams(few, nobodyPlaced(few));
  EXPECT_TRUE(yirl::hasEvenSizes(few, split));
  EXPECT_NE(split[0], 2);
  EXPECT_TRUE(yirl::balanceTeams({{}, 2, 0, 12}, {}).empty());
  EXPECT_EQ(yirl::balanceTeams({{5, 6}, 1, -1, 0}, {-1, -1}), (TeamAssignment{0, 0}));
}

TEST(TeamBalance, LargeRostersGetEvenSizesAndCloseTotals) {
  std::mt19937 random(499);
  for (const int teams : {2, 3, 4})
    for (const int bots : {25, 60, 499}) {
      const TeamProblem problem = randomProblem(random, bots, teams, 4, 20);
      TeamAssignment current(bots, 0);  // all on the first team
      const TeamAssignment split = yirl::balanceTeams(problem, current);
      ASSERT_TRUE(yirl::hasEvenSizes(problem, split));
      // With strengths 4 to 20 and dozens of bots per team, totals within
      // one of each other are always there to be found.
      EXPECT_LE(yirl::strengthSpread(problem, split), 1) << bots << " bots, " << teams << " teams";
    }
}

TEST(RandomTeams, SplitsIntoEvenSizesAndVaries) {
  std::mt19937 random(7);
  std::set<TeamAssignment> seen;
  for (int round = 0; round < 30; ++round) {
    const TeamProblem problem{{4, 5, 6, 7, 8, 9, 10}, 3, round % 4 - 1, 12};
    const TeamAssignment split = yirl::randomTeams(problem, random);
    ASSERT_TRUE(yirl::hasEvenSizes(problem, split)) << "human on " << problem.humanTeam;
    seen.insert(split);
  }
  EXPECT_GT(seen.size(), 20u);
  // One bot and the human on two teams: the bot must face the human.
  const TeamProblem duel{{9}, 2, 1, 12};
  for (int round = 0; round < 10; ++round) EXPECT_EQ(yirl::randomTeams(duel, random), (TeamAssignment{0}));
}

TEST(RandomTeams, FewerPlayersThanTeamsLeaveTheHumansTeamToThem) {
  std::mt19937 random(3);
  EXPECT_TRUE(yirl::randomTeams({{}, 2, 1, 12}, random).empty());
  std::set<int> teamsOfTheBot;
  for (int round = 0; round < 40; ++round) {
    // Two players on three teams: the bot never joins the human.
    const TeamAssignment split = yirl::randomTeams({{9}, 3, 1, 12}, random);
    ASSERT_EQ(split.size(), 1u);
    teamsOfTheBot.insert(split[0]);
  }
  EXPECT_EQ(teamsOfTheBot, (std::set<int>{0, 2}));
}

TEST(RandomTeams, EverySplitWithTheHumanOnTheirTeamIsAsLikely) {
  // Two bots and the human on red (team 0): the human alone against both,
  // or with one of the two, each a third of the time.
  std::mt19937 random(46);
  const TeamProblem problem{{10, 11}, 2, 0, 12};
  std::map<TeamAssignment, int> seen;
  constexpr int kRounds = 3000;
  for (int round = 0; round < kRounds; ++round) ++seen[yirl::randomTeams(problem, random)];
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [split, count] : seen)
    EXPECT_NEAR(count, kRounds / 3, kRounds / 20) << split[0] << split[1];  // 1,000 each, give or take 150
}
