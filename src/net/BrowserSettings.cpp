/*
 * Reads the server browser's settings out of the profile and writes them back, turning
 * comma-separated text into masters and LAN addresses on the way. forEachEntry splits such a text
 * for both parsers and for the writer, so all three agree on what an entry is. Reading is lenient:
 * bad entries land in a refused list and numbers are forced into range. Writing sources is strict,
 * and one refused entry keeps both lists from being stored. Favourites work differently, with one
 * key per server and a value of 0 for a removed one.
 */
#include "net/BrowserSettings.h"

#include <algorithm>

#include "settings/ProfileBatch.h"
#include "settings/ProfileReadSession.h"

namespace yirl {
namespace {

constexpr int kMaxPacketsPerSecond = 1000;
// More favourites than anyone keeps; a hand-edited section of millions of
// keys costs no more than this.
constexpr std::size_t kMaxFavourites = 1000;

// Drops spaces and tabs at both ends. Text of blanks alone returns early, so the last search below
// is sure to find a character.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Calls visit with each trimmed, non-empty entry: "a, ,b" gives "a" and "b". The views point into
// the caller's text, which must outlive any that visit keeps.
template <typename Visit>
void forEachEntry(std::string_view text, Visit visit) {
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view entry = trimmed(text.substr(0, comma));
    if (!entry.empty()) visit(entry);
    // The last entry has no comma after it. Going on would make comma + 1 wrap round to 0, remove
    // nothing and loop forever.
    if (comma == std::string_view::npos) return;
    text.remove_prefix(comma + 1);
  }
}

// Only text is lowered, and only A to Z, so the prefix must be given in lower case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != prefix[i]) return false;
  }
  return true;
}

// Letters, digits, '-' and '.': a host name or an IPv4 address.
bool isHostName(std::string_view host) {
  if (host.empty() || host.size() > 253 || host.front() == '-' || host.front() == '.') return false;
  return std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
  });
}

std::optional<MasterSource> readMaster(std::string_view entry) {
  MasterSource source;
  if (startsWithIgnoringCase(entry, "http://") || startsWithIgnoringCase(entry, "https://")) {
    if (entry.find_first_of(" \t\"<>\\") != std::string_view::npos) return std::nullopt;
    const std::size_t hostStart = entry.find("://") + 3;
    if (hostStart >= entry.size()) return std::nullopt;
    source.kind = MasterSource::Kind::Http;
    source.url = std::string(entry);
    return source;
  }
  std::string_view host = entry;
  // The last colon splits off the port. In "a:b:27900" the host left is "a:b", which isHostName
  // refuses for its colon; ":27900" leaves an empty host and is refused too.
  if (const std::size_t colon = entry.rfind(':'); colon != std::string_view::npos) {
    const std::optional<int> port = readServerPort(entry.substr(colon + 1));
    // "host:" is refused here, whatever readServerPort makes of empty text.
    if (!port || colon + 1 == entry.size()) return std::nullopt;
    source.port = *port;
    host = entry.substr(0, colon);
  }
  if (!isHostName(host)) return std::nullopt;
  source.host = std::string(host);
  return source;
}

// Any stored number but 0 counts as true.
bool flag(const Profile& profile, std::string_view key, bool byDefault) {
  return profile.GetProfileInt(kBrowserSection, key, byDefault ? 1 : 0) != 0;
}

}  // namespace

// A UDP master always shows its port, so an entry written as "host" is named "host:27900".
std::string MasterSource::name() const { return kind == Kind::Http ? url : host + ":" + std::to_string(port); }

std::vector<std::string> udpMasters(const MasterSources& masters) {
  std::vector<std::string> addresses;
  for (const MasterSource& source : masters.sources)
    if (source.kind == MasterSource::Kind::Udp) addresses.push_back(source.host + ":" + std::to_string(source.port));
  return addresses;
}

// Duplicates are found after parsing, so "host" and "host:27900" become one source. They are
// dropped quietly and do not count as refused. Host names are compared letter for letter, case
// included.
MasterSources parseMasterSources(std::string_view text) {
  MasterSources result;
  forEachEntry(text, [&](std::string_view entry) {
    if (auto source = readMaster(entry)) {
      if (std::find(result.sources.begin(), result.sources.end(), *source) == result.sources.end())
        result.sources.push_back(std::move(*source));
    } else {
      result.refused.emplace_back(entry);
    }
  });
  return result;
}

