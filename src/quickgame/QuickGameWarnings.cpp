/*
 * Works out the quick game's warnings as plain text from the values passed in, without storing
 * anything. The player limit warning also carries the list positions that would cure it, which a
 * second function copies into the fields if the caller wants them.
 */
#include "quickgame/QuickGameWarnings.h"

#include "bots/BotFlags.h"
#include "bots/LoaderInputs.h"

namespace yirl {
namespace {

std::string count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

std::string modeName(int mode) { return mode == kModeCtf ? "CTF" : mode == kModeTeamPlay ? "TeamPlay" : "DeathMatch"; }

}  // namespace

std::optional<PlayerLimitWarning> playerLimitWarning(const BotOptionsFields& fields, QuickGamePlayers players) {
  // The player takes a client slot but is no bot. With 8 bots and the player joining, total is 9,
  // so a client limit of 8 is short while a bot limit of 8 is enough.
  const int total = players.bots + (players.playerJoins ? 1 : 0);
  const int clients = limitAtPosition(fields.MaxClients);
  const int bots = limitAtPosition(fields.MaxBots);
  // A limit that names no entry puts nothing on the command line: the game's own applies.
  const bool clientsShort = clients != -1 && clients < total;
  // Unlike the client limit, a -1 gets no exemption here: it counts as short and is worded as 0
  // below.
  const bool botsShort = bots < players.bots;
  if (!clientsShort && !botsShort) return std::nullopt;
  PlayerLimitWarning warning;
  warning.text = count(players.bots, "bot", "bots") + (players.playerJoins ? " and you make " : " make ") +
                 count(total, "player", "players") + ", but";
  if (clientsShort) warning.text += " \"Max Number of Clients\" is " + std::to_string(clients);
  if (clientsShort && botsShort) warning.text += " and";
  if (botsShort) warning.text += " max_bots is " + std::to_string(bots < 0 ? 0 : bots);
  warning.text += ": not everyone can join.";
  // A limit that is not short keeps its present position, so copying both positions back changes
  // only what was short.
  warning.clientsPosition = clientsShort ? limitPositionHolding(total) : fields.MaxClients;
  warning.botsPosition = botsShort ? limitPositionHolding(players.bots) : fields.MaxBots;
  return warning;
}

BotOptionsFields withRaisedLimits(BotOptionsFields fields, const PlayerLimitWarning& warning) {
  fields.MaxClients = warning.clientsPosition;
  fields.MaxBots = warning.botsPosition;
  return fields;
}

std::string mapWarning(const QuickGameMap& map, int mode) {
  // This test must come first, as the kind is read from the installed file below. The file's
  // entities decide, not the map's own ctf value, which may come from the list.
  if (!map.file) return map.name + " is not installed in the Quake II folder: the game cannot load it.";
  const bool ctfEntities = map.file->map.ctf;
  if (mode == kModeCtf && !ctfEntities) return map.name + " has no team bases or flags: CTF cannot be played there.";
  if (mode != kModeCtf && ctfEntities)
    return map.name + " is a CTF map, made for CTF rather than " + modeName(mode) + ".";
  return {};
}

std::string missingBotsWarning(int missing, int skillFrom, int skillTo) {
  // Zero and negative counts both mean that nothing is missing.
  if (missing <= 0) return {};
  return "The roster lacks " + count(missing, "bot", "bots") + " of skill " + std::to_string(skillFrom) + " to " +
         std::to_string(skillTo) + ".";
}

}  // namespace yirl
