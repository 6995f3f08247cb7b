#include "teams/CountSplit.h"

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <unordered_set>

namespace yirl {
namespace {

// A team as the search fills it: how many bots it takes, what it holds
// before them (the human's strength on their team), and which team it is.
struct Slot {
  int bots = 0;
  long long held = 0;
  int team = 0;
  bool human = false;
};

// What a team's bots must total, and the strength of all bots not yet on
// a team before it takes them.
struct TeamGoal {
  long long least = 0, most = 0, sumLeft = 0;
};

// The teams are filled one after another, each with a count of every
// strength. A team's bots must total within the window less what it holds,
// and leave the later teams what they can take within it; how many of a
// strength it takes runs from the most down, kept to what the strengths
// left can still make: their least and greatest sum for the bots still to
// pick, and the residue all such sums share. Bot-only teams of one size are
// interchangeable, so each takes a count no greater, strength by strength,
// than the one before it; a state that failed once is not tried again.
class WindowSearch {
 public:
  WindowSearch(const std::vector<int>& values, std::vector<Slot> slots, long long low, long long high, long long& steps)
      : values_(values), slots_(std::move(slots)), low_(low), high_(high), steps_(steps) {
    const std::size_t kinds = values_.size();
    residueStep_.assign(kinds + 1, 0);
    for (std::size_t j = kinds; j-- > 0;)
      for (std::size_t i = j + 1; i < kinds; ++i) residueStep_[j] = std::gcd(residueStep_[j], values_[j] - values_[i]);
    heldAfter_.assign(slots_.size() + 1, 0);
    for (std::size_t t = slots_.size(); t-- > 0;) heldAfter_[t] = heldAfter_[t + 1] + slots_[t].held;
    chosen_.assign(slots_.size(), std::vector<int>(kinds, 0));
  }

  CountSearch run(std::vector<int> counts) {
    left_ = std::move(counts);
    long long sum = 0;
    for (std::size_t j = 0; j < values_.size(); ++j) sum += static_cast<long long>(left_[j]) * values_[j];
    if (placeTeam(0, sum)) return CountSearch::Found;
    return steps_ < 0 ? CountSearch::OutOfSteps : CountSearch::None;
  }

  const std::vector<std::vector<int>>& chosen() const { return chosen_; }

 private:
  bool symmetric(std::size_t t) const {
    return t > 0 && !slots_[t].human && !slots_[t - 1].human && slots_[t].bots == slots_[t - 1].bots;
  }

  bool placeTeam(std::size_t t, long long sumLeft) {
    const std::size_t later = slots_.size() - t - 1;
    if (later == 0) {
      // The last team takes what is left: the window of the team before
      // left it a total within its own.
      if (symmetric(t) &&
          std::lexicographical_compare(chosen_[t - 1].begin(), chosen_[t - 1].end(), left_.begin(), left_.end()))
        return false;
      chosen_[t] = left_;
      return true;
    }
    std::string key = stateKey(t);
    if (failed_.count(key)) return false;
    const auto laterCount = static_cast<long long>(later);
    const TeamGoal goal{std::max(low_ - slots_[t].held, sumLeft - (laterCount * high_ - heldAfter_[t + 1])),
                        std::min(high_ - slots_[t].held, sumLeft - (laterCount * low_ - heldAfter_[t + 1])), sumLeft};
    if (goal.least <= goal.most && pick(t, 0, slots_[t].bots, 0, symmetric(t), goal)) return true;
    if (steps_ >= 0) failed_.insert(std::move(key));
    return false;
  }

  // Chooses the counts of the strengths from `kind` on for team t: `bots`
  // more bots, `sum` chosen so far; while `belowBefore`, the counts so far
  // equal the team before's.
  bool pick(std::size_t t, std::size_t kind, int bots, long long sum, bool belowBefore, const TeamGoal& goal) {
    if (--steps_ < 0) return false;
    if (kind == values_.size())
      return bots == 0 && sum >= goal.least && sum <= goal.most && placeTeam(t + 1, goal.sumLeft - sum);
    // The least and greatest sums of `bots` bots of the strengths left, strongest first.
    long long greatest = 0, smallest = 0;
    int wanted = bots;
    for (std::size_t j = kind; j < values_.size() && wanted > 0; ++j) {
      const int take = std::min(wanted, left_[j]);
      greatest += static_cast<long long>(take) * values_[j];
      wanted -= take;
    }
    if (wanted > 0) return false;
    wanted = bots;
    for (std::size_t j = values_.size(); j-- > kind && wanted > 0;) {
      const int take = std::min(wanted, left_[j]);
      smallest += static_cast<long long>(take) * values_[j];
      wanted -= take;
    }
    const long long from = std::max(goal.least - sum, smallest), to = std::min(goal.most - sum, greatest);
    if (from > to) return false;
    if (const long long step = residueStep_[kind]; step > 0) {
      // Every such sum is `bots` times this strength less a multiple of
      // the step; the first of them from `from` up must not pass `to`.
      const long long top = static_cast<long long>(bots) * values_[kind];  // at least greatest, so from
      if (top - (top - from) / step * step > to) return false;
    }
    int ceiling = std::min(bots, left_[kind]);
    if (belowBefore) ceiling = std::min(ceiling, chosen_[t - 1][kind]);
    int rest = 0;
    for (std::size_t j = kind + 1; j < values_.size(); ++j) rest += left_[j];
    for (int count = ceiling; count >= 0 && bots - count <= rest; --count) {
      chosen_[t][kind] = count;
      left_[kind] -= count;
      const bool found = pick(t, kind + 1, bots - count, sum + static_cast<long long>(count) * values_[kind],
                              belowBefore && count == chosen_[t - 1][kind], goal);
      left_[kind] += count;
      if (found) return true;
      if (steps_ < 0) return false;
    }
    return false;
  }

