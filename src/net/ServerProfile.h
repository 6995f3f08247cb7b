// The servers YIRL connects to, as the settings keep them: the one the
// connect form names, and the last ten it joined ("Recent Servers").
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "net/ServerAddress.h"
#include "settings/Profile.h"

namespace yirl {

constexpr std::size_t kRecentServerLimit = 10;

// The server a launch in the connect form joins, as the query asks it: the
// stored connect address with the stored port. Nothing when the connect
// form is not chosen or the address does not read.
std::optional<ServerAddress> connectServer(const Profile& profile);

// Newest first, at most kRecentServerLimit, each once; entries that do not
// read as an address are left out.
std::vector<ServerAddress> loadRecentServers(const Profile& profile);

// `recent` with `newest` moved or added to the front and the oldest beyond
// the limit dropped.
std::vector<ServerAddress> withRecentServer(std::vector<ServerAddress> recent, const ServerAddress& newest);

// A recent server and when it was last joined, in seconds since 1970 (UTC);
// none for an entry stored before YIRL kept the time, or a damaged one.
struct RecentServer {
  ServerAddress address;
  std::optional<std::int64_t> joinedAt;

  bool operator==(const RecentServer&) const = default;
};

// As loadRecentServers, with the times ("Played1" beside "Server1").
std::vector<RecentServer> loadRecentPlays(const Profile& profile);

// Puts `newest` first in the stored list, joined at `nowSeconds` (by
// default the present). False when it could not be stored.
bool rememberRecentServer(Profile& profile, const ServerAddress& newest, std::optional<std::int64_t> nowSeconds = {});

}  // namespace yirl
