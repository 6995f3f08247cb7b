// The bot options' team builder: balancing the current mode's teams by the
// bots' strength, splitting them at random, and filling them with bots of
// the roster that are not playing yet. Each works on the containers in
// memory, so the results are kept only when the dialog's OK stores them,
// and each keeps the containers' rule that a bot plays at most once in a
// mode's group of containers.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bots/PlayerContainers.h"
#include "teams/BotStrength.h"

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

// Redistributes the bots of the teams in use so that the teams' sizes, the
// human counted on their team, differ by at most one and their strength
// totals as little as possible (see balanceTeams). Bots that stay keep
// their order; bots that move join the end of their new team. A name held
// twice in the group (a hand-edited profile) is kept once. Returns whether
// anything changed.
bool balanceContainers(PlayerContainers& containers, const TeamBuilderInputs& inputs, const RosterStrengths& strengths);

// The same bots split at random into the sizes a balance gives.
bool randomContainers(PlayerContainers& containers, const TeamBuilderInputs& inputs, std::mt19937& random);

struct FillOutcome {
  int added = 0;
  bool rosterRanOut = false;  // fewer bots than asked for were left to add
  std::string message;        // what the dialog tells the user
};

// Adds bots of the roster (its names in order, as listed) that play in none
// of the mode's containers yet, chosen at random, until the mode's
// containers hold `target` bots: in CTF each to the team with fewer
// players (the human counted; of two as large, the weaker, then red); in
// TeamPlay round robin over the teams in use, from the one with fewest
// players; in DeathMatch to its container. Nothing is ever taken out.
FillOutcome fillContainers(PlayerContainers& containers, const TeamBuilderInputs& inputs,
                           const std::vector<std::string>& rosterNames, int target, const RosterStrengths& strengths,
                           std::mt19937& random);

}  // namespace yirl
