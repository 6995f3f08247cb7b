#include "teams/TeamSplit.h"

#include "teams/CountSplit.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <unordered_set>

namespace yirl {
namespace {

bool hasHuman(const TeamProblem& problem) { return problem.humanTeam >= 0 && problem.humanTeam < problem.teamCount; }

// Every team has `base` or `base + 1` players, `extra` of them base + 1.
struct EvenSizes {
  int base = 0;
  int extra = 0;
};

EvenSizes evenSizesFor(const TeamProblem& problem) {
  const int players = static_cast<int>(problem.strengths.size()) + (hasHuman(problem) ? 1 : 0);
  return {players / problem.teamCount, players % problem.teamCount};
}

// The teams while bots are put on them: players, strength totals, and how
// many teams have reached the larger size. A team can take a bot while it
// is below the smaller size, or at it while larger teams are still due, so
// every partial split can still be completed into even sizes.
class TeamFill {
 public:
  explicit TeamFill(const TeamProblem& problem)
      : sizes_(evenSizesFor(problem)), size_(problem.teamCount, 0), total_(problem.teamCount, 0) {
    if (hasHuman(problem)) add(problem.humanTeam, problem.humanStrength);
  }

  bool canTake(int team) const {
    return size_[team] < sizes_.base || (size_[team] == sizes_.base && larger_ < sizes_.extra);
  }
  // How many more bots the team can still take.
  int room(int team) const {
    if (size_[team] > sizes_.base) return 0;
    return sizes_.base - size_[team] + (larger_ < sizes_.extra ? 1 : 0);
  }
  // How many more bots the team must still take.
  int due(int team) const { return std::max(0, sizes_.base - size_[team]); }
  // How many teams must still reach the larger size, and whether a team
  // can still end at the smaller one.
  int largerStillDue() const { return sizes_.extra - larger_; }
  bool canEndSmaller(int team) const { return size_[team] <= sizes_.base; }

  void add(int team, int strength) {
    if (size_[team] == sizes_.base) ++larger_;
    ++size_[team];
    total_[team] += strength;
  }
  void remove(int team, int strength) {
    --size_[team];
    if (size_[team] == sizes_.base) --larger_;
    total_[team] -= strength;
  }
  // Moving a bot keeps even sizes only from a larger team to a smaller one.
  bool canMove(int from, int to) const { return size_[from] == sizes_.base + 1 && size_[to] == sizes_.base; }

  int teamCount() const { return static_cast<int>(size_.size()); }
  int size(int team) const { return size_[team]; }
  long long total(int team) const { return total_[team]; }
  long long spread() const {
    const auto [least, most] = std::minmax_element(total_.begin(), total_.end());
    return *most - *least;
  }