  std::string stateKey(std::size_t t) const {
    std::string key;
    const auto put = [&key](int value) {
      key.push_back(static_cast<char>(value & 0xff));
      key.push_back(static_cast<char>((value >> 8) & 0xff));
    };
    put(static_cast<int>(t));
    for (const int count : left_) put(count);
    if (symmetric(t))
      for (const int count : chosen_[t - 1]) put(count);
    return key;
  }

  const std::vector<int>& values_;  // distinct, strongest first
  std::vector<Slot> slots_;
  long long low_, high_;
  long long& steps_;
  std::vector<long long> residueStep_;  // per kind: the gcd of its differences to the weaker kinds
  std::vector<long long> heldAfter_;    // per team: what the later teams hold
  std::vector<int> left_;               // per kind: bots not yet on a team
  std::vector<std::vector<int>> chosen_;
  std::unordered_set<std::string> failed_;
};

}  // namespace

CountSplit splitWithinSpread(const TeamProblem& problem, long long spread, long long& steps) {
  CountSplit split;
  if (spread < 0 || problem.teamCount < 1) return split;
  std::map<int, std::vector<std::size_t>, std::greater<>> botsOf;
  for (std::size_t bot = 0; bot < problem.strengths.size(); ++bot) botsOf[problem.strengths[bot]].push_back(bot);
  std::vector<int> values, counts;
  for (const auto& [value, bots] : botsOf) {
    values.push_back(value);
    counts.push_back(static_cast<int>(bots.size()));
  }

  const int teams = problem.teamCount;
  const bool human = problem.humanTeam >= 0 && problem.humanTeam < teams;
  const int players = static_cast<int>(problem.strengths.size()) + (human ? 1 : 0);
  const int base = players / teams, extra = players % teams;
  const long long all =
      std::accumulate(problem.strengths.begin(), problem.strengths.end(), 0LL) + (human ? problem.humanStrength : 0);

  // Each way the larger sizes can fall: on the human's team or not; the
  // bot-only teams are interchangeable, the larger ones first.
  std::vector<std::vector<Slot>> layouts;
  for (const int humanLarger : {1, 0}) {
    if (!human && humanLarger == 1) continue;
    const int largerLeft = extra - humanLarger;
    if (largerLeft < 0 || largerLeft > teams - (human ? 1 : 0)) continue;
    std::vector<Slot> slots;
    if (human) {
      if (base + humanLarger < 1) continue;
      slots.push_back({base + humanLarger - 1, problem.humanStrength, problem.humanTeam, true});
    }
    int larger = largerLeft;
    for (int team = 0; team < teams; ++team) {
      if (human && team == problem.humanTeam) continue;
      slots.push_back({base + (larger-- > 0 ? 1 : 0), 0, team, false});
    }
    layouts.push_back(std::move(slots));
  }

  // The smallest total is at most the average and the largest at least.
  const long long lowest = all / teams, highest = (all + teams - 1) / teams;
  bool outOfSteps = false;
  for (long long low = lowest; low >= highest - spread; --low)
    for (const std::vector<Slot>& slots : layouts) {
      WindowSearch search(values, slots, low, low + spread, steps);
      const CountSearch result = search.run(counts);
      if (result == CountSearch::OutOfSteps) outOfSteps = true;
      if (result != CountSearch::Found) continue;
      split.result = CountSearch::Found;
      split.teams.assign(problem.strengths.size(), 0);
      std::vector<std::size_t> handedOut(values.size(), 0);
      for (std::size_t t = 0; t < slots.size(); ++t)
        for (std::size_t kind = 0; kind < values.size(); ++kind)
          for (int n = 0; n < search.chosen()[t][kind]; ++n)
            split.teams[botsOf[values[kind]][handedOut[kind]++]] = slots[t].team;
      return split;
    }
  split.result = outOfSteps ? CountSearch::OutOfSteps : CountSearch::None;
  return split;
}

}  // namespace yirl
