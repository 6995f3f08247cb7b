#include "net/ServerProfile.h"

#include <algorithm>

namespace yirl {
namespace {

constexpr std::string_view kRecentSection = "Recent Servers";

std::string recentKey(std::size_t index) { return "Server" + std::to_string(index + 1); }

}  // namespace

std::optional<ServerAddress> connectServer(const Profile& profile) {
  if (profile.GetProfileInt("Game Options", "IPConnect", 0) == 0) return std::nullopt;
  const std::string address = profile.GetProfileString("Game Options", "IPConnect4", "");
  const std::string port = profile.GetProfileString("Game Options", "Port", "");
  // An address written with its own port keeps it.
  if (address.find(':') != std::string::npos || port.empty()) return parseServerAddress(address);
  return parseServerAddress(address + ":" + port);
}

std::vector<ServerAddress> loadRecentServers(const Profile& profile) {
  std::vector<ServerAddress> recent;
  for (std::size_t i = 0; i < kRecentServerLimit; ++i) {
    const auto address = parseServerAddress(profile.GetProfileString(kRecentSection, recentKey(i), ""));
    if (address && std::find(recent.begin(), recent.end(), *address) == recent.end()) recent.push_back(*address);
  }
  return recent;
}

std::vector<ServerAddress> withRecentServer(std::vector<ServerAddress> recent, const ServerAddress& newest) {
  std::erase(recent, newest);
  recent.insert(recent.begin(), newest);
  if (recent.size() > kRecentServerLimit) recent.resize(kRecentServerLimit);
  return recent;
}

bool rememberRecentServer(Profile& profile, const ServerAddress& newest) {
  // Read and written under the profile's lock: another instance joining a
  // server at the same moment keeps its entry.
  bool stored = true;
  const bool saved = profile.update([&] {
    const std::vector<ServerAddress> recent = withRecentServer(loadRecentServers(profile), newest);
    for (std::size_t i = 0; i < kRecentServerLimit; ++i) {
      // Every place is rewritten that changes, the unused ones emptied, so a
      // damaged entry left over from before does not come back.
      const std::string value = i < recent.size() ? recent[i].text() : "";
      const std::string key = recentKey(i);
      if (profile.GetProfileString(kRecentSection, key, "") != value)
        stored = profile.WriteProfileString(kRecentSection, key, value) && stored;
    }
    return stored;
  });
  return saved && stored;
}

}  // namespace yirl
