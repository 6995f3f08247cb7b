/*
 * Follows a server address from text to the game's command line. Typed parts or a stored string
 * become a ServerAddress, the recent list keeps the ones joined, and planLaunch writes the chosen
 * one behind +connect. The default port 27910 runs through all of it: it is left out when an
 * address is written and filled in when none is read. Tests of stored settings each work on a
 * profile in a TempDir of their own, so no entry carries over.
 */
#include "net/ServerAddress.h"

#include <gtest/gtest.h>

#include <chrono>

#include "launch/LaunchPlan.h"
#include "net/ServerProfile.h"
#include "support/TempDir.h"

using namespace yirl;

TEST(ServerAddress, ReadFromTheFourPartsAndThePort) {
  struct Case {
    std::array<std::string, 4> parts;
    std::string port;
    std::optional<ServerAddress> address;  // nothing: refused
    // Empty by default, so the good cases can leave it out and still check that no error is given.
    const char* error = "";
  };
  // Both messages are compared in full; a change of wording has to be made here too.
  const char* badAddress = "Type the server's address as four numbers from 0 to 255, without leading zeros.";
  const char* badPort = "The port is a number from 1 to 65535.";
  const Case cases[] = {
      {{"192", "168", "0", "1"}, "", ServerAddress{{192, 168, 0, 1}, 27910}},
      {{"255", "0", "0", "255"}, "27911", ServerAddress{{255, 0, 0, 255}, 27911}},
      {{"10", "0", "0", "5"}, "65535", ServerAddress{{10, 0, 0, 5}, 65535}},
      {{"10", "0", "0", ""}, "", std::nullopt, badAddress},
      {{"256", "0", "0", "1"}, "", std::nullopt, badAddress},
      {{"10", "010", "0", "1"}, "", std::nullopt, badAddress},  // the game would read 010 as 8
      {{"00", "0", "0", "1"}, "", std::nullopt, badAddress},
      {{"10", "01", "0", "1"}, "", std::nullopt, badAddress},
      {{"10", "0", "08", "1"}, "", std::nullopt, badAddress},  // not even a number to the game
      {{"1000", "0", "0", "1"}, "", std::nullopt, badAddress},
      {{"-1", "0", "0", "1"}, "", std::nullopt, badAddress},
      {{"+1", "0", "0", "1"}, "", std::nullopt, badAddress},
      {{"1 ", "0", "0", "1"}, "", std::nullopt, badAddress},
      {{"10", "0", "0", "5"}, "0", std::nullopt, badPort},
      {{"10", "0", "0", "5"}, "65536", std::nullopt, badPort},
      {{"10", "0", "0", "5"}, "027910", std::nullopt, badPort},
      {{"10", "0", "0", "5"}, "-1", std::nullopt, badPort},
  };
  for (const Case& c : cases) {
    // A port left empty means the default, while "0" is refused, so the two must not be treated
    // alike.
    const AddressReading reading = readServerAddress(c.parts, c.port);
    EXPECT_EQ(reading.address, c.address) << c.parts[0] << "." << c.parts[1] << ":" << c.port;
    EXPECT_EQ(reading.error, c.error);
  }
}

TEST(ServerAddress, TextAndItsReadingBack) {
  EXPECT_EQ((ServerAddress{{1, 2, 3, 4}, 27910}).text(), "1.2.3.4");
  EXPECT_EQ((ServerAddress{{1, 2, 3, 4}, 27911}).text(), "1.2.3.4:27911");
  EXPECT_EQ(parseServerAddress("1.2.3.4"), (ServerAddress{{1, 2, 3, 4}, 27910}));
  EXPECT_EQ(parseServerAddress("1.2.3.4:27911"), (ServerAddress{{1, 2, 3, 4}, 27911}));
  for (const char* bad : {"", "...", "1.2.3", "1.2.3.4.5", "1.2.3.4:", ":27910", "1..3.4", "a.b.c.d", "1.2.3.4:x"})
    EXPECT_EQ(parseServerAddress(bad), std::nullopt) << bad;
}

