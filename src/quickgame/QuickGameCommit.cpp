/*
 * Lays a quick game choice over the inputs read from the profile, then stores a start in a fixed
 * order: map, bot options, confirmation, choice. The map goes first because its failure is the one
 * that ends the commit early, before the options are touched.
 */
#include "quickgame/QuickGameCommit.h"

#include "bots/BotFlags.h"
#include "bots/BotOptionsCommit.h"
#include "bots/LoaderInputsFromProfile.h"
#include "maps/CustomMaps.h"

namespace yirl {

LoaderInputs quickGameInputs(const Profile& profile, const QuickGameChoice& choice, const PlayerContainers& bots) {
  LoaderInputs in = loaderInputsFromProfile(profile);
  in.mode = choice.mode;
  switch (choice.mode) {
    case kModeDeathMatch:
      in.deathmatch = bots.names(Container::DeathMatch);
      break;
    case kModeCtf:
      in.red = bots.names(Container::Red);
      in.blue = bots.names(Container::Blue);
      in.ctfTeamText = choice.team;
      break;
    case kModeTeamPlay:
      // All four teams are replaced, so bots the profile holds for the later teams do not slip
      // into the game. The cast needs the four team containers to be consecutive values.
      for (int k = 0; k < 4; ++k)
        in.teams[k] = bots.names(static_cast<Container>(static_cast<int>(Container::Team1) + k));
      in.teamPlayTeamText = choice.team;
      break;
    default:
      break;
  }
  return in;
}

QuickGameCommit commitQuickGame(Profile& profile, const QuickGameChoice& choice, const QuickGameMap& map,
                                const LoaderInputs& inputs, const std::function<bool(const std::string&)>& askYesNo) {
  QuickGameCommit result;
  if (map.listEntry.empty()) {
    const CustomMapsChange added = addCustomMap(profile, map.name, map.ctf);
    if (!added.saved || added.entry.empty()) {
      result.ok = false;
      result.message = added.message;
      return result;
    }
  }
  result.mapEntry = quickGameMapEntry(map);
  const BotOptionsCommitResult committed = commitBotOptions(profile, inputs);
  // A failure here is only reported: ok stays true and the remaining steps still run.
  result.message = loaderCfgFailureMessage(committed);
  BotOptionsFields fields = inputs.fields;
  confirmBotOptions(profile, fields, committed.loadedPlayerCount, askYesNo);
  storeQuickGameChoice(profile, choice);
  return result;
}

}  // namespace yirl
