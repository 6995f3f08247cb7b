/*
 * Checks the server browser's settings in the profile: master and LAN sources, filters, pace,
 * automatic refresh and favourite servers. Typed or hand-edited text is parsed into usable entries
 * and a list of refused ones, and numbers outside their range are replaced on loading. Storing
 * reports success or failure, so the tests both read values back and provoke writes that cannot
 * succeed. Favourites are kept as keys that spell an address, which is why several keys can mean
 * one server.
 */
#include "net/BrowserSettings.h"

#include <gtest/gtest.h>

#include "settings/ProfileBatch.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

using namespace yirl;

TEST(BrowserSettings, DefaultsWithNothingStored) {
  TempDir dir;
  const Profile profile(dir.file("yirl.ini"));
  const BrowserSettings settings = loadBrowserSettings(profile);
  ASSERT_EQ(settings.masters.sources.size(), 3u);
  EXPECT_EQ(settings.masters.sources[0].name(), "master.q2servers.com:27900");
  EXPECT_EQ(settings.masters.sources[1].name(), "master.quakeservers.net:27900");
  EXPECT_EQ(settings.masters.sources[2].kind, MasterSource::Kind::Http);
  EXPECT_EQ(settings.masters.sources[2].url, "http://q2servers.com/?raw=2");
  ASSERT_EQ(settings.lan.addresses.size(), 1u);
  EXPECT_EQ(settings.lan.addresses[0].host(), "255.255.255.255");
  EXPECT_EQ(settings.packetsPerSecond, 100);
  EXPECT_EQ(settings.filters, BrowserFilters{});
  EXPECT_TRUE(settings.filters.yirOnly);
}

// Entries are split at commas and trimmed, and blank ones vanish without being refused. The scheme
// is recognised in any case, and https counts as the Http kind too. The repeated address appears
// in neither list, while the five bad entries are returned in the order typed.
TEST(BrowserSettings, MasterEntries) {
  const MasterSources sources = parseMasterSources(
      " 127.0.0.1:27950 ,, master.example.org ,HTTPS://lists.example.org/q2?raw=1&g=yir,"
      "bad host:27900,host:0,host:,http://,http://x/a b,127.0.0.1:27950");
  ASSERT_EQ(sources.sources.size(), 3u) << "the repeated one counts once";
  EXPECT_EQ(sources.sources[0].host, "127.0.0.1");
  EXPECT_EQ(sources.sources[0].port, 27950);
  EXPECT_EQ(sources.sources[1].name(), "master.example.org:27900") << "the master port when none is given";
  EXPECT_EQ(sources.sources[2].kind, MasterSource::Kind::Http);
  EXPECT_EQ(sources.refused,
            (std::vector<std::string>{"bad host:27900", "host:0", "host:", "http://", "http://x/a b"}));
}

TEST(BrowserSettings, MasterHostNames) {
  // Three labels of 63 characters, one of 61 and three dots make 253. The "e" added in the table
  // gives 254 while its label grows only to 62, so it is the total length that gets refused.
  const std::string longest =
      std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') + "." + std::string(61, 'd');
  ASSERT_EQ(longest.size(), 253u);
  const struct {
    std::string host;
    bool named;
  } cases[] = {
      {"q2-master.example.org", true}, {"192.0.2.1", true},    {"MASTER.Example.ORG", true}, {longest, true},
      {longest + "e", false},          {"-master.org", false}, {".master.org", false},       {"master_1.org", false},
      {"master.org/x", false},         {"ma\"ster", false},
  };
  // A port is appended so that only the host decides; the entry must end up in exactly one of the
  // two lists.
  for (const auto& c : cases) {
    const MasterSources sources = parseMasterSources(c.host + ":27900");
    EXPECT_EQ(sources.sources.size(), c.named ? 1u : 0u) << c.host;
    EXPECT_EQ(sources.refused.size(), c.named ? 0u : 1u) << c.host;
  }
}

