// What the bot options would show, read from the profile without opening
// them: the snapshot their OK would take right after they opened. Loading a
// saved setup rewrites loader.cfg from it, as that OK would.
#pragma once

#include "bots/LoaderInputs.h"
#include "settings/Profile.h"

namespace yirl {

// The stored values as the dialog's controls hold them after opening:
// sliders and spins within their ranges, a stored list position outside its
// list selecting nothing (-1, an empty text), a check box 1 for any number
// but 0, "Ping Pelative" unchecked while "Allow Features" is, the stored
// team and skin texts matched to their lists' entries ignoring case (the
// entry's own text, or empty when none matches), the containers as stored.
LoaderInputs loaderInputsFromProfile(const Profile& profile);

}  // namespace yirl
