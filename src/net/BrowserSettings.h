// What the server browser keeps in the profile, section "Server Browser":
// where servers are looked for (masters, HTTP lists, LAN addresses), how
// fast they are asked, and the filters the player chose. The favourite
// servers have a section of their own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/ServerAddress.h"
#include "settings/Profile.h"

namespace yirl {

constexpr std::string_view kBrowserSection = "Server Browser";
constexpr std::string_view kFavouritesSection = "Favourite Servers";
constexpr std::string_view kDefaultMasters =
    "master.q2servers.com:27900,master.quakeservers.net:27900,http://q2servers.com/?raw=2";
constexpr std::string_view kDefaultLanAddresses = "255.255.255.255";
constexpr int kDefaultPacketsPerSecond = 100;
constexpr int kMasterDefaultPort = 27900;

// One entry of the Masters list: a UDP master by host name or address and
// port, or the address of an HTTP list.
struct MasterSource {
  enum class Kind { Udp, Http };
  Kind kind = Kind::Udp;
  std::string host;  // a UDP master's host name or address
  int port = kMasterDefaultPort;
  std::string url;  // an HTTP list's address
  // How the player wrote it, for messages.
  std::string name() const;

  bool operator==(const MasterSource&) const = default;
};

struct MasterSources {
  std::vector<MasterSource> sources;
  std::vector<std::string> refused;  // entries that name no master, as written
};

// The UDP masters as a server announces itself to them: "host:port" each, in
// the order of the setting; HTTP lists take no announcements.
std::vector<std::string> udpMasters(const MasterSources& masters);

// Comma-separated "host[:port]" (27900 when missing) and "http://" or
// "https://" addresses; blanks around entries are dropped, empty entries
// skipped.
MasterSources parseMasterSources(std::string_view text);

struct LanAddresses {
  std::vector<ServerAddress> addresses;  // the ports are not used
  std::vector<std::string> refused;
};

// Comma-separated IPv4 addresses that a LAN browse asks.
LanAddresses parseLanAddresses(std::string_view text);

// What a server plays, from its rules.
enum class GameMode { Any, Deathmatch, Ctf, TeamPlay };

struct BrowserFilters {
  bool yirOnly = true;
  bool hideEmpty = false;
  bool hideFull = false;
  bool hidePassword = false;
  std::string text;  // over name and map, any letter case
  bool favouritesOnly = false;
  bool friendsOnly = false;
  bool recentOnly = false;  // the servers joined lately
  std::string player{};  // a player search over every listed server; not stored
  int maxPingMs = 0;   // 0: any ping
  GameMode mode = GameMode::Any;

  bool operator==(const BrowserFilters&) const = default;
};

struct BrowserSettings {
  MasterSources masters;
  LanAddresses lan;
  int packetsPerSecond = kDefaultPacketsPerSecond;  // 1 to 1000
  BrowserFilters filters;
  int autoRefreshMinutes = 0;  // 0: off
};

BrowserSettings loadBrowserSettings(const Profile& profile);

// The places a refresh asks, as the settings write them: comma-separated
// masters and HTTP lists ("Masters"), and LAN addresses ("LanAddresses").
struct BrowserSources {
  std::string masters;
  std::string lan;

  bool operator==(const BrowserSources&) const = default;
};

BrowserSources defaultBrowserSources();
BrowserSources loadBrowserSources(const Profile& profile);

struct StoredSources {
  bool stored = false;
  // Entries that name no master or list, or no LAN address, as written;
  // nothing is stored while there is one.
  std::vector<std::string> refusedMasters;
  std::vector<std::string> refusedLan;
};

// Stores both as one batch, each entry once, trimmed, in the order given.
StoredSources storeBrowserSources(Profile& profile, const BrowserSources& sources);

// Stores the filters as one batch. False when they could not be stored.
bool storeBrowserFilters(Profile& profile, const BrowserFilters& filters);

constexpr int kMaxAutoRefreshMinutes = 1440;
constexpr int kMaxPingFilterMs = 999;
bool storeAutoRefreshMinutes(Profile& profile, int minutes);

// Each favourite is a key of its own (its address), so two instances adding
// favourites at once never lose one: a write names one key, no list is
// rewritten. A removed favourite keeps its key (every key that names it)
// with the value 0.
std::vector<ServerAddress> loadFavouriteServers(const Profile& profile);
bool addFavouriteServer(Profile& profile, const ServerAddress& server);
bool removeFavouriteServer(Profile& profile, const ServerAddress& server);

}  // namespace yirl