TEST(RecentServers, NewestFirstEachOnceAtMostTen) {
  const auto server = [](int last) { return ServerAddress{{10, 0, 0, last}, 27910}; };
  std::vector<ServerAddress> recent;
  // Twelve joins into ten places push out servers 1 and 2, so 12 stands first and 3 last.
  for (int i = 1; i <= 12; ++i) recent = withRecentServer(recent, server(i));
  ASSERT_EQ(recent.size(), 10u);
  EXPECT_EQ(recent.front(), server(12));
  EXPECT_EQ(recent.back(), server(3));
  // Server 7 is in the middle of the list. Joining it again moves it to the front without pushing
  // another one out.
  recent = withRecentServer(recent, server(7));
  EXPECT_EQ(recent.size(), 10u);
  EXPECT_EQ(recent[0], server(7));
  EXPECT_EQ(recent[1], server(12));
  EXPECT_EQ(std::count(recent.begin(), recent.end(), server(7)), 1);
  // Index 1 shows that the new address went in front of server 7 and did not replace it.
  EXPECT_EQ(withRecentServer(recent, ServerAddress{{10, 0, 0, 7}, 27911})[1], server(7))
      << "another port is another server";
}

TEST(RecentServers, StoredInTheirOwnSectionDamagedEntriesDropped) {
  TempDir dir;
  Profile profile(dir.file("yirl.ini"));
  profile.WriteProfileString("Recent Servers", "Server1", "1.2.3.4");
  profile.WriteProfileString("Recent Servers", "Server2", "not an address");
  profile.WriteProfileString("Recent Servers", "Server3", "1.2.3.4");
  profile.WriteProfileString("Recent Servers", "Server4", "5.6.7.8:27911");
  // The entry written without a port compares equal to an address whose port is left at its
  // default, and the repeat in Server3 is gone.
  EXPECT_EQ(loadRecentServers(profile), (std::vector<ServerAddress>{{{1, 2, 3, 4}}, {{5, 6, 7, 8}, 27911}}));

  // Remembering writes the cleaned list back from Server1 on, so the two good entries swap places
  // and the damaged one disappears from the profile.
  ASSERT_TRUE(rememberRecentServer(profile, ServerAddress{{5, 6, 7, 8}, 27911}));
  EXPECT_EQ(profile.GetProfileString("Recent Servers", "Server1", ""), "5.6.7.8:27911");
  EXPECT_EQ(profile.GetProfileString("Recent Servers", "Server2", ""), "1.2.3.4");
  // The list shrank from four keys to two. The spare ones are written empty, since old values left
  // there would be read as servers again; "<missing>" tells an empty key from an absent one.
  EXPECT_EQ(profile.GetProfileString("Recent Servers", "Server3", "<missing>"), "");
  EXPECT_EQ(profile.GetProfileString("Recent Servers", "Server4", "<missing>"), "");
}

// Ten servers joined one after another are all kept, newest first; the
// eleventh pushes the oldest out.
TEST(RecentServers, TenRememberedAreReadBackNewestFirst) {
  TempDir dir;
  Profile profile(dir.file("yirl.ini"));
  // Each server has its own port, so a port lost on the way to the profile shows. Server 10 lands
  // on 27910, the default, and covers an address stored without one.
  const auto server = [](int last) { return ServerAddress{{10, 0, 0, last}, 27900 + last}; };
  std::vector<ServerAddress> expected;
  for (int i = 1; i <= 10; ++i) {
    ASSERT_TRUE(rememberRecentServer(profile, server(i)));
    expected.insert(expected.begin(), server(i));
  }
  // Read through a new Profile on the same path, so the list must have reached the file.
  EXPECT_EQ(loadRecentServers(Profile(profile.path())), expected);
  ASSERT_TRUE(rememberRecentServer(profile, server(11)));
  expected.insert(expected.begin(), server(11));
  expected.pop_back();
  EXPECT_EQ(loadRecentServers(Profile(profile.path())), expected);
  // The last key holds server 2 once server 1 has dropped out.
  EXPECT_EQ(profile.GetProfileString("Recent Servers", "Server10", ""), "10.0.0.2:27902");
}

TEST(ConnectServer, TheStoredAddressWithTheStoredPort) {
  struct Case {
    int ipConnect;
    const char* ipConnect4;
    const char* port;
    std::optional<ServerAddress> server;
  };
  const Case cases[] = {
      {0, "1.2.3.4", "", std::nullopt},
      {1, "1.2.3.4", "", ServerAddress{{1, 2, 3, 4}, 27910}},
      {1, "1.2.3.4", "27911", ServerAddress{{1, 2, 3, 4}, 27911}},
      {1, "1.2.3.4:27920", "27911", ServerAddress{{1, 2, 3, 4}, 27920}},
      {1, "...", "", std::nullopt},
  };
  // Each case gets a new profile, so nothing set for one can decide the next. IPConnect at 0
  // switches a valid address off, and a port inside the address wins over the stored one: 27920,
  // not 27911.
  for (const Case& c : cases) {
    TempDir dir;
    Profile profile(dir.file("yirl.ini"));
    profile.WriteProfileInt("Game Options", "IPConnect", c.ipConnect);
    profile.WriteProfileString("Game Options", "IPConnect4", c.ipConnect4);
    profile.WriteProfileString("Game Options", "Port", c.port);
    EXPECT_EQ(connectServer(profile), c.server) << c.ipConnect4 << " port " << c.port;
  }
}