 private:
  EvenSizes sizes_;
  std::vector<int> size_;
  std::vector<long long> total_;
  int larger_ = 0;
};

// The bots' indices, strongest first (equal strengths in their order).
std::vector<int> strongestFirst(const std::vector<int>& strengths) {
  std::vector<int> order(strengths.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return strengths[a] > strengths[b]; });
  return order;
}

// Strongest first, each bot to the weakest team that can take it; then, as
// long as some pair of teams gets closer by it, the swap of two bots or the
// move of one bot (from a larger team to a smaller one) that brings the
// pair closest. Each step lowers the sum of the squared totals, so the
// improvement ends.
TeamAssignment heuristicBalance(const TeamProblem& problem) {
  TeamFill fill(problem);
  TeamAssignment teams(problem.strengths.size(), 0);
  // Each team's bots by strength, so a pair of teams is searched by value.
  std::vector<std::map<int, std::vector<int>>> byStrength(problem.teamCount);
  for (int bot : strongestFirst(problem.strengths)) {
    int weakest = -1;
    for (int team = 0; team < problem.teamCount; ++team)
      if (fill.canTake(team) && (weakest < 0 || fill.total(team) < fill.total(weakest))) weakest = team;
    fill.add(weakest, problem.strengths[bot]);
    teams[bot] = weakest;
    byStrength[weakest][problem.strengths[bot]].push_back(bot);
  }

  struct Step {
    long long gap = 0;  // the pair's difference afterwards
    int strong = 0, weak = 0;
    int given = 0;   // strength moving from the stronger team
    int taken = -1;  // strength moving back, -1 for a move
  };
  const auto bestStepFor = [&](int strong, int weak) {
    const long long difference = fill.total(strong) - fill.total(weak);
    Step best{difference, strong, weak, 0, -1};
    for (const auto& [given, givenBots] : byStrength[strong]) {
      if (fill.canMove(strong, weak) && given > 0 && given < difference &&
          std::llabs(difference - 2LL * given) < best.gap)
        best = {std::llabs(difference - 2LL * given), strong, weak, given, -1};
      for (const auto& [taken, takenBots] : byStrength[weak]) {
        const long long shift = given - taken;
        if (shift > 0 && shift < difference && std::llabs(difference - 2 * shift) < best.gap)
          best = {std::llabs(difference - 2 * shift), strong, weak, given, taken};
      }
    }
    return best;
  };
  const auto moveOne = [&](int strength, int from, int to) {
    auto& bots = byStrength[from][strength];
    const int bot = bots.back();
    bots.pop_back();
    if (bots.empty()) byStrength[from].erase(strength);
    byStrength[to][strength].push_back(bot);
    fill.remove(from, strength);
    fill.add(to, strength);
    teams[bot] = to;
  };

  for (bool improved = true; improved;) {
    improved = false;
    std::vector<std::pair<int, int>> pairs;
    for (int a = 0; a < problem.teamCount; ++a)
      for (int b = 0; b < problem.teamCount; ++b)
        if (fill.total(a) > fill.total(b)) pairs.emplace_back(a, b);
    std::sort(pairs.begin(), pairs.end(), [&](const auto& x, const auto& y) {
      return fill.total(x.first) - fill.total(x.second) > fill.total(y.first) - fill.total(y.second);
    });
    for (const auto& [strong, weak] : pairs) {
      const Step step = bestStepFor(strong, weak);
      if (step.gap >= fill.total(strong) - fill.total(weak)) continue;
      if (step.taken >= 0) moveOne(step.taken, weak, strong);
      moveOne(step.given, strong, weak);
      improved = true;
      break;
    }
  }
  return teams;
}

// A depth-first search over the bots, strongest first, for the split with
// the smallest spread. Bots of equal strength and teams in equal states are
// interchangeable, so a state (how many bots are placed, and each team's
// size and total, bot-only teams in any order) is explored once; a branch
// ends where even the most favourable rest of the bots cannot beat the best
// split found, starting from the heuristic's. The search stops early at a
// split that no split can beat.
class ExactBalance {
 public:
  ExactBalance(const TeamProblem& problem, std::vector<int> order)
      : problem_(problem), order_(std::move(order)), fill_(problem) {
    for (int bot : order_) strengths_.push_back(problem.strengths[bot]);
    prefix_.assign(strengths_.size() + 1, 0);
    for (std::size_t i = 0; i < strengths_.size(); ++i) prefix_[i + 1] = prefix_[i] + strengths_[i];
    const long long total = prefix_.back() + (hasHuman(problem) ? problem.humanStrength : 0);
    // The largest total is at least the average, the smallest at most.
    averageUp_ = (total + problem.teamCount - 1) / problem.teamCount;
    averageDown_ = total / problem.teamCount;
    // Every total is a multiple of the strengths' common divisor, and so is
    // the spread; equal totals need a total that divides evenly.
    for (int strength : strengths_) step_ = std::gcd(step_, static_cast<long long>(strength));
    if (hasHuman(problem)) step_ = std::gcd(step_, static_cast<long long>(problem.humanStrength));
    step_ = std::max(step_, 1LL);
    const bool equalTotalsPossible = total % problem.teamCount == 0 && (total / problem.teamCount) % step_ == 0;
    unbeatable_ = equalTotalsPossible ? 0 : step_;
    choice_.assign(strengths_.size(), 0);
    candidates_.resize(strengths_.size());
    totalBytes_ = total < (1LL << 16) ? 2 : 8;
  }

