// What the server browser reads from a damaged or hand-edited profile: its
// settings, sources, favourites, friends and recent servers, and the
// friends list edited over it. Input: commands on the first line, separated
// by "|", each "+" or "-" (add or remove a friend) then the name; the
// profile file after it. Whatever the file holds, every list stays within
// its bound, each friend is a kept name once, and an edit does what it says.
#include <algorithm>
#include <string>
#include <vector>

#include "files/FileIo.h"
#include "net/BrowserSettings.h"
#include "net/Friends.h"
#include "net/ServerProfile.h"
#include "net/ServerSummary.h"
#include "support/FuzzCheck.h"

using namespace yirl;

namespace {

void checkFriends(const std::vector<std::string>& friends) {
  FUZZ_CHECK(friends.size() <= kMaxFriends);
  for (std::size_t i = 0; i < friends.size(); ++i) {
    FUZZ_CHECK(!friends[i].empty() && friends[i].size() <= kMaxFriendNameLength);
    FUZZ_CHECK(friendName(friends[i]) == friends[i]);
    for (std::size_t j = i + 1; j < friends.size(); ++j) FUZZ_CHECK(!isFriend(friends[i], friends[j]));
  }
}

bool kept(const std::vector<std::string>& friends, const std::string& name) {
  return std::any_of(friends.begin(), friends.end(), [&](const std::string& f) { return isFriend(f, name); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Input input = fuzz::splitInput(data, size);
  const std::string path = fuzz::scratchFolder() + "/yirl.ini";
  FUZZ_CHECK(writeFileAtomically(path, std::string(input.file)));
  Profile profile(path);

  const BrowserSettings settings = loadBrowserSettings(profile);
  FUZZ_CHECK(settings.autoRefreshMinutes >= 0 && settings.autoRefreshMinutes <= kMaxAutoRefreshMinutes);
  FUZZ_CHECK(settings.filters.maxPingMs >= 0 && settings.filters.maxPingMs <= kMaxPingFilterMs);
  FUZZ_CHECK(loadFavouriteServers(profile).size() <= 1000);
  const std::vector<RecentServer> recent = loadRecentPlays(profile);
  FUZZ_CHECK(recent.size() <= kRecentServerLimit);
  for (const RecentServer& server : recent) FUZZ_CHECK(!server.joinedAt || *server.joinedAt >= 0);
  // The sources as stored are stored again as they are, or refused whole.
  const BrowserSources sources = loadBrowserSources(profile);
  const StoredSources stored = storeBrowserSources(profile, sources);
  if (stored.stored) {
    FUZZ_CHECK(parseMasterSources(loadBrowserSources(profile).masters).sources == settings.masters.sources);
  } else {
    FUZZ_CHECK(loadBrowserSources(profile) == sources);
  }
  checkFriends(loadFriends(profile));

  size_t commands = 0;
  for (size_t pos = 0; pos <= input.command.size() && commands < 8; ++commands) {
    const size_t bar = std::min(input.command.find('|', pos), input.command.size());
    const std::string_view command = input.command.substr(pos, bar - pos);
    pos = bar + 1;
    if (command.empty()) continue;
    const std::string name(command.substr(1));
    const std::vector<std::string> before = loadFriends(profile);
    if (command[0] == '+') {
      const bool added = addFriend(profile, name);
      const std::vector<std::string> after = loadFriends(profile);
      FUZZ_CHECK(added == (!friendName(name).empty() && (kept(before, name) || before.size() < kMaxFriends)));
      if (added) FUZZ_CHECK(kept(after, friendName(name)));
      FUZZ_CHECK(after.size() == before.size() + (added && !kept(before, name) ? 1 : 0));
    } else {
      FUZZ_CHECK(removeFriend(profile, name));
      const std::vector<std::string> after = loadFriends(profile);
      FUZZ_CHECK(!kept(after, name) || friendName(name).empty());
    }
    checkFriends(loadFriends(profile));
  }
  return 0;
}
