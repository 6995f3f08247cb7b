#include "net/Friends.h"

#include <algorithm>
#include <set>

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

bool isFriendKey(const std::string& key) { return lowerAscii(key).rfind("friend", 0) == 0; }  // any case

// The first FriendN the section holds no name under (in any case): a
// removed friend's key is used again, so adding and removing never grows
// the section.
std::string freeFriendKey(const Profile& profile) {
  std::set<std::string, std::less<>> taken;
  for (const std::string& key : profile.GetProfileKeyNames(kFriendsSection))
    if (!profile.GetProfileString(kFriendsSection, key, "").empty()) taken.insert(lowerAscii(key));
  std::size_t index = 0;
  while (taken.contains(lowerAscii(friendKey(index)))) ++index;
  return friendKey(index);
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
    if (!isFriendKey(key)) continue;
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
    // A key of its own: nothing else in the section is rewritten, so a
    // hand-edited line beyond what is read is never lost.
    return profile.WriteProfileString(kFriendsSection, freeFriendKey(profile), name);
  });
  return saved && room;
}

bool removeFriend(Profile& profile, std::string_view name) {
  // Every key that names the friend is emptied, the others stay as they are.
  const std::string wanted = comparable(name);
  return profile.update([&] {
    bool stored = true;
    for (const std::string& key : profile.GetProfileKeyNames(kFriendsSection))
      if (isFriendKey(key) && comparable(profile.GetProfileString(kFriendsSection, key, "")) == wanted)
        stored = profile.WriteProfileString(kFriendsSection, key, "") && stored;
    return stored;
  });
}

}  // namespace yirl
