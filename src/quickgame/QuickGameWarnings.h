// What the quick game warns of before Start, each beside the control it
// concerns: more players than the limits let in, a map that does not suit
// the mode or is not installed, no engine to start. Only what makes the
// game impossible to start at all blocks Start.
#pragma once

#include <optional>
#include <string>

#include "bots/BotOptionsFields.h"
#include "quickgame/QuickGameMaps.h"

namespace yirl {

struct QuickGamePlayers {
  int bots = 0;
  bool playerJoins = true;  // false for a dedicated server, which the player does not join
};

struct PlayerLimitWarning {
  std::string text;
  // The limits that hold every player, as the bot options' list positions.
  int clientsPosition = -1;
  int botsPosition = -1;
};

// Nothing when "Max Number of Clients" and max_bots hold every player.
std::optional<PlayerLimitWarning> playerLimitWarning(const BotOptionsFields& fields, QuickGamePlayers players);

// The fields with both limits raised as the warning offers.
BotOptionsFields withRaisedLimits(BotOptionsFields fields, const PlayerLimitWarning& warning);

// Empty when the map suits the mode and is installed.
std::string mapWarning(const QuickGameMap& map, int mode);

// The shortfall of the roster in the chosen skill range; empty when none.
std::string missingBotsWarning(int missing, int skillFrom, int skillTo);

}  // namespace yirl