LanAddresses parseLanAddresses(std::string_view text) {
  LanAddresses result;
  forEachEntry(text, [&](std::string_view entry) {
    // An entry with a colon is refused before it is parsed, since a LAN entry takes no port.
    const std::optional<ServerAddress> address =
        entry.find(':') == std::string_view::npos ? parseServerAddress(entry) : std::nullopt;
    if (address)
      result.addresses.push_back(*address);
    else
      result.refused.emplace_back(entry);
  });
  return result;
}

BrowserSettings loadBrowserSettings(const Profile& profile) {
  // Lives until the function returns and so spans every read below, the nested session in
  // loadBrowserSources included.
  const ProfileReadSession session(profile);
  BrowserSettings settings;
  const BrowserSources sources = loadBrowserSources(profile);
  settings.masters = parseMasterSources(sources.masters);
  settings.lan = parseLanAddresses(sources.lan);
  // Out-of-range numbers move to the nearest limit: 0 becomes 1 and 5000 becomes 1000.
  settings.packetsPerSecond = std::clamp(
      profile.GetProfileInt(kBrowserSection, "PacketsPerSecond", kDefaultPacketsPerSecond), 1, kMaxPacketsPerSecond);
  settings.filters.yirOnly = flag(profile, "YirOnly", true);
  settings.filters.hideEmpty = flag(profile, "HideEmpty", false);
  settings.filters.hideFull = flag(profile, "HideFull", false);
  settings.filters.hidePassword = flag(profile, "HidePassword", false);
  settings.filters.text = profile.GetProfileString(kBrowserSection, "FilterText", "");
  settings.filters.favouritesOnly = flag(profile, "FavouritesOnly", false);
  settings.filters.friendsOnly = flag(profile, "FriendsOnly", false);
  settings.filters.recentOnly = flag(profile, "RecentOnly", false);
  settings.filters.maxPingMs = std::clamp(profile.GetProfileInt(kBrowserSection, "MaxPing", 0), 0, kMaxPingFilterMs);
  // Checked as a number before the cast, so the enum never holds a value without a name. Unlike
  // the numbers around it, a bad mode such as 4 or -1 falls back to Any, as the nearest mode would
  // be a filter nobody chose.
  const int mode = profile.GetProfileInt(kBrowserSection, "GameMode", 0);
  settings.filters.mode = mode >= 0 && mode <= static_cast<int>(GameMode::TeamPlay) ? static_cast<GameMode>(mode)
                                                                                      : GameMode::Any;
  settings.autoRefreshMinutes =
      std::clamp(profile.GetProfileInt(kBrowserSection, "AutoRefreshMinutes", 0), 0, kMaxAutoRefreshMinutes);
  return settings;
}

BrowserSources defaultBrowserSources() { return {std::string(kDefaultMasters), std::string(kDefaultLanAddresses)}; }

// Gives the texts unparsed, so entries that the parsers would refuse are still in them.
BrowserSources loadBrowserSources(const Profile& profile) {
  const ProfileReadSession session(profile);
  return {profile.GetProfileString(kBrowserSection, "Masters", kDefaultMasters),
          profile.GetProfileString(kBrowserSection, "LanAddresses", kDefaultLanAddresses)};
}

namespace {

// The entries as the settings write them: trimmed, each once.
std::string joinedEntries(std::string_view text) {
  std::vector<std::string_view> entries;
  forEachEntry(text, [&](std::string_view entry) {
    if (std::find(entries.begin(), entries.end(), entry) == entries.end()) entries.push_back(entry);
  });
  std::string joined;
  for (const std::string_view entry : entries) joined += (joined.empty() ? "" : ",") + std::string(entry);
  return joined;
}

}  // namespace

