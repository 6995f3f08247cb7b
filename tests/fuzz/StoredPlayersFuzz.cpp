// The bot options' players restored from a hand-edited profile, and their
// OK. Input: the profile file. Invariant: the mode is one the dialog
// shows; no container holds more entries than the file has lines, nor a
// name with a line break; and what the opened dialog holds, stored by OK
// (the profile and loader.cfg), opens again as it was, but for the team
// names and skins that OK's own rules fill in.
#include <algorithm>
#include <string>

#include "bots/BotOptionsCommit.h"
#include "bots/LoaderCfg.h"
#include "bots/LoaderInputsFromProfile.h"
#include "bots/StoredPlayers.h"
#include "files/FileIo.h"
#include "settings/Profile.h"
#include "support/FuzzCheck.h"

using namespace yirl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string folder = fuzz::scratchFolder();
  const std::string path = folder + "/yirl.ini";
  FUZZ_CHECK(writeFileAtomically(path, text));
  Profile profile(path);
  // loader.cfg goes to the scratch folder, whatever the file names.
  if (!profile.WriteProfileString("Setup", "Q2PATH", folder)) return 0;

  const StoredPlayers stored = loadStoredPlayers(profile);
  FUZZ_CHECK(stored.mode == kModeDeathMatch || stored.mode == kModeCtf || stored.mode == kModeTeamPlay ||
             stored.mode == kModeRandom);
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  for (int i = 0; i < kContainerCount; ++i)
    for (const std::string& name : stored.containers.names(static_cast<Container>(i))) {
      FUZZ_CHECK(stored.containers.names(static_cast<Container>(i)).size() <= lines);
      FUZZ_CHECK(name.find_first_of("\r\n") == std::string::npos);
    }

  const LoaderInputs opened = loaderInputsFromProfile(profile);
  commitBotOptions(profile, opened, LineEnd::Lf);
  // TeamPlay's OK stores a "default" or empty team name as team1 to team4,
  // and a skin of a team without players, or none, as "default".
  LoaderInputs expected = opened;
  if (opened.mode == kModeTeamPlay) {
    expected.teamNames = teamPlayNames(opened);
    expected.teamSkins = teamPlaySkins(opened);
  }
  FUZZ_CHECK(loaderInputsFromProfile(profile) == expected);
  return 0;
}
