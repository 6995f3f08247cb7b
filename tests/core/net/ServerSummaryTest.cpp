/*
 * Takes servers from their answers to the rows of a browser: summarizeServer flattens a
 * ServerEntry into a ServerSummary, passesFilters decides whether the row is listed, and
 * compareServers orders two rows by a column. Tests of the summary mostly go through answered(),
 * which parses a reply, while those of filters and order mostly use row(), which sets the fields
 * directly. The dmflags tests cover the captions that ruleSettings shows among a server's rules. A
 * ping of -1 stands for none measured.
 */
#include "net/ServerSummary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/DmflagsText.h"
#include "support/StatusReplies.h"

using namespace yirl;

namespace {

// The ping is passed in because it is measured and not part of the reply. A reply that does not
// parse would leave status empty under the state Answered, so callers hand in readable ones.
ServerEntry answered(const std::string& reply, int ping = 20) {
  ServerEntry entry;
  entry.address = {{127, 0, 0, 1}, 27913};
  entry.state = ServerEntry::State::Answered;
  entry.status = parseStatusReply(reply);
  entry.pingMs = ping;
  return entry;
}

// Flags not set here, such as yir and password, keep their defaults; lastPart tells the rows'
// addresses apart.
ServerSummary row(std::string name, std::string map, int players, int maxPlayers, int ping, int lastPart) {
  ServerSummary summary;
  summary.name = std::move(name);
  summary.map = std::move(map);
  summary.players = players;
  summary.maxPlayers = maxPlayers;
  summary.pingMs = ping;
  summary.address = {{10, 0, 0, lastPart}, 27910};
  return summary;
}

}  // namespace

TEST(ServerSummary, ARecordedRealServer) {
  const ServerSummary summary = summarizeServer(answered(replies::kRecordedRealServer), {"q2dm1", "test1"});
  EXPECT_TRUE(summary.answered);
  EXPECT_EQ(summary.name, "YIR Test Arena");
  EXPECT_EQ(summary.map, "test1");
  EXPECT_EQ(summary.players, 1);
  EXPECT_EQ(summary.maxPlayers, 8);
  EXPECT_EQ(summary.pingMs, 20);
  EXPECT_EQ(summary.game, "yir");
  EXPECT_TRUE(summary.yir);
  EXPECT_FALSE(summary.password);
  EXPECT_TRUE(summary.mapHere);
}

TEST(ServerSummary, GameFolderPasswordAndMapHere) {
  const std::string header = "\xFF\xFF\xFF\xFFprint\n";
  struct Case {
    const char* what;
    std::string info;
    std::string game;
    bool yir, password, mapHere;
  };
  // Map names and the game folder are compared without regard to case, and YIR comes out as yir. A
  // needpass of 2 counts like 1, so testing for 1 alone would miss a server that wants a password.
  const Case cases[] = {
      {"no game is baseq2", "\\mapname\\Q2DM1", "baseq2", false, false, true},
      {"gamedir alone names yir", "\\gamedir\\YIR\\mapname\\mine", "yir", true, false, false},
      {"game names another mod", "\\game\\ctf\\gamedir\\ctf\\needpass\\1", "ctf", false, true, false},
      {"needpass 2 needs one too", "\\game\\yir\\needpass\\2", "yir", true, true, false},
      {"needpass 0", "\\game\\yir\\needpass\\0\\mapname\\q2dm1", "yir", true, false, true},
  };
  for (const Case& c : cases) {
    const ServerSummary summary = summarizeServer(answered(header + c.info + "\n"), {"q2dm1"});
    EXPECT_EQ(summary.game, c.game) << c.what;
    EXPECT_EQ(summary.yir, c.yir) << c.what;
    EXPECT_EQ(summary.password, c.password) << c.what;
    EXPECT_EQ(summary.mapHere, c.mapHere) << c.what;
  }
}

