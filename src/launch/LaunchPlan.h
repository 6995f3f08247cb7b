// What a launch will do, composed in one place: the launch itself, the
// launch button's preview, the copied command line and cmd.sh all take it
// from here, so they can never tell different stories.
#pragma once

#include <optional>
#include <string>

#include "launch/EngineLaunch.h"
#include "net/ServerAddress.h"
#include "settings/Profile.h"

namespace yirl {

struct LaunchPlan {
  std::string commandLine;          // the batch file's second line
  std::optional<EnginePlan> start;  // what is started; nothing when nothing can be
  std::string problem;              // why nothing can be started, for the user
  std::optional<ServerAddress> joins;  // the server it connects to
};

// Why nothing can be written or started in `q2Folder`: it is not there (or
// is no folder). Nothing for a folder that is there, and for none at all.
std::optional<std::string> missingGameFolderProblem(const std::string& q2Folder);

// The launch for the folder and map entry the main dialog shows, with every
// other value from the profile. `searchPath` is the PATH the engine is
// looked for on. With `joinOnce` it connects to that server instead, as a
// join from the server browser does, whatever the stored connect form says.
LaunchPlan planLaunch(const Profile& profile, const std::string& q2Folder, const std::string& mapEntry,
                      const std::string& searchPath, const std::optional<ServerAddress>& joinOnce = std::nullopt);

}  // namespace yirl
