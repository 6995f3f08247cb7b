#include "teams/TeamSplit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>

using yirl::TeamAssignment;
using yirl::TeamProblem;

namespace {

// The smallest spread of any split with even sizes, by trying every one.
long long bruteForceSpread(const TeamProblem& problem) {
  const std::size_t bots = problem.strengths.size();
  TeamAssignment teams(bots, 0);
  long long best = std::numeric_limits<long long>::max();
  while (true) {
    if (yirl::hasEvenSizes(problem, teams)) best = std::min(best, yirl::strengthSpread(problem, teams));
    std::size_t digit = 0;
    while (digit < bots && ++teams[digit] == problem.teamCount) teams[digit++] = 0;
    if (digit == bots) return best;
  }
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
  // Skills 1 to 5 make strengths 4 to 20; wide ranges make ties rare and
  // the search's shortcuts matter more.
  for (const auto& [lowest, highest] : {std::pair{4, 20}, std::pair{0, 1000}})
    for (const Shape shape : {Shape{2, 14}, Shape{3, 10}, Shape{4, 8}})
      for (int round = 0; round < 40; ++round) {
        const int bots = std::uniform_int_distribution<int>(1, shape.maxBots)(random);
        const TeamProblem problem = randomProblem(random, bots, shape.teams, lowest, highest);
        const TeamAssignment split = yirl::balanceTeams(problem, nobodyPlaced(problem));
        ASSERT_TRUE(yirl::hasEvenSizes(problem, split));
        ASSERT_EQ(yirl::strengthSpread(problem, split), bruteForceSpread(problem))
            << bots << " bots, " << shape.teams << " teams, human on " << problem.humanTeam;
      }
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
