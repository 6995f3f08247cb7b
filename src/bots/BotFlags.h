// The bot fragment of the Quake II command line ("Bot Options"/BOTFlags),
// and what the main dialog does after the bot options were confirmed: the
// bot limit check, storing the fields, composing the fragment.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "bots/BotOptionsFields.h"
#include "settings/Profile.h"

namespace yirl {

// " +set ctf 1" for CTF, then deathmatch, cheats, view_weapons, dmtech,
// dmgrapple, dmid, and max_bots and maxclients when their lists have a
// selection. `botLimit`, when given, is the max_bots number instead of the
// one MaxBots' position shows.
std::string composeBotFlags(const BotOptionsFields& fields, int storedMode, std::optional<int> botLimit = std::nullopt);

// The fragment for the fields and mode, built again in place of a stored
// one that may come from elsewhere: `stored` itself only when it is exactly
// what a confirmation of these fields wrote (also one whose raised bot limit
// carries the count, at most the limit shown), else composeBotFlags.
std::string rebuiltBotFlags(const BotOptionsFields& fields, int storedMode, std::string_view stored);

// The question asked when the bot limit cannot hold every bot chosen.
std::string botLimitQuestion(int loadedPlayerCount, int botLimit);

// The bot list position to store for a bot limit fixed to `count`: the
// count itself up to 28, else the smallest entry that holds it (32, 64 or
// 128), 128 for a larger count.
int limitPositionHolding(int count);

struct BotOptionsConfirmation {
  std::string botFlags;
  bool stored = true;  // false when a value could not be saved
};

// Run after the bot options dialog returned OK, with its fields and the
// count its commit made: asks `askYesNo` whether to raise the bot limit when
// it is below the count, stores the fields, and stores the fragment for the
// mode the commit stored. A limit raised by Yes carries the count itself in
// this run's fragment.
BotOptionsConfirmation confirmBotOptions(Profile& profile, BotOptionsFields& fields, int loadedPlayerCount,
                                         const std::function<bool(const std::string& question)>& askYesNo);

}  // namespace yirl