// LAN entries are plain addresses: both a name and an address with a port are refused, and the
// good ones around them are kept. The pace is brought into the range 1 to 1000 on loading.
TEST(BrowserSettings, LanAddressesAndPaceAreRead) {
  TempDir dir;
  Profile profile(dir.file("yirl.ini"));
  profile.WriteProfileString("Server Browser", "LanAddresses", "127.0.0.1, 192.168.1.255,lan,10.0.0.1:27910");
  profile.WriteProfileInt("Server Browser", "PacketsPerSecond", 0);
  const BrowserSettings settings = loadBrowserSettings(profile);
  ASSERT_EQ(settings.lan.addresses.size(), 2u);
  EXPECT_EQ(settings.lan.addresses[1].host(), "192.168.1.255");
  EXPECT_EQ(settings.lan.refused, (std::vector<std::string>{"lan", "10.0.0.1:27910"}));
  EXPECT_EQ(settings.packetsPerSecond, 1) << "a pace of nothing would never finish";
  profile.WriteProfileInt("Server Browser", "PacketsPerSecond", 5000000);
  EXPECT_EQ(loadBrowserSettings(profile).packetsPerSecond, 1000);
}

TEST(BrowserSettings, FiltersAreKept) {
  TempDir dir;
  Profile profile(dir.file("yirl.ini"));
  const BrowserFilters filters{false, true, true, true, "dm1", true};
  ASSERT_TRUE(storeBrowserFilters(profile, filters));
  EXPECT_EQ(loadBrowserSettings(profile).filters, filters);
}

TEST(BrowserSettings, FiltersThatCannotBeStoredAreSaid) {
  TempDir dir;
  Profile profile(dir.file("yirl.ini"));
  // A line break cannot be kept in a one-line profile value, so storing has to report failure.
  EXPECT_FALSE(storeBrowserFilters(profile, {true, false, false, false, "two\nlines"}));
  // A successful store comes first, so the failure checked next is due to the write protection and
  // not to the profile as such.
  ASSERT_TRUE(storeBrowserFilters(profile, {}));
  // The callback's result comes back as the code: 0 when the store admitted its failure, 1 when it
  // claimed success.
  const int code = runWithFileWriteProtected(profile.path(), [&] {
    Profile own(profile.path());
    return storeBrowserFilters(own, {false, true, true, true, "dm1"}) ? 1 : 0;
  });
  EXPECT_EQ(code, 0) << "1: a refused write told as stored";
}

TEST(BrowserSources, StoredTrimmedEachOnceOrNotAtAllWhenAnEntryIsRefused) {
  TempDir dir;
  Profile profile(dir.file("yirl.ini"));
  // Absent settings give the defaults, but sources stored as empty text stay empty, as the second
  // case below shows.
  EXPECT_EQ(loadBrowserSources(profile), defaultBrowserSources());
  const struct {
    BrowserSources typed;
    BrowserSources stored;  // what the settings hold afterwards
    std::vector<std::string> refusedMasters;
    std::vector<std::string> refusedLan;
  } cases[] = {
      {{" 10.0.0.1:27950 , ,http://lists.example.org/q2?raw=1,10.0.0.1:27950", " 192.168.1.255 ,"},
       {"10.0.0.1:27950,http://lists.example.org/q2?raw=1", "192.168.1.255"},
       {},
       {}},
      {{"", ""}, {"", ""}, {}, {}},  // nothing asked but favourites and recent servers
      {{"good.example.org,bad host", "10.0.0.255"}, {"", ""}, {"bad host"}, {}},
      {{"good.example.org", "10.0.0.256,10.0.0.1:27910"}, {"", ""}, {}, {"10.0.0.256", "10.0.0.1:27910"}},
  };
  // The cases share one profile and depend on their order. The second stores empty sources, and
  // the two refused edits after it must leave exactly those. One bad entry on either side blocks
  // both: a good master is not stored when the LAN text holds 10.0.0.256.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.masters + " | " + c.typed.lan);
    const StoredSources result = storeBrowserSources(profile, c.typed);
    EXPECT_EQ(result.refusedMasters, c.refusedMasters);
    EXPECT_EQ(result.refusedLan, c.refusedLan);
    EXPECT_EQ(result.stored, c.refusedMasters.empty() && c.refusedLan.empty());
    EXPECT_EQ(loadBrowserSources(profile), c.stored) << "a refused edit leaves the last stored sources";
  }
  ASSERT_TRUE(storeBrowserSources(profile, defaultBrowserSources()).stored);
  EXPECT_EQ(loadBrowserSettings(profile).masters.sources.size(), 3u);
  const int code = runWithFileWriteProtected(profile.path(), [&] {
    Profile own(profile.path());
    return storeBrowserSources(own, {"10.0.0.1", "10.0.0.255"}).stored ? 1 : 0;
  });
  EXPECT_EQ(code, 0) << "1: a refused write told as stored";
}

