/*
 * Turns a mode's container lists into a team-splitting problem and writes the answer back as new
 * lists. Balancing and random splitting share one path: the teams in use are chosen, their bots
 * gathered with their present team, a split computed elsewhere, and the lists rewritten only where
 * they differ. Filling skips the split and appends bots one by one, reading the lists afresh for
 * each. Throughout, a team number is a position in the chosen list of containers, not a container
 * value, so the same list must serve every stage of one operation. The message and summary
 * functions only read and put results into words.
 */
#include "teams/TeamBuilder.h"

#include <algorithm>
#include <unordered_set>

#include "maps/MapList.h"
#include "teams/TeamSplit.h"

namespace yirl {
namespace {

// The order carries meaning: index k belongs to the text "team" plus k + 1, and ties between teams
// go to the earlier one.
constexpr Container kTeamPlayTeams[] = {Container::Team1, Container::Team2, Container::Team3, Container::Team4};

// The bots of the teams in use, each once: in container order, then list
// order, and the index of the team each stands on now.
struct TeamBots {
  std::vector<std::string> names;
  TeamAssignment teams;
};

// Names are compared without regard to ASCII case, and the first occurrence wins: a bot listed on
// the first and third team counts as standing on the first. The two vectors grow together, so one
// index serves both.
TeamBots gather(const PlayerContainers& containers, const std::vector<Container>& teams) {
  TeamBots bots;
  std::unordered_set<std::string> seen;
  for (std::size_t team = 0; team < teams.size(); ++team)
    for (const std::string& name : containers.names(teams[team]))
      if (seen.insert(toUpperAscii(name)).second) {
        bots.names.push_back(name);
        bots.teams.push_back(static_cast<int>(team));
      }
  return bots;
}

// The result is -1 also when the human's container is not among the teams; the split then counts
// neither a place nor a strength for the human.
int humanIndex(const std::vector<Container>& teams, const TeamBuilderInputs& inputs) {
  if (!inputs.humanTeam) return -1;
  const auto found = std::find(teams.begin(), teams.end(), *inputs.humanTeam);
  return found == teams.end() ? -1 : static_cast<int>(found - teams.begin());
}

TeamProblem problemFor(const TeamBots& bots, const std::vector<Container>& teams, const TeamBuilderInputs& inputs,
                       const RosterStrengths* strengths) {
  TeamProblem problem;
  // Without strengths each bot still gets an entry, a zero, because the number of entries tells
  // the split how many bots there are.
  for (const std::string& name : bots.names) problem.strengths.push_back(strengths ? strengths->of(name) : 0);
  problem.teamCount = static_cast<int>(teams.size());
  problem.humanTeam = humanIndex(teams, inputs);
  problem.humanStrength = inputs.humanStrength;
  return problem;
}

// Puts each bot on its new team: those that stay first, in their order,
// then those that arrive, in the order they were gathered.
bool place(PlayerContainers& containers, const std::vector<Container>& teams, const TeamBots& bots,
           const TeamAssignment& split) {
  bool changed = false;
  for (std::size_t team = 0; team < teams.size(); ++team) {
    std::vector<std::string> names;
    for (bool staying : {true, false})
      for (std::size_t bot = 0; bot < bots.names.size(); ++bot)
        if (split[bot] == static_cast<int>(team) && (bots.teams[bot] == split[bot]) == staying)
          names.push_back(bots.names[bot]);
    // The lists are rebuilt from the gathered names, so a dropped duplicate counts as a change
    // even if no bot switches teams.
    if (names != containers.names(teams[team])) {
      containers.setNames(teams[team], std::move(names));
      changed = true;
    }
  }
  return changed;
}

std::string bots(int count) { return std::to_string(count) + (count == 1 ? " bot" : " bots"); }

std::vector<Container> modeContainers(int mode) {
  switch (mode) {
    case kModeCtf:
      return {Container::Red, Container::Blue};
    case kModeTeamPlay:
      return {std::begin(kTeamPlayTeams), std::end(kTeamPlayTeams)};
    case kModeDeathMatch:
      return {Container::DeathMatch};
    default:
      return {};
  }
}

}  // namespace

std::optional<Container> humanTeamContainer(int mode, std::string_view ctfTeamText, std::string_view teamPlayTeamText) {
  if (mode == kModeCtf) {
    if (ctfTeamText == "Red") return Container::Red;
    if (ctfTeamText == "Blue") return Container::Blue;
  } else if (mode == kModeTeamPlay) {
    for (int k = 0; k < 4; ++k)
      if (teamPlayTeamText == "team" + std::to_string(k + 1)) return kTeamPlayTeams[k];
  }
  return std::nullopt;
}

bool hasTeams(int mode) { return mode == kModeCtf || mode == kModeTeamPlay; }

std::vector<Container> teamsInUse(const PlayerContainers& containers, const TeamBuilderInputs& inputs) {
  if (inputs.mode != kModeTeamPlay) return modeContainers(inputs.mode);
  // The human's team counts as used even with no bots on it.
  std::vector<bool> used(4, false);
  for (int k = 0; k < 4; ++k)
    used[k] = !containers.names(kTeamPlayTeams[k]).empty() || inputs.humanTeam == kTeamPlayTeams[k];
  // The count is taken again on each pass, so filling up stops at two. With bots only on the third
  // team, the first is added and the result is teams 1 and 3; with nobody anywhere it is 1 and 2.
  for (int k = 0; k < 4 && std::count(used.begin(), used.end(), true) < 2; ++k) used[k] = true;
  std::vector<Container> teams;
  for (int k = 0; k < 4; ++k)
    if (used[k]) teams.push_back(kTeamPlayTeams[k]);
  return teams;
}

BalanceOutcome balanceContainers(PlayerContainers& containers, const TeamBuilderInputs& inputs,
                                 const RosterStrengths& strengths) {
  if (!hasTeams(inputs.mode)) return {};
  const std::vector<Container> teams = teamsInUse(containers, inputs);
  const TeamBots bots = gather(containers, teams);
  const TeamProblem problem = problemFor(bots, teams, inputs, &strengths);
  // The present teams go in as well, so that a split already as close as the one found is kept and
  // no bot moves needlessly.
  const BalancedTeams balanced = balanceWithBound(problem, bots.teams);
  BalanceOutcome outcome;
  outcome.changed = place(containers, teams, bots, balanced.teams);
  outcome.message = balanceMessage(teamTotals(problem, balanced.teams), balanced);
  return outcome;
}

bool randomContainers(PlayerContainers& containers, const TeamBuilderInputs& inputs, std::mt19937& random) {
  if (!hasTeams(inputs.mode)) return false;
  const std::vector<Container> teams = teamsInUse(containers, inputs);
  const TeamBots bots = gather(containers, teams);
  // A random split depends on the number of bots and the human's place, not on strengths, hence
  // the null.
  return place(containers, teams, bots, randomTeams(problemFor(bots, teams, inputs, nullptr), random));
}

FillOutcome fillContainers(PlayerContainers& containers, const TeamBuilderInputs& inputs,
                           const std::vector<std::string>& rosterNames, int target, const RosterStrengths& strengths,
                           std::mt19937& random) {
  FillOutcome outcome;
  const std::vector<Container> group = modeContainers(inputs.mode);
  if (group.empty()) return outcome;

  std::unordered_set<std::string> playing;
  int held = 0;
  for (Container container : group)
    for (const std::string& name : containers.names(container)) {
      playing.insert(toUpperAscii(name));
      ++held;
    }
  // Entries are counted here, so a name listed twice counts twice. Returning now also keeps
  // `wanted` above zero, which its later conversion to an unsigned size relies on.
  if (held >= target) {
    outcome.message = held == 1 ? "1 bot is already playing." : bots(held) + " are already playing.";
    return outcome;
  }

  std::vector<std::string> free;
  // Inserting while testing also drops names the roster repeats.
  for (const std::string& name : rosterNames)
    if (playing.insert(toUpperAscii(name)).second) free.push_back(name);
  // Shuffling before the cut is what makes the choice random; the later sort only decides the
  // order in which the chosen bots are placed.
  std::shuffle(free.begin(), free.end(), random);
  const int wanted = target - held;
  // This must be read before the list is cut to size. Having exactly as many as wanted does not
  // count as running out.
  outcome.rosterRanOut = static_cast<int>(free.size()) < wanted;
  free.resize(std::min<std::size_t>(free.size(), wanted));
  outcome.added = static_cast<int>(free.size());

  // Both lambdas read the containers at the time of the call, so each bot placed weighs in the
  // choice for the next.
  const auto players = [&](Container team) {
    return static_cast<int>(containers.names(team).size()) + (inputs.humanTeam == team ? 1 : 0);
  };
  const auto total = [&](Container team) {
    long long sum = inputs.humanTeam == team ? inputs.humanStrength : 0;
    for (const std::string& name : containers.names(team)) sum += strengths.of(name);
    return sum;
  };
  std::vector<Container> teams = teamsInUse(containers, inputs);
  // teamsInUse pads its answer to two teams, so its size can't tell how many are occupied; the
  // players are counted instead.
  if (inputs.mode == kModeTeamPlay &&
      std::count_if(teams.begin(), teams.end(), [&](Container team) { return players(team) > 0; }) < 2)
    teams = modeContainers(kModeTeamPlay);
  std::stable_sort(free.begin(), free.end(),
                   [&](const std::string& a, const std::string& b) { return strengths.of(a) > strengths.of(b); });
  for (const std::string& name : free) {
    // Pairs compare players first and strength second. With Red at 2 players and 20, Blue at 2 and
    // 15, the next bot goes to Blue; were Blue at 3 players, it would go to Red despite the
    // totals.
    const auto fewest = std::min_element(teams.begin(), teams.end(), [&](Container a, Container b) {
      return std::pair(players(a), total(a)) < std::pair(players(b), total(b));
    });
    std::vector<std::string> names = containers.names(*fewest);
    names.push_back(name);
    containers.setNames(*fewest, std::move(names));
  }

  // With 3 held, a target of 8 and 2 bots free, 2 are added and 5 play, so the last message
  // applies; when the roster suffices, this equals the target.
  const int now = held + outcome.added;
  if (!outcome.rosterRanOut)
    outcome.message = "Added " + bots(outcome.added) + ": " + bots(now) + (now == 1 ? " is" : " are") + " playing now.";
  else if (outcome.added == 0)
    outcome.message = "Added no bots: every bot of the roster is already playing.";
  else
    outcome.message = "Added " + bots(outcome.added) + ": the roster has no more bots that are not playing, so " +
                      bots(now) + (now == 1 ? " is" : " are") + " playing, not " + std::to_string(target) + ".";
  return outcome;
}

std::string balanceMessage(const std::vector<long long>& totals, const BalancedTeams& balanced) {
  std::string text = "Strengths ";
  for (std::size_t team = 0; team < totals.size(); ++team) {
    if (team > 0) text += team + 1 == totals.size() ? " and " : ", ";
    text += std::to_string(totals[team]);
  }
  // A spread that reaches the proven bound can't be improved. Otherwise both numbers are shown, as
  // in "3 apart, and no split comes closer than 2".
  if (balanced.spread <= balanced.leastPossible) return text + ", the best possible.";
  return text + ": " + std::to_string(balanced.spread) + " apart, and no split comes closer than " +
         std::to_string(balanced.leastPossible) + ".";
}

TeamSummary teamSummary(const PlayerContainers& containers, Container team, const TeamBuilderInputs& inputs,
                        const RosterStrengths& strengths) {
  TeamSummary summary;
  const std::vector<std::string>& names = containers.names(team);
  summary.bots = static_cast<int>(names.size());
  // An unset human team equals no container, so the human's strength is then left out.
  summary.human = inputs.humanTeam == team;
  summary.strength = summary.human ? inputs.humanStrength : 0;
  for (const std::string& name : names) summary.strength += strengths.of(name);
  return summary;
}

std::string teamSummaryText(const TeamSummary& summary) {
  if (summary.bots == 0 && !summary.human) return "No bots";
  const std::string players = !summary.human      ? bots(summary.bots)
                              : summary.bots == 0 ? "You"
                                                  : "You + " + std::to_string(summary.bots);
  return players + ": " + std::to_string(summary.strength);
}

}  // namespace yirl
