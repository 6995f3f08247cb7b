// Values that live for the whole run and are shared between dialogs without
// going through the profile.
#pragma once

#include <string>

namespace yirl {

// The bot that the bot setup dialog shows first; empty at start.
extern std::string BotToEdit;

// The number of bots (never the human player) that the last confirmed bot
// options will bring into the game; the bot limit check reads it.
extern int LoadedPlayerCount;

}  // namespace yirl
