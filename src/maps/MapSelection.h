// The main dialog's map selection as the profile keeps it: the list is the
// built-in entries, then the custom maps, each in upper case, and the entry
// shown when the dialog opens is the one at "CUSTOMMAPS"/LASTUSEDINDEX
// (default 0; an index outside the list selects none). Everything that
// composes a launch without the dialog (a terminal, a shortcut) takes its map
// from here, so it plays the map the dialog would show.
#pragma once

#include <string>
#include <string_view>

#include "settings/Profile.h"

namespace yirl {

// The entry the main dialog shows when it opens, empty when none is selected.
std::string shownMapEntry(const Profile& profile);

// Has the dialog open on `entry`: stores its index, when the list holds it
// and it is not the stored one already. False when the list lacks it or the
// index could not be stored.
bool selectShownMapEntry(Profile& profile, std::string_view entry);

// The stored LASTUSEDINDEX, to be put back with storeShownMapIndex.
int shownMapIndex(const Profile& profile);
bool storeShownMapIndex(Profile& profile, int index);

// What tells the player that a setup's map is not in the list: the dialog
// then keeps the map it shows, so nothing plays the setup's map.
std::string unlistedSetupMapMessage(std::string_view entry);

}  // namespace yirl
