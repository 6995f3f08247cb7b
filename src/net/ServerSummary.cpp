/*
 * Turns a queried server's answers into one row of the list, then filters and orders such rows. A
 * row is built from the full status when there is one, else from the short LAN answer, which
 * leaves the ping, the mode and `answered` unset. The recent mark, the join time and the friends
 * are not filled in here, so they must be set before a filter or a sort that reads them.
 */
#include "net/ServerSummary.h"

#include <algorithm>

#include "game/DmflagsText.h"
#include "net/Friends.h"
#include "settings/Profile.h"

namespace yirl {
namespace {

// A missing value counts as 0, so the tests for 1 or more below treat it as switched off.
int number(const std::optional<std::string>& text) { return text ? parseProfileInt(*text) : 0; }

// Needs only `<`, and works for bools too: false goes before true, which the columns below use to
// put a group first.
int threeWay(auto a, auto b) { return a < b ? -1 : b < a ? 1 : 0; }

int compareText(std::string_view a, std::string_view b) { return threeWay(lowerAscii(a), lowerAscii(b)); }

bool containsIgnoringCase(std::string_view text, std::string_view part) {
  return lowerAscii(text).find(lowerAscii(part)) != std::string::npos;
}

}  // namespace

// Changes only A to Z, whatever the locale; other bytes stay as they are.
std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

ServerSummary summarizeServer(const ServerEntry& server, const KnownMaps& knownMaps) {
  ServerSummary summary;
  summary.address = server.address;
  if (server.status) {
    const ServerStatus& status = *server.status;
    summary.answered = true;
    summary.name = readableQuakeText(status.value("hostname").value_or(""));
    summary.map = readableQuakeText(status.value("mapname").value_or(""));
    summary.players = static_cast<int>(status.players.size());
    summary.maxPlayers = number(status.value("maxclients"));
    summary.pingMs = server.pingMs;
    const std::string game = lowerAscii(status.value("game").value_or(""));
    const std::string gamedir = lowerAscii(status.value("gamedir").value_or(""));
    // "gamedir" counts only when "game" is empty, but either one sets `yir`: game "ctf" with
    // gamedir "yir" shows "ctf" and is still marked as yir.
    summary.game = readableQuakeText(!game.empty() ? game : !gamedir.empty() ? gamedir : "baseq2");
    summary.yir = game == "yir" || gamedir == "yir";
    summary.password = number(status.value("needpass")) >= 1;
    summary.mode = gameModeOf(status);
    for (const ServerPlayer& player : status.players) summary.playerNames.push_back(readableQuakeText(player.name));
  } else if (server.lanInfo) {
    summary.name = readableQuakeText(server.lanInfo->hostName);
    summary.map = readableQuakeText(server.lanInfo->map);
    summary.players = server.lanInfo->players;
    summary.maxPlayers = server.lanInfo->maxPlayers;
  }
  // Lowered because the known maps are kept in lower case; a server that told no map never counts
  // as having one here.
  summary.mapHere = !summary.map.empty() && knownMaps.contains(lowerAscii(summary.map));
  summary.favourite = (server.sources & FromFavourites) != 0;
  summary.noAnswer = server.state == ServerEntry::State::NoAnswer;
  return summary;
}

GameMode gameModeOf(const ServerStatus& status) {
  // The dmflags bits of teams by skin and by model.
  constexpr int kTeamFlags = 64 | 128;
  // Only the server's value is lowered, so `value` must be given in lower case.
  const auto is = [&](std::string_view key, std::string_view value) {
    return lowerAscii(status.value(key).value_or("")) == value;
  };
  // Tested before the team flags, so a CTF server that also sets them stays CTF.
  if (number(status.value("ctf")) >= 1 || is("game", "ctf") || is("gamedir", "ctf")) return GameMode::Ctf;
  // Either bit is enough: dmflags 80 is 64 + 16, and 80 & 192 leaves 64, so it is team play.
  if ((number(status.value("dmflags")) & kTeamFlags) != 0 || number(status.value("teamplay")) >= 1)
    return GameMode::TeamPlay;
  return GameMode::Deathmatch;
}

std::vector<std::pair<std::string, std::string>> ruleSettings(const ServerStatus& status) {
  // Keeps a limit the server did not send apart from one that is off: timelimit "20" gives "20
  // minutes", "0" gives "none", and no timelimit "(not given)".
  const auto limit = [&](std::string_view key, std::string_view unit) {
    const std::optional<std::string> value = status.value(key);
    if (!value) return std::string("(not given)");
    const int number = parseProfileInt(*value);
    return number <= 0 ? std::string("none") : std::to_string(number) + std::string(unit);
  };
  const std::optional<std::string> dmflags = status.value("dmflags");
  return {
      {"Game settings", dmflags ? dmflagsText(parseProfileInt(*dmflags)) : "(not given)"},
      {"Time limit", limit("timelimit", " minutes")},
      {"Frag limit", limit("fraglimit", " frags")},
  };
}

bool passesFilters(const ServerSummary& server, const BrowserFilters& filters) {
  if (filters.favouritesOnly && !server.favourite) return false;
  if (filters.recentOnly && !server.recent) return false;
  // Has to come before the checks below: a silent server still has its defaults, so 0 players
  // would fail "hide empty" and `yir` false would fail "yir only". A server known by its LAN name
  // does not take this way out.
  if ((server.favourite || filters.recentOnly) && !server.answered && server.name.empty())
    return filters.text.empty() && filters.player.empty() && !filters.friendsOnly && filters.maxPingMs == 0 &&
           filters.mode == GameMode::Any;
  if (filters.friendsOnly && server.friends.empty()) return false;
  // The ping of -1 is tested by itself, since it would otherwise pass as below any limit.
  if (filters.maxPingMs > 0 && (server.pingMs < 0 || server.pingMs > filters.maxPingMs)) return false;
  // A row without a mode differs from every mode, so it fails once one is chosen.
  if (filters.mode != GameMode::Any && server.mode != filters.mode) return false;
  if (!filters.player.empty() &&
      std::none_of(server.playerNames.begin(), server.playerNames.end(),
                   [&](const std::string& name) { return playerNameMatches(name, filters.player); }))
    return false;
  if (filters.yirOnly && !server.yir) return false;
  if (filters.hideEmpty && server.players == 0) return false;
  // A maximum of 0 means not told, and such a server is never taken as full.
  if (filters.hideFull && server.maxPlayers > 0 && server.players >= server.maxPlayers) return false;
  if (filters.hidePassword && server.password) return false;
  if (!filters.text.empty() && !containsIgnoringCase(server.name, filters.text) &&
      !containsIgnoringCase(server.map, filters.text))
    return false;
  return true;
}

namespace {

int compareColumn(const ServerSummary& a, const ServerSummary& b, ServerColumn column) {
  switch (column) {
    case ServerColumn::Name:
      return compareText(a.name, b.name);
    case ServerColumn::Map:
      return compareText(a.map, b.map);
    case ServerColumn::Players:
      if (const int players = threeWay(a.players, b.players)) return players;
      return threeWay(a.maxPlayers, b.maxPlayers);
    case ServerColumn::Friends:
      if (const int friends = threeWay(a.friends.size(), b.friends.size())) return friends;
      return compareText(a.friends.empty() ? "" : a.friends.front(), b.friends.empty() ? "" : b.friends.front());
    case ServerColumn::Ping:
      // Puts servers without a ping last; compared as numbers, their -1 would come before the
      // fastest.
      if (const int answered = threeWay(a.pingMs < 0, b.pingMs < 0)) return answered;
      return threeWay(a.pingMs, b.pingMs);
    case ServerColumn::Game:
      return compareText(a.game, b.game);
    case ServerColumn::MapHere:
      return threeWay(a.mapHere, b.mapHere);
    case ServerColumn::Password:
      return threeWay(a.password, b.password);
    case ServerColumn::Played:
      // The negations put recent servers first, and among them those with a known time.
      if (const int recent = threeWay(!a.recent, !b.recent)) return recent;
      if (const int told = threeWay(!a.joinedAt, !b.joinedAt)) return told;
      // The sides are swapped so that the later time goes first; two missing times tie.
      return threeWay(b.joinedAt.value_or(0), a.joinedAt.value_or(0));
    // Gives no order of its own: compareServers goes on to the address.
    case ServerColumn::Address:
    case ServerColumn::Count:
      break;
  }
  return 0;
}

}  // namespace

int compareServers(const ServerSummary& a, const ServerSummary& b, ServerColumn column) {
  if (const int byColumn = compareColumn(a, b, column)) return byColumn;
  // Ties by name, then address: rows that tie stay in their places at every refresh.
  if (column != ServerColumn::Address)
    if (const int name = compareText(a.name, b.name)) return name;
  if (const int parts = threeWay(a.address.parts, b.address.parts)) return parts;
  return threeWay(a.address.port, b.address.port);
}

}  // namespace yirl
