// The bot options' team builder: balancing the current mode's teams by the
// bots' strength, splitting them at random, and filling them with bots of
// the roster that are not playing yet. Each works on the containers in
// memory, so the results are kept only when the dialog's OK stores them,
// and each keeps the containers' rule that a bot plays at most once in a
// mode's group of containers. A caller that picks bots for a mode, balanced
// by strength, fills the containers with fillContainers and then shares
// them out with balanceContainers.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bots/PlayerContainers.h"
#include "teams/BotStrength.h"
#include "teams/TeamSplit.h"

namespace yirl {

struct TeamBuilderInputs {
  int mode = kModeDeathMatch;
  std::optional<Container> humanTeam;  // the container the human plays in, if any of the mode's
  int humanStrength = kMiddleStrength;
};

// The human's team as the "Your Team:" lists show it: "Red" or "Blue" in
// CTF, "team1" to "team4" in TeamPlay; nothing for "NONE", no choice, or
// another mode.
std::optional<Container> humanTeamContainer(int mode, std::string_view ctfTeamText, std::string_view teamPlayTeamText);

// The containers the team builder works on: red and blue in CTF; in
// TeamPlay the teams that have bots or are the human's, and when fewer than
// two are, the first of the others until two are; the deathmatch container
// in DeathMatch; none in Random mode.
std::vector<Container> teamsInUse(const PlayerContainers& containers, const TeamBuilderInputs& inputs);

// Whether the mode has teams to balance or split (CTF and TeamPlay).
bool hasTeams(int mode);

struct BalanceOutcome {
  bool changed = false;
  // The teams' strengths after it and how close they are to the best
  // possible, for the hint beside the buttons; empty outside CTF and TeamPlay.
  std::string message;
  explicit operator bool() const { return changed; }
};

// Redistributes the bots of the teams in use so that the teams' sizes, the
// human counted on their team, differ by at most one and their strength
// totals as little as possible (see balanceWithBound). Bots that stay keep
// their order; bots that move join the end of their new team. A name held
// twice in the group (a hand-edited profile) is kept once. Tells whether
// anything changed.
BalanceOutcome balanceContainers(PlayerContainers& containers, const TeamBuilderInputs& inputs,
                                 const RosterStrengths& strengths);
// "Strengths 52, 53 and 52, the best possible.", or how far apart they are
// and the least any split could make it.
std::string balanceMessage(const std::vector<long long>& totals, const BalancedTeams& balanced);

// The same bots split at random into the sizes a balance gives.
bool randomContainers(PlayerContainers& containers, const TeamBuilderInputs& inputs, std::mt19937& random);

struct FillOutcome {
  int added = 0;
  bool rosterRanOut = false;  // fewer bots than asked for were left to add
  std::string message;        // what the dialog tells the user
};

// Adds bots of the roster (its names in order, as listed) that play in none
// of the mode's containers yet, chosen at random, until the mode's
// containers hold `target` bots. In CTF and TeamPlay they go, strongest
// first, each to the team with fewest players (the human counted), of
// those the weakest (the human's strength counted), of those the first:
// red and blue; in TeamPlay the teams in use, or all four when fewer than
// two teams have bots or the human. In DeathMatch they go to its
// container. Nothing is ever taken out.
FillOutcome fillContainers(PlayerContainers& containers, const TeamBuilderInputs& inputs,
                           const std::vector<std::string>& rosterNames, int target, const RosterStrengths& strengths,
                           std::mt19937& random);

// What the line under a team's list shows: its bots, whether the human
// plays on it, and its strength total, the human's counted.
struct TeamSummary {
  int bots = 0;
  bool human = false;
  long long strength = 0;
};
TeamSummary teamSummary(const PlayerContainers& containers, Container team, const TeamBuilderInputs& inputs,
                        const RosterStrengths& strengths);
// "3 bots: 41", "You + 2: 38", "You: 10", "No bots": short, for the lists
// are narrow.
std::string teamSummaryText(const TeamSummary& summary);

}  // namespace yirl
