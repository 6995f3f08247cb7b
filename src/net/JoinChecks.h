// What a join looks at in the server's fresh answer before it starts the
// game: a free slot, a password, and whether the player has the map.
#pragma once

#include <string>

#include "net/ServerAddress.h"
#include "net/ServerStatus.h"
#include "net/ServerSummary.h"

namespace yirl {

// The built-in maps and those found in the Quake II folder.
KnownMaps knownMaps(const std::string& q2Folder);

struct JoinChecks {
  ServerSummary server;
  bool full() const { return server.maxPlayers > 0 && server.players >= server.maxPlayers; }
  bool needsPassword() const { return server.password; }
  bool mapMissing() const { return !server.map.empty() && !server.mapHere; }
};

JoinChecks checkJoin(const ServerAddress& address, const ServerStatus& status, const KnownMaps& maps);

// "The server X is full: 8 of 8 players."
std::string fullServerText(const JoinChecks& checks);
// The question before joining a server whose map the player lacks.
std::string missingMapQuestion(const JoinChecks& checks);

}  // namespace yirl
