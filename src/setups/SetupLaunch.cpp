#include "setups/SetupLaunch.h"

#include "maps/MapSelection.h"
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
  // The map the main dialog would show with the setup loaded: a setup's map
  // the list lacks is not played there, nor here.
  const std::string setupMap = profile.GetProfileString("Map", "Q2MAP", "");
  if (!setupMap.empty() && !selectShownMapEntry(profile, setupMap)) {
    trial.mapEntry = setupMap;
    trial.plan.problem = unlistedSetupMapMessage(setupMap);
  } else {
    trial.mapEntry = shownMapEntry(profile);
    trial.plan = planLaunch(profile, trial.q2Folder, trial.mapEntry, searchPath);
  }
  tryOut.discard();
  return trial;
}

}  // namespace yirl