  // No split has a smaller spread: what the bound gives before any bot is
  // placed, in whole steps, and the unbeatable spread.
  long long leastPossible() const {
    const long long bound = lowerBound(0);
    return std::max(unbeatable_, (bound + step_ - 1) / step_ * step_);
  }

  TeamAssignment run(const TeamAssignment& start) {
    best_ = strengthSpread(problem_, start);
    for (std::size_t i = 0; i < order_.size(); ++i) choice_[i] = start[order_[i]];
    bestChoice_ = choice_;
    if (best_ > unbeatable_) visit(0);
    TeamAssignment teams(problem_.strengths.size(), 0);
    for (std::size_t i = 0; i < order_.size(); ++i) teams[order_[i]] = bestChoice_[i];
    return teams;
  }

 private:
  void visit(std::size_t placed) {
    if (finished_) return;
    if (placed == strengths_.size()) {
      const long long spread = fill_.spread();
      if (spread < best_) {
        best_ = spread;
        bestChoice_ = choice_;
        finished_ = best_ <= unbeatable_;
      }
      return;
    }
    if (lowerBound(placed) > best_ - step_) return;
    if (!seen_.insert(stateKey(placed)).second) return;

    // The weakest team first, so good splits are found early.
    std::vector<int>& candidates = candidates_[placed];
    candidates.clear();
    for (int team = 0; team < fill_.teamCount(); ++team) {
      if (!fill_.canTake(team)) continue;
      auto at = candidates.end();
      while (at != candidates.begin() && fill_.total(*(at - 1)) > fill_.total(team)) --at;
      candidates.insert(at, team);
    }
    const int strength = strengths_[placed];
    for (std::size_t c = 0; c < candidates.size() && !finished_; ++c) {
      const int team = candidates[c];
      if (std::any_of(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(c),
                      [&](int earlier) { return sameState(earlier, team); }))
        continue;
      fill_.add(team, strength);
      choice_[placed] = team;
      visit(placed + 1);
      fill_.remove(team, strength);
    }
  }

  bool sameState(int a, int b) const {
    return fill_.size(a) == fill_.size(b) && fill_.total(a) == fill_.total(b) && a != problem_.humanTeam &&
           b != problem_.humanTeam;
  }

  // No completion of this state has a smaller spread. Each team ends at
  // least at its total plus the weakest bots it must still take, and at most
  // at its total plus the strongest it may still take; the largest total is
  // at least the average and the smallest at most. While teams must still
  // reach the larger size, one of those that can ends with a bot more than
  // it must take; and one of the teams that can end at the smaller size
  // does, with just the bots it must take.
  long long lowerBound(std::size_t placed) const {
    const std::size_t left = strengths_.size() - placed;
    const auto weakest = [&](std::size_t count) {
      count = std::min(count, left);
      return prefix_.back() - prefix_[strengths_.size() - count];
    };
    const auto strongest = [&](std::size_t count) {
      count = std::min(count, left);
      return prefix_[placed + count] - prefix_[placed];
    };
    long long highestLow = averageUp_;
    long long lowestHigh = averageDown_;
    long long lowestGrown = std::numeric_limits<long long>::max();
    long long highestKeptSmall = std::numeric_limits<long long>::min();
    for (int team = 0; team < fill_.teamCount(); ++team) {
      const long long total = fill_.total(team);
      const std::size_t due = fill_.due(team);
      highestLow = std::max(highestLow, total + weakest(due));
      lowestHigh = std::min(lowestHigh, total + strongest(fill_.room(team)));
      if (fill_.canEndSmaller(team)) {
        lowestGrown = std::min(lowestGrown, total + weakest(due + 1));
        highestKeptSmall = std::max(highestKeptSmall, total + strongest(due));
      }
    }
    if (fill_.largerStillDue() > 0) highestLow = std::max(highestLow, lowestGrown);
    if (highestKeptSmall != std::numeric_limits<long long>::min()) lowestHigh = std::min(lowestHigh, highestKeptSmall);
    return std::max(0LL, highestLow - lowestHigh);
  }

