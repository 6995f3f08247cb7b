// One line of the server list: what a server's answers say, as the list
// shows, filters and sorts it.
#pragma once

#include <optional>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/BrowserSettings.h"
#include "net/QueryScheduler.h"

namespace yirl {

struct ServerSummary {
  ServerAddress address;
  bool answered = false;
  std::string name;  // plain printable text
  std::string map;
  int players = 0;
  int maxPlayers = 0;  // 0 when not told
  int pingMs = -1;     // -1 when not answered
  std::string game;    // the game folder: "baseq2" when the server names none
  bool yir = false;    // game or gamedir is yir
  bool password = false;
  bool mapHere = false;
  bool favourite = false;
  bool recent = false;                  // among the servers joined lately
  std::optional<std::int64_t> joinedAt;  // when, when told (seconds since 1970)
  bool noAnswer = false;  // asked, and no answer came
  std::optional<GameMode> mode;           // when the rules tell
  std::vector<std::string> playerNames;  // plain printable text
  std::vector<std::string> friends;      // the player's friends among them, as the friends list names them
};

// Map names the player has, lower case: the built-in maps and those found
// in the Quake II folder.
using KnownMaps = std::set<std::string, std::less<>>;
std::string lowerAscii(std::string_view text);

// The status when there is one, else the LAN browse's short answer.
ServerSummary summarizeServer(const ServerEntry& server, const KnownMaps& knownMaps);

// CTF when the server runs the ctf game or sets ctf; TeamPlay when its
// dmflags make teams by skin or model, or it sets teamplay; else
// deathmatch.
GameMode gameModeOf(const ServerStatus& status);

// The rule settings a player looks at first, as (name, value) lines: the
// dmflags in the game settings' captions, the time limit and the frag limit.
std::vector<std::pair<std::string, std::string>> ruleSettings(const ServerStatus& status);

// A favourite that has not answered (and under "recently played" a recent
// server) passes the check boxes but "friends only", and nothing that asks
// for what it has not told (a text, a player, a ping or a game mode): a
// favourite that is down is listed as such.
bool passesFilters(const ServerSummary& server, const BrowserFilters& filters);

// The list's columns, in order.
enum class ServerColumn { Name, Map, Players, Friends, Ping, Game, MapHere, Password, Address, Played, Count };

// Below zero when `a` goes first. Numbers sort as numbers (players, ping,
// the address part by part and its port), texts ignoring case; a server
// that did not answer has no ping and goes after those that did; the
// servers joined last go first, then those joined at a time not told. Ties go by
// name, then address: no two servers compare equal.
int compareServers(const ServerSummary& a, const ServerSummary& b, ServerColumn column);

}  // namespace yirl
