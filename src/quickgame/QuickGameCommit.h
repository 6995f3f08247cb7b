// What the quick game's Start stores: exactly what choosing the same map in
// the map list, the same mode, team and bots in the bot options, pressing
// their OK and then the launch button would store, through the same steps:
// the map added to the list when it is not there yet, the bot options'
// commit (loader.cfg, the mode, the containers) and their confirmation (the
// bot limit question, the fields, the bot fragment). The launch itself is
// the launch button's.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "bots/LoaderInputs.h"
#include "bots/PlayerContainers.h"
#include "quickgame/QuickGameChoice.h"
#include "quickgame/QuickGameMaps.h"
#include "settings/Profile.h"

namespace yirl {

// The snapshot the bot options' OK would take after they opened on the
// stored settings and the player chose the mode and team, cleared the
// mode's containers and added these bots.
LoaderInputs quickGameInputs(const Profile& profile, const QuickGameChoice& choice, const PlayerContainers& bots);

struct QuickGameCommit {
  bool ok = true;        // false: the map could not be added, nothing else was stored
  std::string message;   // what to tell the user, empty when there is nothing to say
  std::string mapEntry;  // the map list entry the launch plays
};

QuickGameCommit commitQuickGame(Profile& profile, const QuickGameChoice& choice, const QuickGameMap& map,
                                const LoaderInputs& inputs,
                                const std::function<bool(const std::string& question)>& askYesNo);

}  // namespace yirl
