// Splitting bots into teams by strength: the teams' sizes, counting the
// human player on their team, differ by at most one, and the teams'
// strength totals differ as little as possible. Plain numbers: a bot is its
// strength, a team its index.
#pragma once

#include <cstddef>
#include <random>
#include <vector>

namespace yirl {

struct TeamProblem {
  std::vector<int> strengths;  // one per bot, each at least 0
  int teamCount = 2;           // at least 1
  int humanTeam = -1;          // the team the human plays on, -1 for none of them
  int humanStrength = 0;
};

// The team of each bot, in the order of the problem's bots.
using TeamAssignment = std::vector<int>;

// Whether every bot has a team and the teams' sizes, the human counted,
// differ by at most one.
bool hasEvenSizes(const TeamProblem& problem, const TeamAssignment& teams);
// The teams' strength totals, the human's included.
std::vector<long long> teamTotals(const TeamProblem& problem, const TeamAssignment& teams);
// The largest total less the smallest.
long long strengthSpread(const TeamProblem& problem, const TeamAssignment& teams);

// Two teams always get a provably best split. More teams get one by a
// search over the bots up to this many bots; above it a greedy split,
// improved by swaps and moves, then by splitting the bots of two teams anew
// as well as two teams can be split, while that brings a pair closer; and
// when that split does not meet the proven bound, a search over how many
// bots of each strength each team takes, from the bound up, within a budget
// of a few milliseconds.
inline constexpr std::size_t kExactBalanceLimit = 24;

struct BalancedTeams {
  TeamAssignment teams;
  long long spread = 0;  // of `teams`
  // No split with even sizes has a smaller spread: equal to `spread` when
  // the split is provably the best, else a bound the split comes close to.
  long long leastPossible = 0;
};

// The best split found, moving as few bots away from `current` (their
// teams now; any entry outside the teams counts as no team) as that split's
// strengths allow. When `current` already has even sizes and a spread as
// small, it is kept as it is.
BalancedTeams balanceWithBound(const TeamProblem& problem, const TeamAssignment& current);
// The same split alone.
TeamAssignment balanceTeams(const TeamProblem& problem, const TeamAssignment& current);

// A split at random into even sizes, strengths aside: every split of the
// players (the human counted) into even sizes that puts the human on
// their team is as likely.
TeamAssignment randomTeams(const TeamProblem& problem, std::mt19937& random);

}  // namespace yirl
