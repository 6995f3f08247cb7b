// Loading a saved setup: its sections replace the profile's, then loader.cfg
// is written from the loaded settings exactly as the bot options' OK would
// write it, so the next launch plays the setup.
#pragma once

#include <string>
#include <string_view>

#include "bots/LoaderCfg.h"
#include "settings/Profile.h"

namespace yirl {

struct SetupLoadResult {
  bool loaded = false;   // the profile holds the setup
  std::string message;   // why it was not loaded, or that loader.cfg could not be written
  std::string mapEntry;  // the loaded "Map"/Q2MAP
};

// What the confirmations build from the loaded fields, built again after a
// setup's sections were restored rather than taken from the file: the
// dmflags number (when the setup has one), the server fragment, the connect
// address and the bot fragment. Only what differs is written, so a setup
// saved here loads back key for key. False when a value could not be stored.
bool rebuildDerivedSetupValues(Profile& profile);

// Also stores where the map list holds the setup's map, so that the main
// dialog opens on it. Never touches the Quake II folder, the player's name or anything else
// outside the setup's sections. A file that cannot be read, or holds no
// setup, changes nothing.
SetupLoadResult loadSetupFile(Profile& profile, const std::string& path, std::string_view name,
                              LineEnd lineEnd = kPlatformLineEnd);

}  // namespace yirl
