/*
 * Gathers the known map names, condenses a server's answer into the summary a join is judged by,
 * and words the messages about a full server or a missing map.
 */
#include "net/JoinChecks.h"

#include "maps/MapFinder.h"
#include "maps/MapList.h"

namespace yirl {

// Names go in lower case, so whoever looks one up must lower it too.
KnownMaps knownMaps(const std::string& q2Folder) {
  KnownMaps maps;
  constexpr std::size_t kKindPrefix = 6;  // "(D_M) " or "(CTF) "
  // Shorter entries hold no name after the prefix, and substr would throw on those shorter than
  // the prefix itself.
  for (const std::string& entry : builtInMapEntries())
    if (entry.size() > kKindPrefix) maps.insert(lowerAscii(entry.substr(kKindPrefix)));
  for (const std::string& map : findMapNames(q2Folder)) maps.insert(lowerAscii(map));
  return maps;
}

// Builds an answered entry so that summarizeServer can be used on a single server.
JoinChecks checkJoin(const ServerAddress& address, const ServerStatus& status, const KnownMaps& maps) {
  ServerEntry entry;
  entry.address = address;
  entry.state = ServerEntry::State::Answered;
  entry.status = status;
  return {summarizeServer(entry, maps)};
}

std::string fullServerText(const JoinChecks& checks) {
  return "The server " + checks.server.address.text() + " is full: " + std::to_string(checks.server.players) + " of " +
         std::to_string(checks.server.maxPlayers) + " players.";
}

std::string missingMapQuestion(const JoinChecks& checks) {
  return "The server " + checks.server.address.text() + " plays the map " + checks.server.map +
         ", which is neither one of YIRL's maps nor in your Quake II folder.\n\nQuake II can download it from the "
         "server when the server allows that. Join anyway?";
}

}  // namespace yirl
