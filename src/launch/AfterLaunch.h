// What YIRL does once the game has started: by default it ends, as it always
// has; "Keep YIRL open after launching" keeps the main window open instead.
#pragma once

#include "settings/Profile.h"

namespace yirl {

inline constexpr const char* kKeepOpenSection = "Setup";
inline constexpr const char* kKeepOpenKey = "KeepOpenAfterLaunch";

// Off unless the profile says so; any non-zero number counts as on.
bool keepOpenAfterLaunch(const Profile& profile);
// False when the profile could not be written (its failure handler has told).
bool storeKeepOpenAfterLaunch(Profile& profile, bool keepOpen);

}  // namespace yirl
