/*
 * Checks the user's own maps as the profile stores them: a count under NOCUSTOMMAPS and one
 * numbered key for each map. Adding and removing each go in two steps, first a check against the
 * shown list, then the change to the profile. The shown list puts the 13 built-in maps first, so a
 * stored map's position there is its key number plus 12. Count and keys may disagree in a damaged
 * profile, and loading, adding and removing must cope with that.
 */
#include "maps/CustomMaps.h"

#include <gtest/gtest.h>

#include "maps/MapList.h"
#include "support/TempDir.h"

using Entries = std::vector<std::string>;

class CustomMaps : public ::testing::Test {
 protected:
  TempDir dir;
  // It must stay below dir: members are built in the order they are declared, and this one needs
  // the folder's path.
  yirl::Profile profile{dir.file("yirl.ini")};

  // The count is written apart from the keys, so a test can make the two disagree. Keys are
  // numbered from 1.
  void storeMaps(int count, const Entries& keys) {
    profile.WriteProfileInt("CUSTOMMAPS", "NOCUSTOMMAPS", count);
    for (size_t i = 0; i < keys.size(); ++i)
      profile.WriteProfileString("CUSTOMMAPS", "NOCUSTOMMAPS" + std::to_string(i + 1), keys[i]);
  }
  // The fallback text tells a key that was never written from one that was emptied.
  std::string stored(const std::string& key) { return profile.GetProfileString("CUSTOMMAPS", key, "<missing>"); }
  // The map list as the main dialog holds it: built-ins, then the stored maps in upper case.
  Entries list() {
    // This takes a copy, so the stored maps are added to this list only and the built-in one stays
    // as it is.
    Entries entries = yirl::builtInMapEntries();
    for (const std::string& map : yirl::loadCustomMaps(profile)) entries.push_back(yirl::toUpperAscii(map));
    return entries;
  }
};

TEST_F(CustomMaps, loadingStopsAtTheFirstEmptyValueAndOnePastTheCount) {
  // Loading reads up to count + 1 keys: a count of 2 gives a, b and c. A negative count acts like
  // 0 and still gives the first map. The largest int must not overflow when one is added, and the
  // empty third key ends the reading there.
  const struct {
    int count;
    Entries keys;
    Entries loaded;
  } cases[] = {
      {0, {}, {}},
      {2, {"a", "b", "c", "d"}, {"a", "b", "c"}},
      {5, {"a", "b", "", "d", "e"}, {"a", "b"}},
      {0, {"a", "b"}, {"a"}},
      {-3, {"a", "b"}, {"a"}},
      {2147483647, {"a", "b"}, {"a", "b"}},
  };
  for (const auto& c : cases) {
    TempDir own;
    // Each case gets a new profile file, or keys left by a longer case would be loaded in a
    // shorter one.
    profile = yirl::Profile(own.file("yirl.ini"));
    storeMaps(c.count, c.keys);
    EXPECT_EQ(yirl::loadCustomMaps(profile), c.loaded) << c.count;
  }
}

TEST_F(CustomMaps, addRefusesEmptyDuplicateAndCommandLineBreakingNames) {
  storeMaps(1, {"(D_M) mymap"});
  const Entries entries = list();
  // One refused name supplies the wording that the other bad names must match exactly.
  const std::string refusalOfCharacters = *yirl::newMapRefusal(entries, "a b");
  EXPECT_NE(refusalOfCharacters.find("& | < > ^ \" %"), std::string::npos);
  // Duplicates are found in any case, with or without the kind in front: "MyMap" meets "(D_M)
  // MYMAP". "(ctf) q2ctf2" also holds a blank, yet it is reported as a duplicate, so that check
  // comes before the one for characters.
  const std::pair<const char*, std::string> refused[] = {
      {"", "You must enter a valid name."},
      {"MyMap", "That name is already saved."},
      {"q2dm1", "That name is already saved."},
      {"(ctf) q2ctf2", "That name is already saved."},
      {"tab\tmap", refusalOfCharacters},
      {"new\nline", refusalOfCharacters},
      {"bell\x07", refusalOfCharacters},
      {"del\x7f", refusalOfCharacters},
      {"a&b", refusalOfCharacters},
      {"a|b", refusalOfCharacters},
      {"a<b", refusalOfCharacters},
      {"a>b", refusalOfCharacters},
      {"a^b", refusalOfCharacters},
      {"a\"b", refusalOfCharacters},
      {"100%", refusalOfCharacters},
  };
  for (const auto& [name, message] : refused) EXPECT_EQ(yirl::newMapRefusal(entries, name), message) << name;
  // Everything else is taken as typed, however long.
  for (const char* name : {"q2dm10", "ctf-1_x.bsp", "km\xc3\xa4p", "dm(1)", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})
    EXPECT_EQ(yirl::newMapRefusal(entries, name), std::nullopt) << name;
  // The question must show a long name uncut.
  EXPECT_EQ(yirl::ctfMapQuestion("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"),
            "Is 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa' a CTF map?");
}

