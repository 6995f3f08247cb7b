// A saved setup's launch, tried before the setup is loaded: what its command
// line and its start would be, composed on the profile as loading the setup
// leaves it, with nothing stored. Previews a setup from a terminal, and lets
// a launch without the window fail before it changes anything.
#pragma once

#include <string>
#include <string_view>

#include "launch/LaunchPlan.h"
#include "settings/Profile.h"

namespace yirl {

struct SetupLaunchTrial {
  bool readable = false;  // the file holds a setup; else `message` says why not
  std::string message;
  std::string q2Folder;  // "Setup"/Q2PATH, which no setup changes
  std::string mapEntry;  // the map the main dialog shows with the setup loaded
  LaunchPlan plan;       // without a start when the map list lacks the setup's map
};

// The profile and every file stay as they were. `searchPath` is the PATH
// the engine is looked for on.
SetupLaunchTrial trySetupLaunch(Profile& profile, const std::string& path, const std::string& searchPath);

}  // namespace yirl
