/*
 * Reads the connect form's server and keeps the recent list in the profile. A recent server lies
 * under two keys with the same number, one for its address and one for its time, so both must move
 * together. Joining a server loads the stored list, puts the new address in front, matches the old
 * times to their addresses and writes the places that differ, all in one profile update.
 */
#include "net/ServerProfile.h"

#include <algorithm>
#include <chrono>

namespace yirl {
namespace {

constexpr std::string_view kRecentSection = "Recent Servers";

std::string recentKey(std::size_t index) { return "Server" + std::to_string(index + 1); }
std::string joinedKey(std::size_t index) { return "Played" + std::to_string(index + 1); }

// Digits only, and no later than the year 9999: a hand-edited time is no
// more than a missing one.
std::optional<std::int64_t> readJoinedAt(const std::string& text) {
  constexpr std::int64_t kLatest = 253'402'300'799;
  // At most 12 digits fit in 64 bits, so std::stoll below cannot throw; an empty text or a sign is
  // turned away here too.
  if (text.empty() || text.size() > 12 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const std::int64_t seconds = std::stoll(text);
  return seconds <= kLatest ? std::optional(seconds) : std::nullopt;
}

}  // namespace

std::optional<ServerAddress> connectServer(const Profile& profile) {
  if (profile.GetProfileInt("Game Options", "IPConnect", 0) == 0) return std::nullopt;
  const std::string address = profile.GetProfileString("Game Options", "IPConnect4", "");
  const std::string port = profile.GetProfileString("Game Options", "Port", "");
  // An address written with its own port keeps it.
  if (address.find(':') != std::string::npos || port.empty()) return parseServerAddress(address);
  return parseServerAddress(address + ":" + port);
}

std::vector<RecentServer> loadRecentPlays(const Profile& profile) {
  std::vector<RecentServer> recent;
  for (std::size_t i = 0; i < kRecentServerLimit; ++i) {
    const auto address = parseServerAddress(profile.GetProfileString(kRecentSection, recentKey(i), ""));
    // A place that does not read is skipped, not taken as the end, so later ones move up. Of two
    // equal addresses the first, newer one stays, with its own time.
    if (!address || std::any_of(recent.begin(), recent.end(), [&](const RecentServer& r) { return r.address == *address; }))
      continue;
    recent.push_back({*address, readJoinedAt(profile.GetProfileString(kRecentSection, joinedKey(i), ""))});
  }
  return recent;
}

std::vector<ServerAddress> loadRecentServers(const Profile& profile) {
  std::vector<ServerAddress> recent;
  for (const RecentServer& server : loadRecentPlays(profile)) recent.push_back(server.address);
  return recent;
}

std::vector<ServerAddress> withRecentServer(std::vector<ServerAddress> recent, const ServerAddress& newest) {
  // Erased before it is inserted, so a server joined again is listed once: A, B, C with B gives B,
  // A, C.
  std::erase(recent, newest);
  recent.insert(recent.begin(), newest);
  if (recent.size() > kRecentServerLimit) recent.resize(kRecentServerLimit);
  return recent;
}

bool rememberRecentServer(Profile& profile, const ServerAddress& newest, std::optional<std::int64_t> nowSeconds) {
  const std::int64_t joinedAt =
      nowSeconds.value_or(std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count());
  // Read and written under the profile's lock: another instance joining a
  // server at the same moment keeps its entry.
  bool stored = true;
  const bool saved = profile.update([&] {
    const std::vector<RecentServer> before = loadRecentPlays(profile);
    std::vector<ServerAddress> addresses;
    for (const RecentServer& server : before) addresses.push_back(server.address);
    std::vector<RecentServer> recent;
    for (const ServerAddress& address : withRecentServer(std::move(addresses), newest)) {
      // Any address but `newest` came from `before`, so `was` is read only where the search has
      // found an entry.
      const auto was = std::find_if(before.begin(), before.end(), [&](const RecentServer& r) { return r.address == address; });
      recent.push_back({address, address == newest ? std::optional(joinedAt) : was->joinedAt});
    }
    const auto rewrite = [&](const std::string& key, const std::string& value) {
      // The write stands before `&& stored`, so one failure does not stop the later writes, yet it
      // stays in the result.
      if (profile.GetProfileString(kRecentSection, key, "") != value)
        stored = profile.WriteProfileString(kRecentSection, key, value) && stored;
    };
    for (std::size_t i = 0; i < kRecentServerLimit; ++i) {
      // Every place is rewritten that changes, the unused ones emptied, so a
      // damaged entry left over from before does not come back.
      const RecentServer* server = i < recent.size() ? &recent[i] : nullptr;
      rewrite(recentKey(i), server ? server->address.text() : "");
      // An entry without a time empties its key; otherwise it would take over the time of the
      // server that held this place before.
      rewrite(joinedKey(i), server && server->joinedAt ? std::to_string(*server->joinedAt) : "");
    }
    return stored;
  });
  return saved && stored;
}

}  // namespace yirl