  // The state as bytes of a fixed width for the problem: small enough, for
  // rosters of bots with skills, to need no allocation of its own.
  std::string stateKey(std::size_t placed) const {
    std::vector<std::pair<int, long long>>& teams = keyTeams_;
    teams.clear();
    std::pair<int, long long> human{0, 0};
    for (int team = 0; team < fill_.teamCount(); ++team) {
      if (team == problem_.humanTeam)
        human = {fill_.size(team), fill_.total(team)};
      else
        teams.emplace_back(fill_.size(team), fill_.total(team));
    }
    std::sort(teams.begin(), teams.end());
    teams.push_back(human);
    std::string key;
    const auto put = [&key](unsigned long long value, int bytes) {
      for (int i = 0; i < bytes; ++i) key.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    put(placed, 1);  // the search runs only up to kExactBalanceLimit bots
    for (const auto& [size, total] : teams) {
      put(static_cast<unsigned long long>(size), 1);
      put(static_cast<unsigned long long>(total), totalBytes_);
    }
    return key;
  }

  const TeamProblem& problem_;
  std::vector<int> order_;
  std::vector<int> strengths_;     // in search order
  std::vector<long long> prefix_;  // prefix sums of strengths_
  TeamFill fill_;
  std::vector<int> choice_, bestChoice_;
  long long best_ = std::numeric_limits<long long>::max();
  long long unbeatable_ = 0;
  long long averageUp_ = 0, averageDown_ = 0;
  long long step_ = 0;
  bool finished_ = false;
  std::unordered_set<std::string> seen_;
  std::vector<std::vector<int>> candidates_;  // one list per depth
  mutable std::vector<std::pair<int, long long>> keyTeams_;
  int totalBytes_ = 8;
};

// A bound from what the totals can be at all: every bot's strength is the
// weakest one's plus a multiple of the differences' common divisor g, so a
// team of c bots totals c times the weakest (and the human's strength on
// their team) plus a multiple of g, and the totals add up to the whole.
// The closest totals of that kind, whichever teams take the larger size,
// are no further apart than any split's: a split must also keep each
// team's multiple within what its bots can make.
long long latticeBound(const TeamProblem& problem) {
  if (problem.strengths.empty() || problem.teamCount > 8) return 0;  // 8 teams: 70 ways to choose the larger
  const long long weakest = *std::min_element(problem.strengths.begin(), problem.strengths.end());
  long long divisor = 0;
  for (const int strength : problem.strengths) divisor = std::gcd(divisor, strength - weakest);
  const long long all = std::accumulate(problem.strengths.begin(), problem.strengths.end(), 0LL) +
                        (hasHuman(problem) ? problem.humanStrength : 0);
  const EvenSizes sizes = evenSizesFor(problem);
  const int teams = problem.teamCount;
  long long bound = std::numeric_limits<long long>::max();
  for (unsigned larger = 0; larger < (1u << teams); ++larger) {
    if (std::popcount(larger) != sizes.extra) continue;
    std::vector<long long> base(teams);  // each team's total less its multiple of the divisor
    bool possible = true;
    for (int team = 0; team < teams; ++team) {
      const bool human = hasHuman(problem) && team == problem.humanTeam;
      const int bots = sizes.base + static_cast<int>(larger >> team & 1) - (human ? 1 : 0);
      possible = possible && bots >= 0;
      base[team] = bots * weakest + (human ? problem.humanStrength : 0);
    }
    if (!possible) continue;
    if (divisor == 0) {  // all bots as strong: the totals are the bases
      const auto [least, most] = std::minmax_element(base.begin(), base.end());
      bound = std::min(bound, *most - *least);
      continue;
    }
    // The closest totals have their smallest within two steps of the
    // average: from each smallest, every team at its lowest total of its
    // kind, then the rest of the whole a step at a time onto the lowest.
    const long long average = all / teams;
    for (long long lowest = average - 3 * divisor; lowest <= average; ++lowest) {
      std::vector<long long> totals(teams);
      long long left = all;
      for (int team = 0; team < teams; ++team) {
        totals[team] = lowest + (((base[team] - lowest) % divisor) + divisor) % divisor;
        left -= totals[team];
      }
      if (left < 0) continue;
      for (; left >= divisor; left -= divisor) *std::min_element(totals.begin(), totals.end()) += divisor;
      const auto [least, most] = std::minmax_element(totals.begin(), totals.end());
      bound = std::min(bound, *most - *least);
    }
  }
  return bound == std::numeric_limits<long long>::max() ? 0 : bound;
}

// The totals of other teams that a split of two teams is measured against:
// the split then keeps all teams closest, then the two.
struct OtherTeams {
  long long lowest = std::numeric_limits<long long>::max();
  long long highest = std::numeric_limits<long long>::min();
};

// The best split onto two teams, by a table over the bots: which totals c
// of the first k bots can make, and the bot that first made each one, so a
// total is traced back to its bots. Strengths are small integers, so the
// table is small: for 499 bots of strength 4 to 20, 251 counts by 5,001
// totals. None when the table would not be (strengths in the thousands).
std::optional<TeamAssignment> exactTwoTeams(const TeamProblem& problem, OtherTeams others = {}) {
  const std::vector<int>& strengths = problem.strengths;
  const std::size_t bots = strengths.size();
  const EvenSizes sizes = evenSizesFor(problem);
  const bool human = hasHuman(problem);
  const int humanOnFirst = human && problem.humanTeam == 0 ? 1 : 0;
  // The bot counts the first team may end with: either size, less the human's place.
  std::vector<int> counts;
  for (const int players : {sizes.base, sizes.base + sizes.extra}) {
    const int count = players - humanOnFirst;
    if (count >= 0 && count <= static_cast<int>(bots) && std::find(counts.begin(), counts.end(), count) == counts.end())
      counts.push_back(count);
  }
  if (counts.empty()) return std::nullopt;  // not reached: even sizes always exist
  const int most = *std::max_element(counts.begin(), counts.end());

  std::vector<int> sorted = strengths;
  std::sort(sorted.begin(), sorted.end(), std::greater<>());
  const long long widest = std::accumulate(sorted.begin(), sorted.begin() + most, 0LL) + 1;
  constexpr long long kMostCells = 1LL << 24;
  if (bots >= std::numeric_limits<std::uint16_t>::max() || widest * (most + 1) > kMostCells) return std::nullopt;
  const auto width = static_cast<std::size_t>(widest);
  const std::size_t words = (width + 63) / 64;

  // reach: a bit per (count, total); first: 1 + the bot that first reached it.
  std::vector<std::uint64_t> reach(static_cast<std::size_t>(most + 1) * words, 0);
  std::vector<std::uint16_t> first(static_cast<std::size_t>(most + 1) * width, 0);
  reach[0] = 1;
  for (std::size_t bot = 0; bot < bots; ++bot) {
    const auto strength = static_cast<std::size_t>(strengths[bot]);
    const std::size_t wordShift = strength / 64, bitShift = strength % 64;
    // From the larger counts down, so each row still holds the totals
    // without this bot when the next row reads it.
    for (int count = std::min<int>(static_cast<int>(bot), most - 1); count >= 0; --count) {
      const std::uint64_t* from = &reach[static_cast<std::size_t>(count) * words];
      std::uint64_t* to = &reach[static_cast<std::size_t>(count + 1) * words];
      for (std::size_t word = wordShift; word < words; ++word) {
        std::uint64_t shifted = from[word - wordShift] << bitShift;
        if (bitShift != 0 && word > wordShift) shifted |= from[word - wordShift - 1] >> (64 - bitShift);
        std::uint64_t fresh = shifted & ~to[word];
        if (fresh == 0) continue;
        to[word] |= fresh;
        for (; fresh != 0; fresh &= fresh - 1)
          first[static_cast<std::size_t>(count + 1) * width + word * 64 + std::countr_zero(fresh)] =
              static_cast<std::uint16_t>(bot + 1);
      }
    }
  }

  const long long all = std::accumulate(strengths.begin(), strengths.end(), 0LL);
  const long long humanFirst = humanOnFirst ? problem.humanStrength : 0;
  const long long humanSecond = human && problem.humanTeam == 1 ? problem.humanStrength : 0;
  std::pair<long long, long long> bestGap{std::numeric_limits<long long>::max(), 0};  // all teams', the two's
  int bestCount = 0;
  std::size_t bestTotal = 0;
  for (const int count : counts)
    for (std::size_t total = 0; total < width; ++total) {
      if (!(reach[static_cast<std::size_t>(count) * words + total / 64] >> (total % 64) & 1)) continue;
      const long long a = static_cast<long long>(total) + humanFirst,
                      b = all - static_cast<long long>(total) + humanSecond;
      const std::pair gap{std::max({a, b, others.highest}) - std::min({a, b, others.lowest}), std::llabs(a - b)};
      if (gap < bestGap) {
        bestGap = gap;
        bestCount = count;
        bestTotal = total;
      }
    }

  TeamAssignment teams(bots, 1);
  for (int count = bestCount; count > 0; --count) {
    const std::size_t bot = first[static_cast<std::size_t>(count) * width + bestTotal] - 1u;
    teams[bot] = 0;
    bestTotal -= static_cast<std::size_t>(strengths[bot]);
  }
  return teams;
}

// While it brings the teams closer, the bots of a pair of teams are split
// anew between the two as well as two teams can be, their sizes kept: all
// teams closest first, then the pair. Each step lowers the spread, or keeps
// it and lowers the sum of the squared totals, so the improvement ends.
void improveByPairs(const TeamProblem& problem, TeamAssignment& teams) {
  const auto measure = [&] {
    const std::vector<long long> totals = teamTotals(problem, teams);
    long long squares = 0;
    for (const long long total : totals) squares += total * total;
    return std::pair{strengthSpread(problem, teams), squares};
  };
  for (bool improved = true; improved;) {
    improved = false;
    const std::vector<long long> totals = teamTotals(problem, teams);
    std::vector<std::pair<int, int>> pairs;
    for (int a = 0; a < problem.teamCount; ++a)
      for (int b = a + 1; b < problem.teamCount; ++b) pairs.emplace_back(a, b);
    // The pairs furthest apart first.
    std::stable_sort(pairs.begin(), pairs.end(), [&](const auto& x, const auto& y) {
      return std::llabs(totals[x.first] - totals[x.second]) > std::llabs(totals[y.first] - totals[y.second]);
    });
    const auto before = measure();
    for (const auto& [a, b] : pairs) {
      TeamProblem pair;
      std::vector<std::size_t> members;
      for (std::size_t bot = 0; bot < teams.size(); ++bot)
        if (teams[bot] == a || teams[bot] == b) {
          members.push_back(bot);
          pair.strengths.push_back(problem.strengths[bot]);
        }
      pair.teamCount = 2;
      pair.humanTeam = !hasHuman(problem) ? -1 : problem.humanTeam == a ? 0 : problem.humanTeam == b ? 1 : -1;
      pair.humanStrength = problem.humanStrength;
      OtherTeams others;
      for (int team = 0; team < problem.teamCount; ++team)
        if (team != a && team != b) {
          others.lowest = std::min(others.lowest, totals[team]);
          others.highest = std::max(others.highest, totals[team]);
        }
      const std::optional<TeamAssignment> split = exactTwoTeams(pair, others);
      if (!split) continue;
      const TeamAssignment kept = teams;
      for (std::size_t i = 0; i < members.size(); ++i) teams[members[i]] = (*split)[i] == 0 ? a : b;
      if (measure() < before) {
        improved = true;
        break;
      }
      teams = kept;
    }
  }
}

// The same split of strengths onto the containers with as few bots moved as
// possible: the bot-only teams may trade places, and on each team the bots
// that already stand there stay, strength for strength.
TeamAssignment movingFewest(const TeamProblem& problem, const TeamAssignment& split, const TeamAssignment& current) {
  const int teamCount = problem.teamCount;
  std::vector<std::map<int, int>> wanted(teamCount), standing(teamCount);
  for (std::size_t bot = 0; bot < split.size(); ++bot) {
    ++wanted[split[bot]][problem.strengths[bot]];
    if (current[bot] >= 0 && current[bot] < teamCount) ++standing[current[bot]][problem.strengths[bot]];
  }

  std::vector<int> place(teamCount);  // the container of each team of the split
  std::iota(place.begin(), place.end(), 0);
  std::vector<int> movable;
  for (int team = 0; team < teamCount; ++team)
    if (team != problem.humanTeam) movable.push_back(team);
  if (movable.size() <= 6) {  // 720 orders at most
    const auto kept = [&](const std::vector<int>& order) {
      int count = 0;
      for (int team = 0; team < teamCount; ++team)
        for (const auto& [strength, n] : wanted[team]) {
          const auto there = standing[order[team]].find(strength);
          if (there != standing[order[team]].end()) count += std::min(n, there->second);
        }
      return count;
    };
    std::vector<int> order = place, targets = movable;
    int bestKept = kept(place);
    while (std::next_permutation(targets.begin(), targets.end())) {
      for (std::size_t i = 0; i < movable.size(); ++i) order[movable[i]] = targets[i];
      if (const int k = kept(order); k > bestKept) {
        bestKept = k;
        place = order;
      }
    }
  }

  std::vector<std::map<int, int>> open(teamCount);  // per container
  for (int team = 0; team < teamCount; ++team) open[place[team]] = wanted[team];
  TeamAssignment result(split.size(), -1);
  for (std::size_t bot = 0; bot < split.size(); ++bot) {
    const int container = current[bot];
    if (container < 0 || container >= teamCount) continue;
    int& slots = open[container][problem.strengths[bot]];
    if (slots > 0) {
      --slots;
      result[bot] = container;
    }
  }
  for (std::size_t bot = 0; bot < split.size(); ++bot) {
    if (result[bot] >= 0) continue;
    for (int container = 0; container < teamCount; ++container) {
      int& slots = open[container][problem.strengths[bot]];
      if (slots > 0) {
        --slots;
        result[bot] = container;
        break;
      }
    }
  }
  return result;
}

// Every total is a multiple of the strengths' common divisor, the human's
// counted, and so is every spread.
long long spreadStep(const TeamProblem& problem) {
  long long step = hasHuman(problem) ? problem.humanStrength : 0;
  for (const int strength : problem.strengths) step = std::gcd(step, static_cast<long long>(strength));
  return std::max(step, 1LL);
}

// How long the search by counts may take: a few milliseconds.
constexpr long long kCountSearchSteps = 400'000;

}  // namespace

bool hasEvenSizes(const TeamProblem& problem, const TeamAssignment& teams) {
  if (teams.size() != problem.strengths.size()) return false;
  std::vector<int> sizes(problem.teamCount, 0);
  if (hasHuman(problem)) ++sizes[problem.humanTeam];
  for (int team : teams) {
    if (team < 0 || team >= problem.teamCount) return false;
    ++sizes[team];
  }
  const auto [least, most] = std::minmax_element(sizes.begin(), sizes.end());
  return *most - *least <= 1;
}

std::vector<long long> teamTotals(const TeamProblem& problem, const TeamAssignment& teams) {
  std::vector<long long> totals(problem.teamCount, 0);
  if (hasHuman(problem)) totals[problem.humanTeam] += problem.humanStrength;
  for (std::size_t bot = 0; bot < teams.size() && bot < problem.strengths.size(); ++bot)
    if (teams[bot] >= 0 && teams[bot] < problem.teamCount) totals[teams[bot]] += problem.strengths[bot];
  return totals;
}

long long strengthSpread(const TeamProblem& problem, const TeamAssignment& teams) {
  const std::vector<long long> totals = teamTotals(problem, teams);
  const auto [least, most] = std::minmax_element(totals.begin(), totals.end());
  return *most - *least;
}

BalancedTeams balanceWithBound(const TeamProblem& problem, const TeamAssignment& current) {
  if (problem.teamCount < 1) return {};
  TeamAssignment now = current;
  now.resize(problem.strengths.size(), -1);
  std::optional<TeamAssignment> split;
  if (problem.teamCount == 2) split = exactTwoTeams(problem);
  bool proven = split.has_value();
  if (!split) {
    split = heuristicBalance(problem);
    if (problem.strengths.size() <= kExactBalanceLimit) {
      split = ExactBalance(problem, strongestFirst(problem.strengths)).run(*split);
      proven = true;
    } else {
      improveByPairs(problem, *split);
    }
  }
  BalancedTeams balanced;
  balanced.spread = strengthSpread(problem, *split);
  balanced.leastPossible = balanced.spread;
  if (!proven) {
    // From the bound up, a step at a time, until a split comes within it
    // (then the split is the best) or the search runs out of steps.
    const long long step = spreadStep(problem);
    long long least =
        std::max(ExactBalance(problem, strongestFirst(problem.strengths)).leastPossible(), latticeBound(problem));
    least = (least + step - 1) / step * step;
    long long steps = kCountSearchSteps;
    for (; least < balanced.spread; least += step) {
      CountSplit closer = splitWithinSpread(problem, least, steps);
      if (closer.result == CountSearch::OutOfSteps) break;
      if (closer.result == CountSearch::Found) {
        split = std::move(closer.teams);
        balanced.spread = strengthSpread(problem, *split);
        break;
      }
    }
    balanced.leastPossible = std::min(least, balanced.spread);
  }
  balanced.teams = hasEvenSizes(problem, now) && strengthSpread(problem, now) <= balanced.spread
                       ? now
                       : movingFewest(problem, *split, now);
  balanced.spread = strengthSpread(problem, balanced.teams);
  return balanced;
}

TeamAssignment balanceTeams(const TeamProblem& problem, const TeamAssignment& current) {
  return balanceWithBound(problem, current).teams;
}

TeamAssignment randomTeams(const TeamProblem& problem, std::mt19937& random) {
  if (problem.teamCount < 1) return {};
  const EvenSizes sizes = evenSizesFor(problem);
  std::vector<int> players(problem.teamCount, sizes.base);
  std::vector<int> others;  // the teams that may get the larger size at random
  int largerLeft = sizes.extra;
  for (int team = 0; team < problem.teamCount; ++team)
    if (!hasHuman(problem) || team != problem.humanTeam) others.push_back(team);
  if (hasHuman(problem)) {
    // The human's team is one of the larger as often as the human would
    // land on a larger team if every player drew a place.
    const long long onLarger = static_cast<long long>(sizes.extra) * (sizes.base + 1);
    const long long onSmaller = static_cast<long long>(problem.teamCount - sizes.extra) * sizes.base;
    if (std::uniform_int_distribution<long long>(1, onLarger + onSmaller)(random) <= onLarger) {
      ++players[problem.humanTeam];
      --largerLeft;
    }
    --players[problem.humanTeam];  // the human's own place
  }
  std::shuffle(others.begin(), others.end(), random);
  for (int i = 0; i < largerLeft; ++i) ++players[others[i]];
  std::vector<int> slots;  // one entry per bot's place
  for (int team = 0; team < problem.teamCount; ++team) slots.insert(slots.end(), players[team], team);
  std::shuffle(slots.begin(), slots.end(), random);
  return slots;
}

}  // namespace yirl
