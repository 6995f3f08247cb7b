#include "net/Friends.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

using namespace yirl;

TEST(Friends, NamesMatchAsTheListShowsThemAnyCaseWithoutColours) {
  const struct {
    const char* player;  // as a server sends it
    const char* name;    // a friend or a search
    bool isFriend;
    bool found;
  } cases[] = {
      {"Ranger", "ranger", true, true},
      {"  Ranger ", "Ranger", true, true},          // blanks around a name
      {"\xD2\xE1\xEE\xE7\xE5\xF2", "Ranger", true, true},  // the same letters in the game's other colour
      {"Ranger2", "Ranger", false, true},           // a friend is the whole name; a search a part
      {"[YIR]Vixen", "vixen", false, true},
      {"Vixen", "[YIR]Vixen", false, false},
      {"Ranger", "", false, false},                 // an empty search finds no one
      {"Ranger", "   ", false, false},
      {"", "", false, false},
      {"Big \"Bad\" Wolf", "\"bad\"", false, true},
      {"a\nb", "a?b", true, true},                  // a control byte reads as "?"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.player) + " / " + c.name);
    EXPECT_EQ(isFriend(c.player, c.name), c.isFriend);
    EXPECT_EQ(playerNameMatches(c.player, c.name), c.found);
  }
  EXPECT_EQ(friendsAmong({"Sarge", "vixen", "Ranger", "VIXEN"}, {"Vixen", "Grunt", "ranger"}),
            (std::vector<std::string>{"Vixen", "ranger"}))
      << "each friend once, in the friends' order";
}

TEST(Friends, KeptInTheProfileEachOnceBoundedAndDamagedEntriesSkipped) {
  TempDir dir;
  Profile profile(dir.file("yirl.ini"));
  EXPECT_TRUE(loadFriends(profile).empty());
  ASSERT_TRUE(addFriend(profile, " Ranger "));
  ASSERT_TRUE(addFriend(profile, "Vixen"));
  ASSERT_TRUE(addFriend(profile, "RANGER")) << "already a friend: nothing to do";
  EXPECT_EQ(loadFriends(profile), (std::vector<std::string>{"Ranger", "Vixen"}));
  EXPECT_FALSE(addFriend(profile, "   "));
  EXPECT_FALSE(addFriend(profile, std::string(kMaxFriendNameLength + 1, 'x')));
  ASSERT_TRUE(addFriend(profile, std::string(kMaxFriendNameLength, 'x')));
  ASSERT_TRUE(removeFriend(profile, "ranger"));
  ASSERT_TRUE(removeFriend(profile, "Nobody"));
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(addFriend(profile, "Sarge"));
    ASSERT_TRUE(removeFriend(profile, "sarge"));
  }
  EXPECT_EQ(profile.GetProfileKeyNames("Friends").size(), 3u) << "a removed friend's key is used again";
  EXPECT_EQ(loadFriends(profile), (std::vector<std::string>{"Vixen", std::string(kMaxFriendNameLength, 'x')}));

  // A hand-edited section: repeats, blanks, a name too long, another key.
  profile.WriteProfileString("Friends", "Friend7", "vixen");
  profile.WriteProfileString("Friends", "Friend8", " ");
  profile.WriteProfileString("Friends", "Friend9", std::string(500, 'y'));
  profile.WriteProfileString("Friends", "Note", "Sarge");
  EXPECT_EQ(loadFriends(profile).size(), 2u);

  // Keys are read in any case, as the profile reads them: an edit keeps
  // the friend a hand-edited "friend10" holds.
  profile.WriteProfileString("Friends", "friend10", "Grunt");
  ASSERT_TRUE(addFriend(profile, "Major"));
  EXPECT_EQ(loadFriends(profile),
            (std::vector<std::string>{"Major", "Vixen", std::string(kMaxFriendNameLength, 'x'), "Grunt"}))
      << "Major takes the key Ranger left";

  for (int i = 0; i < 300; ++i) profile.WriteProfileString("Friends", "Friend" + std::to_string(100 + i), "P" + std::to_string(i));
  EXPECT_EQ(loadFriends(profile).size(), kMaxFriends) << "a huge section costs no more than the bound";
  EXPECT_FALSE(addFriend(profile, "OneTooMany")) << "a full list is told, not dropped quietly";
  ASSERT_TRUE(removeFriend(profile, "Vixen"));
  EXPECT_EQ(loadFriends(profile)[1], std::string(kMaxFriendNameLength, 'x'));
  EXPECT_EQ(profile.GetProfileString("Friends", "Note", "gone"), "Sarge") << "an edit rewrites nothing else";
  EXPECT_EQ(profile.GetProfileString("Friends", "Friend399", ""), "P299") << "nor what lies beyond the bound";
}