TEST(ServerSummary, TheLanAnswerStandsInUntilTheStatusComes) {
  // The entry has no status, so name and counts come from the LAN reply. answered stays false,
  // though the server did reply to that.
  ServerEntry entry;
  entry.lanInfo = parseInfoReply(replies::kRecordedRealInfo);
  const ServerSummary summary = summarizeServer(entry, {});
  EXPECT_FALSE(summary.answered);
  EXPECT_EQ(summary.name, "YIR Test Arena");
  EXPECT_EQ(summary.players, 1);
  EXPECT_EQ(summary.maxPlayers, 8);
  EXPECT_FALSE(summary.yir) << "only the status tells the game";
}

TEST(ServerFilters, EachFilterHidesItsServers) {
  // Four variants differ from the first row in one property each, so switching on one flag takes
  // away exactly one of the five.
  ServerSummary yir = row("YIR Arena", "q2dm1", 3, 8, 10, 1);
  yir.yir = true;
  ServerSummary empty = yir;
  empty.players = 0;
  ServerSummary full = yir;
  full.players = 8;
  ServerSummary locked = yir;
  locked.password = true;
  ServerSummary other = yir;
  other.yir = false;
  const std::vector<ServerSummary> all = {yir, empty, full, locked, other};
  const auto shown = [&](const BrowserFilters& filters) {
    return std::count_if(all.begin(), all.end(), [&](const ServerSummary& s) { return passesFilters(s, filters); });
  };
  EXPECT_EQ(shown({false, false, false, false, ""}), 5);
  EXPECT_EQ(shown({true, false, false, false, ""}), 4);
  EXPECT_EQ(shown({false, true, false, false, ""}), 4);
  EXPECT_EQ(shown({false, false, true, false, ""}), 4);
  EXPECT_EQ(shown({false, false, false, true, ""}), 4);
  EXPECT_EQ(shown({false, false, false, false, "ARENA"}), 5) << "over the name, any case";
  EXPECT_EQ(shown({false, false, false, false, "Q2dM"}), 5) << "over the map";
  EXPECT_EQ(shown({false, false, false, false, "base"}), 0);
  ServerSummary unlimited = full;
  // The row still has 8 players; compared with a limit of 0 as a plain number, it would count as
  // full.
  unlimited.maxPlayers = 0;
  EXPECT_TRUE(passesFilters(unlimited, {false, false, true, false, ""})) << "no limit told is not full";

  ServerSummary favourite = other;
  favourite.favourite = true;
  EXPECT_TRUE(passesFilters(favourite, {false, false, false, false, "", true}));
  EXPECT_FALSE(passesFilters(yir, {false, false, false, false, "", true})) << "favourites only";
  // With the four flags on, this row has no players and is not known to run YIR, yet being a
  // favourite keeps it listed.
  ServerSummary down;
  down.favourite = down.noAnswer = true;
  EXPECT_TRUE(passesFilters(down, {true, true, true, true, ""})) << "a favourite that is down is listed";
  EXPECT_FALSE(passesFilters(down, {false, false, false, false, "arena"})) << "but it has no name to match";

  ServerSummary withFriend = yir;
  withFriend.playerNames = {"Sarge", "[YIR]Ranger"};
  withFriend.friends = {"Ranger"};
  BrowserFilters friendsOnly;
  friendsOnly.yirOnly = false;
  friendsOnly.friendsOnly = true;
  EXPECT_TRUE(passesFilters(withFriend, friendsOnly));
  EXPECT_FALSE(passesFilters(yir, friendsOnly)) << "friends only";
  EXPECT_FALSE(passesFilters(down, friendsOnly)) << "a server that is down shows no friend";
  BrowserFilters search;
  search.yirOnly = false;
  // The search looks for part of a name in any case: ranger is found inside [YIR]Ranger, SAR at
  // the front of Sarge.
  for (const auto& [player, found] : {std::pair{"ranger", true}, {"SAR", true}, {"Vixen", false}}) {
    search.player = player;
    EXPECT_EQ(passesFilters(withFriend, search), found) << player;
    EXPECT_FALSE(passesFilters(down, search)) << player << ": a server that is down has no players";
  }
}

