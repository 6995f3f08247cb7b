// The player's friends: names kept in the profile (section "Friends", keys
// Friend1, Friend2, ... in any case) and found among the players of listed servers.
// Names from servers are outside input: they are compared as the list shows
// them (plain printable text), never as anything else.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/Profile.h"

namespace yirl {

constexpr std::string_view kFriendsSection = "Friends";
constexpr std::size_t kMaxFriends = 200;
constexpr std::size_t kMaxFriendNameLength = 32;  // a Quake II name has 15

// A typed or stored name as it is kept: plain printable text, blanks around
// it dropped. Empty when nothing is left, or when it is longer than
// kMaxFriendNameLength.
std::string friendName(std::string_view typed);

// The player `playerName` (as a server sends it) is this friend: the same
// letters, any case, its colours ignored.
bool isFriend(std::string_view playerName, std::string_view friendName);
// The friends among `players` (names as servers send them), each once, in
// the friends' order.
std::vector<std::string> friendsAmong(const std::vector<std::string>& players, const std::vector<std::string>& friends);

// A player search: the name holds `search` (any case, colours ignored); an
// empty search finds no one.
bool playerNameMatches(std::string_view playerName, std::string_view search);

// Each once, in the stored order, at most kMaxFriends; damaged keys skipped.
std::vector<std::string> loadFriends(const Profile& profile);
// Each friend is a key of its own, read and written under the profile's
// lock, so two instances adding a friend at once keep both; nothing else in
// the section is rewritten. A removed friend's keys are emptied. False when
// the name is none, the list is full or it could not be stored; adding a
// friend already kept, or removing one not kept, changes nothing and is
// true.
bool addFriend(Profile& profile, std::string_view name);
bool removeFriend(Profile& profile, std::string_view name);

}  // namespace yirl
