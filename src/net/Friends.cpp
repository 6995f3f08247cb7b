#include "net/Friends.h"

#include <algorithm>

#include "net/ServerStatus.h"
#include "net/ServerSummary.h"
#include "settings/ProfileReadSession.h"

namespace yirl {
namespace {

std::string friendKey(std::size_t index) { return "Friend" + std::to_string(index + 1); }

// The name as the list shows it, blanks around it dropped.
std::string shownName(std::string_view name) {
  const std::string readable = readableQuakeText(name);
  const std::size_t first = readable.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return readable.substr(first, readable.find_last_not_of(' ') - first + 1);
}

std::string comparable(std::string_view name) { return lowerAscii(shownName(name)); }

bool contains(const std::vector<std::string>& friends, std::string_view name) {
  const std::string wanted = comparable(name);
  return std::any_of(friends.begin(), friends.end(), [&](const std::string& kept) { return comparable(kept) == wanted; });
}

bool storeFriends(Profile& profile, const std::vector<std::string>& friends) {
  std::vector<ini::KeyValue> keys;
  for (std::size_t i = 0; i < friends.size(); ++i) keys.push_back({friendKey(i), friends[i]});
  return profile.ReplaceProfileSection(kFriendsSection, std::move(keys));
}

}  // namespace

std::string friendName(std::string_view typed) {
  std::string name = shownName(typed);
  return name.size() > kMaxFriendNameLength ? std::string() : name;
}

bool isFriend(std::string_view playerName, std::string_view friendName) {
  const std::string wanted = comparable(friendName);
  return !wanted.empty() && comparable(playerName) == wanted;
}

std::vector<std::string> friendsAmong(const std::vector<std::string>& players, const std::vector<std::string>& friends) {
  std::vector<std::string> found;
  for (const std::string& name : friends)
    if (std::any_of(players.begin(), players.end(), [&](const std::string& player) { return isFriend(player, name); }))
      found.push_back(name);
  return found;
}

bool playerNameMatches(std::string_view playerName, std::string_view search) {
  const std::string wanted = comparable(search);
  return !wanted.empty() && comparable(playerName).find(wanted) != std::string::npos;
}

std::vector<std::string> loadFriends(const Profile& profile) {
  const ProfileReadSession session(profile);
  std::vector<std::string> friends;
  for (const std::string& key : profile.GetProfileKeyNames(kFriendsSection)) {
    if (friends.size() >= kMaxFriends) break;
    if (lowerAscii(key).rfind("friend", 0) != 0) continue;  // keys read in any case
    const std::string name = friendName(profile.GetProfileString(kFriendsSection, key, ""));
    if (!name.empty() && !contains(friends, name)) friends.push_back(name);
  }
  return friends;
}

bool addFriend(Profile& profile, std::string_view typed) {
  const std::string name = friendName(typed);
  if (name.empty()) return false;
  bool room = true;  // an edit that stores nothing is no failure to update
  const bool saved = profile.update([&] {
    std::vector<std::string> friends = loadFriends(profile);
    if (contains(friends, name)) return true;
    room = friends.size() < kMaxFriends;
    if (!room) return false;
    friends.push_back(name);
    return storeFriends(profile, friends);
  });
  return saved && room;
}

bool removeFriend(Profile& profile, std::string_view name) {
  return profile.update([&] {
    std::vector<std::string> friends = loadFriends(profile);
    const std::string wanted = comparable(name);
    if (std::erase_if(friends, [&](const std::string& kept) { return comparable(kept) == wanted; }) == 0) return true;
    return storeFriends(profile, friends);
  });
}

}  // namespace yirl