TEST(ServerOrder, NumbersAsNumbersTextsIgnoringCaseSilentServersLast) {
  std::vector<ServerSummary> rows = {row("b", "Q2DM2", 10, 16, 120, 9), row("A", "q2dm1", 9, 8, -1, 10),
                                     row("c", "base1", 2, 8, 35, 100)};
  const auto order = [&](ServerColumn column) {
    std::vector<ServerSummary> sorted = rows;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const ServerSummary& a, const ServerSummary& b) { return compareServers(a, b, column) < 0; });
    std::string names;
    for (const ServerSummary& s : sorted) names += s.name;
    return names;
  };
  EXPECT_EQ(order(ServerColumn::Name), "Abc");
  EXPECT_EQ(order(ServerColumn::Map), "cAb");
  EXPECT_EQ(order(ServerColumn::Players), "cAb") << "10 after 9";
  EXPECT_EQ(order(ServerColumn::Ping), "cbA") << "35 before 120; no answer last";
  EXPECT_EQ(order(ServerColumn::Address), "bAc") << "10.0.0.9 before 10.0.0.10 and 10.0.0.100";
  EXPECT_LT(compareServers(row("x", "m", 2, 8, 20, 1), row("y", "m", 2, 16, 20, 2), ServerColumn::Players), 0)
      << "equal players: the smaller server first";
  // Ties by name, then address, so that equal rows never swap between refreshes.
  const ServerSummary samePingB = row("b", "m", 1, 8, 30, 1), samePingA = row("A", "m", 1, 8, 30, 2),
                      sameNameLater = row("A", "m", 1, 8, 30, 3);
  // samePingB has the lower address, so its place behind samePingA shows that the name is asked
  // before the address.
  EXPECT_GT(compareServers(samePingB, samePingA, ServerColumn::Ping), 0);
  EXPECT_LT(compareServers(samePingA, sameNameLater, ServerColumn::Ping), 0);
  EXPECT_LT(compareServers(samePingA, sameNameLater, ServerColumn::Name), 0);
  EXPECT_GT(compareServers(sameNameLater, samePingA, ServerColumn::Map), 0);
}

TEST(Dmflags, DecodedIntoTheGameSettingsCaptions) {
  // 264 is 8 + 256 and accounts for two captions. The two Allow captions work the other way round:
  // they stand there because bits 1 and 2048 are clear, and setting both, as in the next line,
  // leaves none.
  EXPECT_EQ(dmflagsText(264), "Falling Damage, Allow Health, Allow Armour, No Friendly Fire");
  EXPECT_EQ(dmflagsText(1 + 2048), "none");
  EXPECT_EQ(dmflagsText(16), "Allow Health, Allow Armour, Instant Items");
  // Bits without a caption are added up as one number: 32 + 65536 = 65568.
  EXPECT_EQ(dmflagsText(1 + 2048 + 32 + 65536), "other bits 65568");
  const DecodedDmflags all = decodeDmflags(-1);
  EXPECT_EQ(all.on.size(), 14u) << "every bit set: all but the two allow boxes";
}

TEST(RuleSettings, DmflagsAndLimitsOfARecordedServer) {
  const auto rules = ruleSettings(*parseStatusReply(replies::kRecordedRealServer));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Game settings", "Allow Health, Allow Armour, Instant Items"}, {"Time limit", "none"}, {"Frag limit", "none"}};
  EXPECT_EQ(rules, expected);
  // The rows come in a fixed order, which the indexes rely on: 1 is the time limit, 2 the frag
  // limit. A limit the server does not tell is kept apart from one that reads none.
  const auto told = ruleSettings(*parseStatusReply(replies::kThreePlayers));
  EXPECT_EQ(told[1].second, "(not given)");
  EXPECT_EQ(told[2].second, "20 frags");
}

