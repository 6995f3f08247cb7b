/*
 * Puts a setup file into the profile in three steps: read, restore, then commit the bot options.
 * The commit has to come last, because its inputs are read from the profile the restore has just
 * changed. A failed read or restore returns early with loaded still false.
 */
#include "setups/SetupLoad.h"

#include "bots/BotOptionsCommit.h"
#include "bots/LoaderInputsFromProfile.h"
#include "settings/ProfileBatch.h"
#include "setups/SetupStore.h"

namespace yirl {

SetupLoadResult loadSetupFile(Profile& profile, const std::string& path, std::string_view name, LineEnd lineEnd) {
  SetupLoadResult result;
  const SetupFileRead read = readSetupFileAt(path);
  if (!read.snapshot) {
    result.message = read.message;
    return result;
  }
  if (!restoreSetupSnapshot(profile, *read.snapshot)) {
    result.message =
        "YIRL could not store the setup \"" + std::string(name) + "\" in its settings, so nothing of it was loaded.";
    return result;
  }
  // Set before the commit: when loader.cfg fails, loaded stays true and only message tells of it.
  result.loaded = true;
  result.mapEntry = profile.GetProfileString("Map", "Q2MAP", "");
  BotOptionsCommitResult committed;
  {
    ProfileBatch batch(profile);
    committed = commitBotOptions(profile, loaderInputsFromProfile(profile), lineEnd);
  }
  result.message = loaderCfgFailureMessage(committed);
  return result;
}

}  // namespace yirl