TEST(ConnectForm, AJoinFromTheBrowserConnectsItsServerOnceWhateverIsStored) {
  TempDir dir;
  Profile profile(dir.file("yirl.ini"));
  // The stored settings all pull another way, towards a dedicated server, another port and another
  // address. None of them may show in the command line of a join from the browser.
  profile.WriteProfileInt("Game Options", "Dedicated", 1);
  profile.WriteProfileString("Game Options", "ServerSets", "+set dedicated 1");
  profile.WriteProfileString("Game Options", "Port", "27999");
  profile.WriteProfileString("Game Options", "IPConnect4", "10.0.0.9");
  const ServerAddress chosen{{127, 0, 0, 1}, 27913};
  LaunchPlan plan = planLaunch(profile, dir.file("Quake2"), "(D_M) Q2DM1", "", chosen);
  EXPECT_EQ(plan.commandLine, "quake2.exe +set game yir +connect 127.0.0.1:27913");
  EXPECT_EQ(plan.joins, chosen);
  plan = planLaunch(profile, dir.file("Quake2"), "(D_M) Q2DM1", "", ServerAddress{{10, 0, 0, 5}, 27910});
  // The port is left out because 27910 is the default; the stored 27999 must not slip in for it.
  EXPECT_EQ(plan.commandLine, "quake2.exe +set game yir +connect 10.0.0.5");
  // The two joins before this must leave no mark in the profile, or the next ordinary launch would
  // connect as well.
  plan = planLaunch(profile, dir.file("Quake2"), "(D_M) Q2DM1", "");
  EXPECT_EQ(plan.commandLine.find("+connect"), std::string::npos) << "once: the next launch is the stored one";
  EXPECT_EQ(plan.joins, std::nullopt);
}

TEST(RecentServers, EachKeepsWhenItWasJoinedAsTheListMoves) {
  TempDir dir;
  Profile profile(dir.file("yirl.ini"));
  profile.WriteProfileString("Recent Servers", "Server1", "1.2.3.4");  // kept before the times were
  profile.WriteProfileString("Recent Servers", "Server2", "not an address");
  // PlayedN belongs to ServerN by its number. Server2 is damaged, so this time must go with it and
  // not slide to a neighbour.
  profile.WriteProfileString("Recent Servers", "Played2", "1700000000");
  const ServerAddress old{{1, 2, 3, 4}};
  const ServerAddress a{{10, 0, 0, 1}, 27911};
  const ServerAddress b{{10, 0, 0, 2}};
  ASSERT_TRUE(rememberRecentServer(profile, a, 1'800'000'000));
  ASSERT_TRUE(rememberRecentServer(profile, b, 1'800'000'100));
  ASSERT_TRUE(rememberRecentServer(profile, a, 1'800'000'200));
  // The second join of `a` replaces its first time and moves it ahead of `b`. The oldest entry
  // never had a time and stays without one.
  EXPECT_EQ(loadRecentPlays(profile), (std::vector<RecentServer>{{a, 1'800'000'200}, {b, 1'800'000'100}, {old, {}}}))
      << "the time moves with its server; the damaged entry's time goes with it";
  // A damaged time costs only the time: the server stays first in the list, with nothing as its
  // joinedAt.
  for (const char* damaged : {"-5", "12x", "99999999999999", " 1", "253402300800"}) {
    profile.WriteProfileString("Recent Servers", "Played1", damaged);
    EXPECT_EQ(loadRecentPlays(profile).front().joinedAt, std::nullopt) << damaged;
  }
  // Without a time given, the current one is stored, in whole seconds. Five seconds of slack allow
  // for a slow run, and a double holds numbers of this size exactly.
  ASSERT_TRUE(rememberRecentServer(profile, b));
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(static_cast<double>(*loadRecentPlays(profile).front().joinedAt), static_cast<double>(now), 5.0);
}