TEST(ServerFilters, GameModeFromTheRulesAndAMaximumPing) {
  // Bits 64 and 128 of dmflags make a team game, so 144 = 128 + 16 does too. CTF is settled first,
  // which is why ctf 1 with 128 stays Ctf; a value that is no number counts as no flags.
  const struct {
    const char* rules;
    GameMode mode;
  } cases[] = {
      {"\\dmflags\\16", GameMode::Deathmatch},
      {"", GameMode::Deathmatch},
      {"\\ctf\\1\\dmflags\\16", GameMode::Ctf},
      {"\\game\\CTF", GameMode::Ctf},
      {"\\gamedir\\ctf", GameMode::Ctf},
      {"\\ctf\\0\\game\\yir", GameMode::Deathmatch},
      {"\\dmflags\\64", GameMode::TeamPlay},   // teams by skin
      {"\\dmflags\\144", GameMode::TeamPlay},  // by model, with other flags
      {"\\teamplay\\1", GameMode::TeamPlay},
      {"\\ctf\\1\\dmflags\\128", GameMode::Ctf},  // CTF plays in teams too
      {"\\dmflags\\junk", GameMode::Deathmatch},
  };
  for (const auto& c : cases) {
    const ServerEntry server = answered(std::string("\xFF\xFF\xFF\xFFprint\n\\hostname\\A") + c.rules + "\n");
    const ServerSummary summary = summarizeServer(server, {});
    EXPECT_EQ(summary.mode, c.mode) << c.rules;
    BrowserFilters filters;
    filters.yirOnly = false;
    for (const GameMode wanted : {GameMode::Deathmatch, GameMode::Ctf, GameMode::TeamPlay}) {
      filters.mode = wanted;
      EXPECT_EQ(passesFilters(summary, filters), wanted == c.mode) << c.rules;
    }
  }

  BrowserFilters ping;
  ping.yirOnly = false;
  ping.maxPingMs = 100;
  // The maximum is inclusive: 100 passes, 101 does not. -1 lies below 100 but means no ping, so it
  // is refused.
  for (const auto& [pingMs, shown] : {std::pair{35, true}, {100, true}, {101, false}, {-1, false}})
    EXPECT_EQ(passesFilters(row("A", "q2dm1", 1, 8, pingMs, 1), ping), shown) << pingMs;
  ServerSummary down;
  down.favourite = down.noAnswer = true;
  EXPECT_FALSE(passesFilters(down, ping)) << "a favourite that is down has no ping to keep";
  BrowserFilters ctf;
  ctf.mode = GameMode::Ctf;
  EXPECT_FALSE(passesFilters(down, ctf));
  EXPECT_FALSE(passesFilters(summarizeServer(ServerEntry{}, {}), ctf)) << "nothing told, no mode";
}

TEST(ServerFilters, RecentlyPlayedKeepsTheRecentServersAndOrdersThemLastJoinedFirst) {
  ServerSummary never = row("Never", "q2dm1", 1, 8, 20, 1);
  ServerSummary older = row("Older", "q2dm1", 1, 8, 20, 2);
  older.recent = true;
  older.joinedAt = 1'700'000'000;
  ServerSummary newer = older;
  newer.name = "Newer";
  newer.joinedAt = 1'800'000'000;
  // A recent server without a joining time sorts after the timed ones, yet before one that is not
  // recent.
  ServerSummary untimed = older;
  untimed.name = "Untimed";
  untimed.joinedAt.reset();
  ServerSummary down;
  down.recent = down.noAnswer = true;
  BrowserFilters recent;
  recent.yirOnly = false;
  recent.recentOnly = true;
  EXPECT_FALSE(passesFilters(never, recent));
  EXPECT_TRUE(passesFilters(older, recent));
  EXPECT_TRUE(passesFilters(down, recent)) << "a recent server that is down is listed under recently played";
  EXPECT_FALSE(passesFilters(down, {true, false, false, false, ""})) << "but not among all";
  std::vector<ServerSummary> rows = {never, untimed, older, newer};
  // std::sort does not keep the order of equal rows, so the four places must follow from
  // compareServers alone.
  std::sort(rows.begin(), rows.end(), [](const ServerSummary& a, const ServerSummary& b) {
    return compareServers(a, b, ServerColumn::Played) < 0;
  });
  std::string order;
  for (const ServerSummary& summary : rows) order += summary.name + " ";
  EXPECT_EQ(order, "Newer Older Untimed Never ");
}
