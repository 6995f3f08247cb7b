// Reading and storing the game settings in the profile's "Game Options".
#pragma once

#include "game/GameSettings.h"
#include "settings/Profile.h"

namespace yirl {

// Every field from its key; a missing rule flag takes its default, a missing
// (or empty) DMFlags the number the rule flags give, any other missing key
// reads as 0 or empty.
GameSettings loadGameSettings(const Profile& profile);

// What confirming the game settings stores: every field except DMFlags as
// given, the dmflags number computed from the rule flags, the server
// fragment (`ServerSets`) and the connect address (`IPConnect4`), as one
// batch: one replacement of the profile file.
// False when a value could not be stored.
bool storeGameSettings(Profile& profile, const GameSettings& settings);

}  // namespace yirl
