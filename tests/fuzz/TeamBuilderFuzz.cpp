// The team builder on containers restored from a hand-edited profile and a
// hand-edited roster: names twice, in other letter cases, unknown to the
// roster, of any bytes. Input: the mode, the human's team and strength,
// the roster, the seven containers, then what the user presses.
// Invariants: Balance and Random Teams keep the same bots (each once, the
// case of a name aside) on the teams in use, with sizes that differ by at
// most one counting the human, and change no other container; a second
// Balance keeps what the first gave, and with the few bots here each
// Balance tells a split known to be the best. Fill to only appends bots of
// the roster that were not playing, each once, never past the number asked
// for, stops short only when the roster runs out, and always says so; in
// CTF and TeamPlay it keeps the sizes of the teams it fills even when they
// were. A roster of 25 to 80 bots of one to four strengths on three or
// four teams, balanced directly: even sizes, a spread within one step of
// its bound, a bound no split made at random passes, and a second balance
// that keeps the first.
#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "roster/RosterText.h"
#include "teams/TeamBuilder.h"

using namespace yirl;

namespace {

constexpr int kModes[] = {kModeDeathMatch, kModeCtf, kModeTeamPlay, kModeRandom};

std::string upper(const std::string& name) {
  std::string text = name;
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::vector<Container> groupContainers(int mode) {
  switch (mode) {
    case kModeDeathMatch:
      return {Container::DeathMatch};
    case kModeCtf:
      return {Container::Red, Container::Blue};
    case kModeTeamPlay:
      return {Container::Team1, Container::Team2, Container::Team3, Container::Team4};
    default:
      return {};
  }
}

std::multiset<std::string> upperNames(const PlayerContainers& containers, const std::vector<Container>& group) {
  std::multiset<std::string> names;
  for (Container container : group)
    for (const std::string& name : containers.names(container)) names.insert(upper(name));
  return names;
}

void checkOthersUnchanged(const PlayerContainers& before, const PlayerContainers& after,
                          const std::vector<Container>& touched) {
  for (int i = 0; i < kContainerCount; ++i) {
    const auto container = static_cast<Container>(i);
    if (std::find(touched.begin(), touched.end(), container) == touched.end())
      check(before.names(container) == after.names(container));
  }
}

void checkSplit(const PlayerContainers& before, const PlayerContainers& after, const TeamBuilderInputs& inputs) {
  const std::vector<Container> teams = teamsInUse(before, inputs);
  checkOthersUnchanged(before, after, groupContainers(inputs.mode));
  const std::multiset<std::string> was = upperNames(before, groupContainers(inputs.mode));
  const std::multiset<std::string> now = upperNames(after, groupContainers(inputs.mode));
  check(std::set<std::string>(was.begin(), was.end()) == std::set<std::string>(now.begin(), now.end()));
  check(std::set<std::string>(now.begin(), now.end()).size() == now.size());  // each bot once
  int smallest = 1 << 30, largest = 0;
  for (Container team : teams) {
    const int players = static_cast<int>(after.names(team).size()) + (inputs.humanTeam == team ? 1 : 0);
    smallest = std::min(smallest, players);
    largest = std::max(largest, players);
  }
  check(largest - smallest <= 1);
}

// A roster of a few strengths past the reach of the search over bots.
void checkLargeBalance(FuzzInput& in) {
  TeamProblem problem;
  problem.teamCount = 3 + in.byte() % 2;
  std::vector<int> few(1 + in.byte() % 4);
  for (int& strength : few) strength = kMinStrength + in.byte() % (kMaxStrength - kMinStrength + 1);
  const int bots = 25 + in.byte() % 56;
  for (int i = 0; i < bots; ++i) problem.strengths.push_back(few[in.byte() % few.size()]);
  const uint8_t human = in.byte() % 8;
  if (human < problem.teamCount) {
    problem.humanTeam = human;
    problem.humanStrength = kMinStrength + in.byte() % (kMaxStrength - kMinStrength + 1);
  }
  long long step = problem.humanTeam >= 0 ? problem.humanStrength : 0;
  for (const int strength : problem.strengths) step = std::gcd(step, static_cast<long long>(strength));

  const BalancedTeams balanced = balanceWithBound(problem, TeamAssignment(problem.strengths.size(), in.byte() % 5 - 1));
  check(hasEvenSizes(problem, balanced.teams));
  check(balanced.spread == strengthSpread(problem, balanced.teams));
  check(balanced.leastPossible <= balanced.spread && balanced.spread <= balanced.leastPossible + step);
  std::mt19937 random(in.byte());
  check(balanced.leastPossible <= strengthSpread(problem, randomTeams(problem, random)));
  check(balanceTeams(problem, balanced.teams) == balanced.teams);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  TeamBuilderInputs inputs;
  inputs.mode = kModes[in.byte() % 4];
  const uint8_t human = in.byte() % 8;
  if (human < kContainerCount) inputs.humanTeam = static_cast<Container>(human);
  // As humanTeamContainer gives it: one of the teams of CTF or TeamPlay, or none.
  const std::vector<Container> modeTeams =
      hasTeams(inputs.mode) ? groupContainers(inputs.mode) : std::vector<Container>{};
  if (inputs.humanTeam && std::find(modeTeams.begin(), modeTeams.end(), *inputs.humanTeam) == modeTeams.end())
    inputs.humanTeam.reset();
  inputs.humanStrength = kMinStrength + in.byte() % (kMaxStrength - kMinStrength + 1);

  // Names from a few that recur in other letter cases, now and then any bytes.
  const std::vector<std::string> pool = {"Titan", "TITAN", "brute", "Brute", "Midge", "Scout", "", "Zo\xEB"};
  std::vector<BotRecord> roster(in.byte() % 24);
  std::vector<std::string> rosterNames;
  for (BotRecord& bot : roster) {
    bot.name = in.oneOf(pool);
    bot.aggression = in.number();
    bot.agility = in.number();
    bot.accuracy = in.number();
    bot.cunning = in.number();
    rosterNames.push_back(bot.name);
  }
  const RosterStrengths strengths(roster);
  PlayerContainers containers;
  for (int i = 0; i < kContainerCount; ++i) {
    std::vector<std::string> names(in.byte() % 12);
    for (std::string& name : names) name = in.oneOf(pool);
    containers.setNames(static_cast<Container>(i), names);
  }
  std::mt19937 random(in.byte());

  const PlayerContainers before = containers;
  switch (in.byte() % 4) {
    case 0: {
      const BalanceOutcome outcome = balanceContainers(containers, inputs, strengths);
      if (!hasTeams(inputs.mode)) {
        check(!outcome.changed && outcome.message.empty());
        break;
      }
      check(outcome.message.ends_with(", the best possible."));
      checkSplit(before, containers, inputs);
      const PlayerContainers once = containers;
      check(!balanceContainers(containers, inputs, strengths));
      for (int i = 0; i < kContainerCount; ++i)
        check(once.names(static_cast<Container>(i)) == containers.names(static_cast<Container>(i)));
      break;
    }
    case 1:
      if (!randomContainers(containers, inputs, random) && !hasTeams(inputs.mode)) break;
      if (hasTeams(inputs.mode)) checkSplit(before, containers, inputs);
      break;
    case 2: {
      const int target = in.byte() % 40;
      const FillOutcome outcome = fillContainers(containers, inputs, rosterNames, target, strengths, random);
      const std::vector<Container> group = groupContainers(inputs.mode);
      checkOthersUnchanged(before, containers, group);
      if (group.empty()) {
        check(outcome.added == 0);
        break;
      }
      check(!outcome.message.empty());
      std::set<std::string> playing;
      int held = 0;
      for (Container container : group)
        for (const std::string& name : before.names(container)) {
          playing.insert(upper(name));
          ++held;
        }
      std::set<std::string> free;
      for (const std::string& name : rosterNames)
        if (!playing.count(upper(name))) free.insert(upper(name));
      int added = 0;
      for (Container container : group) {
        const std::vector<std::string>& was = before.names(container);
        const std::vector<std::string>& now = containers.names(container);
        check(now.size() >= was.size() && std::equal(was.begin(), was.end(), now.begin()));  // appended only
        for (size_t k = was.size(); k < now.size(); ++k) {
          check(free.erase(upper(now[k])) == 1);  // a free roster bot, once
          ++added;
        }
      }
      check(added == outcome.added);
      if (hasTeams(inputs.mode)) {
        // The teams that took bots, and the others in use: sizes even before stay even.
        std::vector<Container> teams = teamsInUse(before, inputs);
        for (Container container : group)
          if (containers.names(container).size() > before.names(container).size() &&
              std::find(teams.begin(), teams.end(), container) == teams.end())
            teams = group;  // all four TeamPlay teams, when fewer than two were in use
        const auto spreadOf = [&](const PlayerContainers& state) {
          int smallest = 1 << 30, largest = 0;
          for (Container team : teams) {
            const int players = static_cast<int>(state.names(team).size()) + (inputs.humanTeam == team ? 1 : 0);
            smallest = std::min(smallest, players);
            largest = std::max(largest, players);
          }
          return largest - smallest;
        };
        if (spreadOf(before) <= 1) check(spreadOf(containers) <= 1);
      }
      if (held >= target) {
        check(added == 0);
      } else {
        check(held + added <= target);
        check(held + added == target || free.empty());
        check(outcome.rosterRanOut == (held + added < target));
      }
      break;
    }
    case 3:
      checkLargeBalance(in);
      break;
  }
  return 0;
}
