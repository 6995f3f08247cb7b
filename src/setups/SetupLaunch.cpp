#include "setups/SetupLaunch.h"

#include "settings/ProfileBatch.h"
#include "setups/SetupLoad.h"
#include "setups/SetupStore.h"

namespace yirl {

SetupLaunchTrial trySetupLaunch(Profile& profile, const std::string& path, const std::string& searchPath) {
  SetupLaunchTrial trial;
  const SetupFileRead read = readSetupFileAt(path, setupNameOfFile(path));
  if (!read.snapshot) {
    trial.message = read.message;
    return trial;
  }
  trial.readable = true;
  // The setup's sections go into a batch that is never stored: reads on the
  // profile see them, the file never does.
  ProfileBatch tryOut(profile);
  restoreSetupSnapshot(profile, *read.snapshot);
  rebuildDerivedSetupValues(profile);
  trial.q2Folder = profile.GetProfileString("Setup", "Q2PATH", "");
  trial.mapEntry = profile.GetProfileString("Map", "Q2MAP", "");
  trial.plan = planLaunch(profile, trial.q2Folder, trial.mapEntry, searchPath);
  tryOut.discard();
  return trial;
}

}  // namespace yirl
