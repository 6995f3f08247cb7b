/*
 * Replaces the profile's setup sections with those of a setup file, recomputes the values derived
 * from them, and then commits the bot options from the result. loadSetupFile works in two batches:
 * the first gathers the restored sections, the derived values and the map to show, and has to be
 * stored before the second runs commitBotOptions on them. A failure in the first returns with
 * `loaded` false, while one in the second only fills the message.
 */
#include "setups/SetupLoad.h"

#include "bots/BotFlags.h"
#include "bots/BotOptionsCommit.h"
#include "bots/BotOptionsFields.h"
#include "bots/LoaderInputsFromProfile.h"
#include "game/GameSettingsProfile.h"
#include "maps/MapSelection.h"
#include "settings/ProfileBatch.h"
#include "settings/ProfileReadSession.h"
#include "setups/SetupStore.h"

namespace yirl {

bool rebuildDerivedSetupValues(Profile& profile) {
  const ProfileReadSession session(profile);
  const GameSettings game = loadGameSettings(profile);
  const std::string botFlags =
      rebuiltBotFlags(loadBotOptionsFields(profile), profile.GetProfileInt("Players", "Mode", 1),
                      profile.GetProfileString("Bot Options", "BOTFlags", ""));
  struct Derived {
    std::string_view section, key;
    std::string value;
    bool onlyWhenStored;
  };
  const Derived derived[] = {
      {"Game Options", "DMFlags", std::to_string(computeDMFlags(game)), true},
      {"Game Options", "ServerSets", serverFragment(game), false},
      {"Game Options", "IPConnect4", connectAddress(game), false},
      {"Bot Options", "BOTFlags", botFlags, false},
  };
  bool stored = true;
  for (const Derived& d : derived) {
    const std::string now = profile.GetProfileString(d.section, d.key, "");
    // A second read with another default tells a missing key from an empty one: only a missing key
    // gives back the line break, which no value kept on one line can equal.
    const bool present = profile.GetProfileString(d.section, d.key, "\n") != "\n";
    // A missing DMFlags stays missing. The other keys are added when missing, unless the computed
    // value is empty, since `now` is then empty too. The write stands before `&& stored` so that
    // one failure does not skip the writes after it.
    if (now != d.value && (present || !d.onlyWhenStored))
      stored = profile.WriteProfileString(d.section, d.key, d.value) && stored;
  }
  return stored;
}

SetupLoadResult loadSetupFile(Profile& profile, const std::string& path, std::string_view name, LineEnd lineEnd) {
  SetupLoadResult result;
  const SetupFileRead read = readSetupFileAt(path, name);
  if (!read.snapshot) {
    result.message = read.message;
    return result;
  }
  {
    ProfileBatch batch(profile);
    const bool restored = restoreSetupSnapshot(profile, *read.snapshot) && rebuildDerivedSetupValues(profile);
    result.mapEntry = profile.GetProfileString("Map", "Q2MAP", "");
    // The main dialog opens on the setup's map from now on; one the list
    // lacks leaves the map it shows.
    if (!result.mapEntry.empty()) selectShownMapEntry(profile, result.mapEntry);
    if (!batch.commit() || !restored) {
      result.message =
          "YIRL could not store the setup \"" + std::string(name) + "\" in its settings, so nothing of it was loaded.";
      return result;
    }
  }
  result.loaded = true;
  BotOptionsCommitResult committed;
  {
    // Stored by the destructor at the closing brace, as nothing here calls commit().
    ProfileBatch batch(profile);
    committed = commitBotOptions(profile, loaderInputsFromProfile(profile), lineEnd);
  }
  result.message = loaderCfgFailureMessage(committed);
  return result;
}

}  // namespace yirl
