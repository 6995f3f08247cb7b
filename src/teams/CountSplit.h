// An exact search for a split whose team totals lie within a given spread,
// over how many bots of each strength each team takes rather than over the
// bots themselves: bots of equal strength are interchangeable, and rosters
// hold at most a few dozen distinct strengths, most of them only a few.
#pragma once

#include "teams/TeamSplit.h"

namespace yirl {

enum class CountSearch {
  Found,       // `teams` holds a split with even sizes within the spread
  None,        // no split with even sizes comes within the spread
  OutOfSteps,  // the step budget ran out before either was known
};

struct CountSplit {
  CountSearch result = CountSearch::None;
  TeamAssignment teams;
};

// Whether a split with even sizes has all team totals (the human's strength
// counted) within `spread` of each other. Each step of the search takes one
// from `steps`, shared between calls so a caller bounds their sum.
CountSplit splitWithinSpread(const TeamProblem& problem, long long spread, long long& steps);

}  // namespace yirl