// Adding a favourite twice succeeds without a second entry, and a key that is no address is passed
// over while the others keep their order.
TEST(Favourites, AddedOnceRemovedAndDamagedKeysSkipped) {
  TempDir dir;
  Profile profile(dir.file("yirl.ini"));
  const ServerAddress a{{127, 0, 0, 1}, 27913};
  const ServerAddress b{{192, 0, 2, 7}, 27910};
  ASSERT_TRUE(addFavouriteServer(profile, a));
  ASSERT_TRUE(addFavouriteServer(profile, b));
  ASSERT_TRUE(addFavouriteServer(profile, a));
  profile.WriteProfileInt("Favourite Servers", "not an address", 1);
  EXPECT_EQ(loadFavouriteServers(profile), (std::vector<ServerAddress>{a, b}));
  ASSERT_TRUE(removeFavouriteServer(profile, a));
  EXPECT_EQ(loadFavouriteServers(profile), (std::vector<ServerAddress>{b}));
  ASSERT_TRUE(addFavouriteServer(profile, a));
  EXPECT_EQ(loadFavouriteServers(profile).size(), 2u);
}

TEST(Favourites, OneServerUnderTwoKeysIsOneFavouriteAndRemovedAtOnce) {
  TempDir dir;
  Profile profile(dir.file("yirl.ini"));
  // A hand-edited profile may name the default port, or not.
  profile.WriteProfileInt("Favourite Servers", "192.0.2.7:27910", 1);
  profile.WriteProfileInt("Favourite Servers", "192.0.2.7", 1);
  // Both keys mean this server, because 27910 is assumed when a key gives no port. Removing just
  // one spelling would leave the favourite in the list.
  const ServerAddress server{{192, 0, 2, 7}, 27910};
  EXPECT_EQ(loadFavouriteServers(profile), (std::vector<ServerAddress>{server}));
  ASSERT_TRUE(removeFavouriteServer(profile, server));
  EXPECT_TRUE(loadFavouriteServers(profile).empty()) << "removed under every key that names it";
}

TEST(Favourites, HundredsAreKeptAndAHugeSectionIsBounded) {
  TempDir dir;
  Profile profile(dir.file("yirl.ini"));
  {
    // The batch gathers 1500 writes into one commit, and its scope ends before the favourites are
    // loaded.
    ProfileBatch batch(profile);
    for (int i = 0; i < 1500; ++i)
      profile.WriteProfileInt("Favourite Servers", ServerAddress{{10, 0, i >> 8, i & 0xFF}, 27910}.text(), 1);
    ASSERT_TRUE(batch.commit());
  }
  const std::vector<ServerAddress> favourites = loadFavouriteServers(profile);
  ASSERT_EQ(favourites.size(), 1000u);
  EXPECT_EQ(favourites[999], (ServerAddress{{10, 0, 999 >> 8, 999 & 0xFF}, 27910})) << "the first thousand, in order";
}

TEST(BrowserSettings, PingModeAndAutoRefreshAreKeptWithinTheirBounds) {
  TempDir dir;
  Profile profile(dir.file("yirl.ini"));
  EXPECT_EQ(loadBrowserSettings(profile).autoRefreshMinutes, 0) << "off by default";
  BrowserFilters filters;
  filters.maxPingMs = 150;
  filters.mode = GameMode::TeamPlay;
  ASSERT_TRUE(storeBrowserFilters(profile, filters));
  ASSERT_TRUE(storeAutoRefreshMinutes(profile, 5));
  BrowserSettings loaded = loadBrowserSettings(profile);
  EXPECT_EQ(loaded.filters, filters);
  EXPECT_EQ(loaded.autoRefreshMinutes, 5);
  // Out-of-range values are written as text, as a hand edit would leave them. A negative ping
  // becomes 0, an unknown mode falls back to Any instead of the nearest one, and the minutes are
  // cut to their maximum.
  for (const auto& [key, value] : {std::pair{"MaxPing", "-5"}, {"GameMode", "7"}, {"AutoRefreshMinutes", "99999"}})
    profile.WriteProfileString("Server Browser", key, value);
  loaded = loadBrowserSettings(profile);
  EXPECT_EQ(loaded.filters.maxPingMs, 0);
  EXPECT_EQ(loaded.filters.mode, GameMode::Any);
  EXPECT_EQ(loaded.autoRefreshMinutes, kMaxAutoRefreshMinutes);
}