TEST_F(CustomMaps, addStoresTheEntryAfterTheOthers) {
  // The kind is put in front and the typed case is kept. Upper case appears only in the shown
  // list.
  EXPECT_EQ(yirl::addCustomMap(profile, "mymap", false), "(D_M) mymap");
  EXPECT_EQ(stored("NOCUSTOMMAPS"), "1");
  EXPECT_EQ(stored("NOCUSTOMMAPS1"), "(D_M) mymap");
  EXPECT_EQ(yirl::addCustomMap(profile, "Flags", true), "(CTF) Flags");
  EXPECT_EQ(stored("NOCUSTOMMAPS"), "2");
  EXPECT_EQ(stored("NOCUSTOMMAPS2"), "(CTF) Flags");
  EXPECT_EQ(list().back(), "(CTF) FLAGS");
  // A damaged negative count still files the map where loading finds it.
  TempDir other;
  profile = yirl::Profile(other.file("yirl.ini"));
  // The count of -4 is taken as 0, so the new map goes to key 1 and the count becomes 1.
  storeMaps(-4, {});
  yirl::addCustomMap(profile, "x", false);
  EXPECT_EQ(stored("NOCUSTOMMAPS"), "1");
  EXPECT_EQ(yirl::loadCustomMaps(profile), Entries{"(D_M) x"});
}

TEST_F(CustomMaps, removeRefusesBuiltInsAndClosesTheGap) {
  storeMaps(3, {"(D_M) one", "(CTF) two", "(D_M) three"});
  // The built-in maps hold positions 0 to 12, so "one" is at 13, "two" at 14 and "three" at 15.
  const Entries entries = list();
  const std::string internal = "You cannot remove the internal Q2Maps (DM1-8 & CTF 1-5)";
  EXPECT_EQ(yirl::checkMapRemoval(entries, "").refusal, "Select a map to remove from the drop down list.");
  EXPECT_EQ(yirl::checkMapRemoval(entries, "(CTF) Q2CTF3").refusal, internal);
  EXPECT_EQ(yirl::checkMapRemoval(entries, "(D_M) Q2DM1").index, -1);
  EXPECT_EQ(yirl::checkMapRemoval(entries, "(D_M) GONE").index, -1);
  // An unknown entry gives no message, so a caller must look at the index as well before it
  // removes anything.
  EXPECT_EQ(yirl::checkMapRemoval(entries, "(D_M) GONE").refusal, "");

  const yirl::MapRemoval second = yirl::checkMapRemoval(entries, "(ctf) two");
  ASSERT_EQ(second.index, 14);
  EXPECT_EQ(second.refusal, "");
  // Position 14 is key 2: "three" moves down from key 3 into it, key 3 is emptied and the count
  // drops to 2.
  yirl::removeCustomMap(profile, second.index);
  EXPECT_EQ(stored("NOCUSTOMMAPS"), "2");
  EXPECT_EQ(stored("NOCUSTOMMAPS1"), "(D_M) one");
  EXPECT_EQ(stored("NOCUSTOMMAPS2"), "(D_M) three");
  // Loading reads one key past the count, so a leftover "three" here would be loaded a second
  // time.
  EXPECT_EQ(stored("NOCUSTOMMAPS3"), "");
  EXPECT_EQ(yirl::loadCustomMaps(profile), (Entries{"(D_M) one", "(D_M) three"}));

  // The last one, then the first: the gap closes each time, the count never goes below zero.
  yirl::removeCustomMap(profile, 14);
  yirl::removeCustomMap(profile, 13);
  EXPECT_EQ(stored("NOCUSTOMMAPS"), "0");
  EXPECT_EQ(stored("NOCUSTOMMAPS1"), "");
  // Nothing is stored any more, so position 13 points at no map and the count has to stay at 0.
  yirl::removeCustomMap(profile, 13);
  EXPECT_EQ(stored("NOCUSTOMMAPS"), "0");
}

TEST_F(CustomMaps, aCustomMapNamedLikeABuiltInIsProtectedToo) {
  storeMaps(2, {"(D_M) Q2DMX", "ab"});
  const Entries entries = list();
  // Q2DMX is not a built-in map, but a name that starts like one is enough to be protected.
  EXPECT_EQ(yirl::checkMapRemoval(entries, "(D_M) Q2DMX").index, -1);
  EXPECT_NE(yirl::checkMapRemoval(entries, "(D_M) Q2DMX").refusal, "");
  EXPECT_EQ(yirl::checkMapRemoval(entries, "AB").index, 14);  // an entry shorter than a prefix
}

TEST(MapKind, aChangeOfKindStoresItsMode) {
  // The kind is the entry's first three characters, and a shorter entry is returned whole.
  EXPECT_EQ(yirl::mapKind("(CTF) Q2CTF1"), "(CT");
  EXPECT_EQ(yirl::mapKind("(D"), "(D");
  // "(CT" stores mode 2. The other kinds tried here, the empty one among them, store 1.
  EXPECT_EQ(yirl::modeForMapKind("(CT"), 2);
  EXPECT_EQ(yirl::modeForMapKind("(D_"), 1);
  EXPECT_EQ(yirl::modeForMapKind(""), 1);
}