StoredSources storeBrowserSources(Profile& profile, const BrowserSources& sources) {
  StoredSources result;
  // Both lists are parsed before anything is written, so the caller learns of every refused entry
  // at once.
  result.refusedMasters = parseMasterSources(sources.masters).refused;
  result.refusedLan = parseLanAddresses(sources.lan).refused;
  if (!result.refusedMasters.empty() || !result.refusedLan.empty()) return result;
  ProfileBatch batch(profile);
  // A failed first write skips the second.
  const bool written = profile.WriteProfileString(kBrowserSection, "Masters", joinedEntries(sources.masters)) &&
                       profile.WriteProfileString(kBrowserSection, "LanAddresses", joinedEntries(sources.lan));
  // commit comes first in the condition so that it runs even after a failed write.
  result.stored = batch.commit() && written;
  return result;
}

bool storeBrowserFilters(Profile& profile, const BrowserFilters& filters) {
  ProfileBatch batch(profile);
  bool stored = profile.WriteProfileInt(kBrowserSection, "YirOnly", filters.yirOnly ? 1 : 0);
  // The write stands left of && here and below, so each value is still tried after an earlier one
  // failed, while stored remembers the failure.
  stored = profile.WriteProfileInt(kBrowserSection, "HideEmpty", filters.hideEmpty ? 1 : 0) && stored;
  stored = profile.WriteProfileInt(kBrowserSection, "HideFull", filters.hideFull ? 1 : 0) && stored;
  stored = profile.WriteProfileInt(kBrowserSection, "HidePassword", filters.hidePassword ? 1 : 0) && stored;
  stored = profile.WriteProfileString(kBrowserSection, "FilterText", filters.text) && stored;
  stored = profile.WriteProfileInt(kBrowserSection, "FavouritesOnly", filters.favouritesOnly ? 1 : 0) && stored;
  stored = profile.WriteProfileInt(kBrowserSection, "FriendsOnly", filters.friendsOnly ? 1 : 0) && stored;
  stored = profile.WriteProfileInt(kBrowserSection, "RecentOnly", filters.recentOnly ? 1 : 0) && stored;
  stored = profile.WriteProfileInt(kBrowserSection, "MaxPing", filters.maxPingMs) && stored;
  stored = profile.WriteProfileInt(kBrowserSection, "GameMode", static_cast<int>(filters.mode)) && stored;
  return batch.commit() && stored;
}

// Clamped on the way in as well as on loading: 5000 is stored as 1440.
bool storeAutoRefreshMinutes(Profile& profile, int minutes) {
  return profile.WriteProfileInt(kBrowserSection, "AutoRefreshMinutes", std::clamp(minutes, 0, kMaxAutoRefreshMinutes));
}

std::vector<ServerAddress> loadFavouriteServers(const Profile& profile) {
  const ProfileReadSession session(profile);
  std::vector<ServerAddress> favourites;
  for (const std::string& key : profile.GetProfileKeyNames(kFavouritesSection)) {
    // The limit counts favourites kept, so removed ones and keys that are no address use up no
    // room.
    if (favourites.size() >= kMaxFavourites) break;
    const auto address = parseServerAddress(key);
    // A value of 0 marks a removed favourite, whose key stays in the section.
    if (!address || profile.GetProfileInt(kFavouritesSection, key, 0) == 0) continue;
    // Two keys may spell one server differently, with and without the default port; it is listed
    // once.
    if (std::find(favourites.begin(), favourites.end(), *address) == favourites.end()) favourites.push_back(*address);
  }
  return favourites;
}

// Adding a removed favourite again sets its key back to 1.
bool addFavouriteServer(Profile& profile, const ServerAddress& server) {
  return profile.WriteProfileInt(kFavouritesSection, server.text(), 1);
}

bool removeFavouriteServer(Profile& profile, const ServerAddress& server) {
  // A hand-edited key may name the same server another way ("host:27910").
  return profile.update([&] {
    // The usual spelling is set to 0 even when no such key exists yet. The other spellings must
    // follow, because loadFavouriteServers lists the server as long as one key naming it is not 0.
    bool stored = profile.WriteProfileInt(kFavouritesSection, server.text(), 0);
    for (const std::string& key : profile.GetProfileKeyNames(kFavouritesSection))
      if (key != server.text() && parseServerAddress(key) == server)
        stored = profile.WriteProfileInt(kFavouritesSection, key, 0) && stored;
    return stored;
  });
}

}  // namespace yirl
