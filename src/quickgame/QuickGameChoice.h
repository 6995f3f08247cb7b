// What the quick game asks: the mode, the map, how many bots and of what
// skill, and the player's team. The last choices are kept in the profile's
// "Quick Game" section, so the window opens on them next time.
#pragma once

#include <string>

#include "bots/LoaderInputs.h"
#include "settings/Profile.h"

namespace yirl {

inline constexpr int kQuickGameLowestSkill = 0;
inline constexpr int kQuickGameHighestSkill = 5;
inline constexpr int kQuickGameMostBots = 32;  // per team; the client list ends at 128

struct QuickGameChoice {
  int mode = kModeCtf;         // kModeDeathMatch, kModeCtf or kModeTeamPlay
  std::string map = "Q2CTF1";  // the map's name, without a kind prefix
  int bots = 3;                // per team; in DeathMatch, in all
  int skillFrom = 2;
  int skillTo = 4;
  std::string team = "Red";  // "Red"/"Blue" in CTF, "team1"/"team2" in TeamPlay
  bool operator==(const QuickGameChoice&) const = default;
};

// The teams the player may choose in `mode`; none in DeathMatch.
const std::vector<std::string>& quickGameTeams(int mode);

// The remembered choice, each value held within what the window offers.
QuickGameChoice loadQuickGameChoice(const Profile& profile);
bool storeQuickGameChoice(Profile& profile, const QuickGameChoice& choice);

}  // namespace yirl
