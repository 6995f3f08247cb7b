// What the bot options dialog's OK does before it closes: it stores the
// values only the dialog knows, writes loader.cfg and counts the bots that
// the confirmed settings bring into the game.
#pragma once

#include <string>

#include "bots/LoaderCfg.h"
#include "bots/LoaderInputs.h"
#include "files/FileIo.h"
#include "settings/Profile.h"

namespace yirl {

struct BotOptionsCommitResult {
  int loadedPlayerCount = 0;
  std::string loaderCfgPath;
  WriteResult loaderCfgWritten;  // a failure leaves the old file whole
};

// "Setup"/Q2PATH followed by "\yir\loader.cfg".
std::string loaderCfgPath(const Profile& profile);

// Stores the sliders, the spins, writes loader.cfg, stores the velocity,
// the mode and the current mode's containers (with the chosen team, and for
// TeamPlay the team names and skins), in that order, and sets
// LoadedPlayerCount. The profile steps run whether or not loader.cfg could
// be written; the other modes' stored containers are left as they were.
BotOptionsCommitResult commitBotOptions(Profile& profile, const LoaderInputs& inputs,
                                        LineEnd lineEnd = kPlatformLineEnd);

// What to tell the user when loader.cfg could not be written; empty when it was.
std::string loaderCfgFailureMessage(const BotOptionsCommitResult& result);

}  // namespace yirl
