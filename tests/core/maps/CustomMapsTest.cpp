/*
 * Exercises the custom map list kept in the CUSTOMMAPS section: loading it, checking a name,
 * adding, removing and recognising a map's kind. The section holds a count and keys numbered from
 * 1, and loading walks those keys in order, so each change has to leave count and keys in step.
 * The checks work on the list as displayed, built-ins followed by stored maps, while the changes
 * work on the profile itself. Most tests therefore write a section, run one call, then compare
 * both the returned maps and the raw keys.
 */
#include "maps/CustomMaps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "maps/MapList.h"
#include "support/TempDir.h"

using Entries = std::vector<std::string>;

class CustomMaps : public ::testing::Test {
 protected:
  TempDir dir;
  yirl::Profile profile{dir.file("yirl.ini")};

  // The count is written independently of the number of keys, so a test can store a section whose
  // count is too low, too high or negative.
  void storeMaps(int count, const Entries& keys) {
    profile.WriteProfileInt("CUSTOMMAPS", "NOCUSTOMMAPS", count);
    for (size_t i = 0; i < keys.size(); ++i)
      profile.WriteProfileString("CUSTOMMAPS", "NOCUSTOMMAPS" + std::to_string(i + 1), keys[i]);
  }
  // The default tells an absent key from a blank one: a key that was cleared reads as "", not as
  // "<missing>".
  std::string stored(const std::string& key) { return profile.GetProfileString("CUSTOMMAPS", key, "<missing>"); }
  // The map list as the main dialog holds it: built-ins, then the stored maps in upper case.
  Entries list() {
    Entries entries = yirl::builtInMapEntries();
    for (const std::string& map : yirl::loadCustomMaps(profile)) entries.push_back(yirl::toUpperAscii(map));
    return entries;
  }
};

// Loading reads keys 1 to count + 1 and stops early at a blank or absent one. A count of 2 with
// four keys gives a, b and c; a count of 0 still gives key 1. Negative counts behave like 0, so -3
// also loads just a. The largest int is there because adding one to it would overflow, and because
// only the first absent key can end that walk.
TEST_F(CustomMaps, loadingStopsAtTheFirstEmptyValueAndOnePastTheCount) {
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
  // Each case gets a profile of its own, since keys written by an earlier case would otherwise
  // still be there for the next.
  for (const auto& c : cases) {
    TempDir own;
    profile = yirl::Profile(own.file("yirl.ini"));
    storeMaps(c.count, c.keys);
    EXPECT_EQ(yirl::loadCustomMaps(profile), c.loaded) << c.count;
  }
}

// Duplicates are found whatever the letter case and whatever the mode prefix: "MyMap" meets "(D_M)
// mymap", and "q2dm1" meets the built-in entry, which carries a prefix the typed name lacks.
TEST_F(CustomMaps, addRefusesEmptyDuplicateAndCommandLineBreakingNames) {
  storeMaps(1, {"(D_M) mymap"});
  const Entries entries = list();
  // The refusal for a space supplies the expected text for the other bad characters, so the table
  // checks that they share one message without spelling it out.
  const std::string refusalOfCharacters = *yirl::newMapRefusal(entries, "a b");
  EXPECT_NE(refusalOfCharacters.find("& | < > ^ \" %"), std::string::npos);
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
      {"+QUIT", refusalOfCharacters},
      {"-dedicated", refusalOfCharacters},
  };
  // Plus and minus are refused only at the start of a name, hence "+QUIT" here but "dm+" and
  // "ctf-1_x.bsp" among the accepted ones below. "q2dm10" must pass although it begins with a
  // built-in name. The bytes of "km\xc3\xa4p" must not count as control characters: 0xc3 held in a
  // signed char is -61, which a plain "below 32" test would refuse.
  for (const auto& [name, message] : refused) EXPECT_EQ(yirl::newMapRefusal(entries, name), message) << name;
  // Everything else is taken as typed, however long.
  for (const char* name :
       {"q2dm10", "ctf-1_x.bsp", "dm+", "km\xc3\xa4p", "dm(1)", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})
    EXPECT_EQ(yirl::newMapRefusal(entries, name), std::nullopt) << name;
  EXPECT_EQ(yirl::ctfMapQuestion("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"),
            "Is 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa' a CTF map?");
}

// The flag chooses the prefix, (CTF) for true and (D_M) for false. The name is stored in the
// letters typed; upper case appears only in the displayed list.
TEST_F(CustomMaps, addStoresTheEntryAfterTheOthers) {
  EXPECT_EQ(yirl::addCustomMap(profile, "mymap", false).entry, "(D_M) mymap");
  EXPECT_EQ(stored("NOCUSTOMMAPS"), "1");
  EXPECT_EQ(stored("NOCUSTOMMAPS1"), "(D_M) mymap");
  const yirl::CustomMapsChange flags = yirl::addCustomMap(profile, "Flags", true);
  EXPECT_EQ(flags.entry, "(CTF) Flags");
  EXPECT_EQ(flags.maps, (Entries{"(D_M) mymap", "(CTF) Flags"}));
  EXPECT_TRUE(flags.saved);
  EXPECT_EQ(flags.message, "");
  EXPECT_EQ(stored("NOCUSTOMMAPS"), "2");
  EXPECT_EQ(stored("NOCUSTOMMAPS2"), "(CTF) Flags");
  EXPECT_EQ(list().back(), "(CTF) FLAGS");
  // A damaged negative count still files the map where loading finds it.
  TempDir other;
  profile = yirl::Profile(other.file("yirl.ini"));
  // Counting on from -4 would give -3 and a key that loading does not look at. The count is taken
  // as 0 instead, so the map lands in key 1 and the count becomes 1.
  storeMaps(-4, {});
  yirl::addCustomMap(profile, "x", false);
  EXPECT_EQ(stored("NOCUSTOMMAPS"), "1");
  EXPECT_EQ(yirl::loadCustomMaps(profile), Entries{"(D_M) x"});
}

TEST_F(CustomMaps, removeRefusesBuiltInsAndClosesTheGap) {
  storeMaps(3, {"(D_M) one", "(CTF) two", "(D_M) three"});
  const Entries entries = list();
  const std::string internal = "You cannot remove the internal Q2Maps (DM1-8 & CTF 1-5)";
  EXPECT_EQ(yirl::checkMapRemoval(entries, "").refusal, "Select a map to remove from the drop down list.");
  EXPECT_EQ(yirl::checkMapRemoval(entries, "(CTF) Q2CTF3").refusal, internal);
  // Index -1 alone does not tell why nothing can be removed. A built-in comes with a refusal text,
  // an entry that is not in the list comes with an empty one, so a caller has to look at both
  // fields.
  EXPECT_EQ(yirl::checkMapRemoval(entries, "(D_M) Q2DM1").index, -1);
  EXPECT_EQ(yirl::checkMapRemoval(entries, "(D_M) GONE").index, -1);
  EXPECT_EQ(yirl::checkMapRemoval(entries, "(D_M) GONE").refusal, "");

  const yirl::MapRemoval second = yirl::checkMapRemoval(entries, "(ctf) two");
  // The index counts from 0 over the displayed list: 13 built-ins take 0 to 12, "one" is 13 and
  // "two" is 14.
  ASSERT_EQ(second.index, 14);
  EXPECT_EQ(second.refusal, "");
  // Removal moves the later maps down, so "three" goes from key 3 to key 2. Key 3 must then be
  // blanked: with a count of 2 loading also reads key 3, and the old value would show "three"
  // twice.
  EXPECT_EQ(yirl::removeCustomMap(profile, "(CTF) TWO").maps, (Entries{"(D_M) one", "(D_M) three"}));
  EXPECT_EQ(stored("NOCUSTOMMAPS"), "2");
  EXPECT_EQ(stored("NOCUSTOMMAPS1"), "(D_M) one");
  EXPECT_EQ(stored("NOCUSTOMMAPS2"), "(D_M) three");
  EXPECT_EQ(stored("NOCUSTOMMAPS3"), "");
  EXPECT_EQ(yirl::loadCustomMaps(profile), (Entries{"(D_M) one", "(D_M) three"}));

  // The last one, then the first: the gap closes each time, the count never goes below zero.
  yirl::removeCustomMap(profile, "(D_M) THREE");
  yirl::removeCustomMap(profile, "(D_M) ONE");
  EXPECT_EQ(stored("NOCUSTOMMAPS"), "0");
  EXPECT_EQ(stored("NOCUSTOMMAPS1"), "");
  // Removing a map that is no longer stored still reports success and leaves the count at 0
  // instead of taking it to -1.
  EXPECT_TRUE(yirl::removeCustomMap(profile, "(D_M) ONE").saved);
  EXPECT_EQ(stored("NOCUSTOMMAPS"), "0");
}

// Add and Remove work on the maps as stored when they run and leave exactly
// what the next start loads: after a gap, a hand-edited value with a line
// break, or another instance's change, nothing is lost, hidden or brought back.
TEST_F(CustomMaps, addAndRemoveLeaveWhatTheNextStartLoads) {
  const struct Case {
    const char* name;
    std::string file;  // the CUSTOMMAPS section as found
    std::function<yirl::CustomMapsChange(yirl::Profile&)> change;
    Entries shownBefore, loadedAfter;
    // A duplicate is reported here while the saved flag stays true, so that flag alone does not
    // prove a map was added.
    std::string message;
  } cases[] = {
      {"add after a gap",
       "NOCUSTOMMAPS=5\nNOCUSTOMMAPS1=(D_M) a\nNOCUSTOMMAPS2=(D_M) b\nNOCUSTOMMAPS4=(D_M) d\n"
       "NOCUSTOMMAPS5=(D_M) e\n",
       [](yirl::Profile& p) { return yirl::addCustomMap(p, "x", false); },
       {"(D_M) a", "(D_M) b"},
       {"(D_M) a", "(D_M) b", "(D_M) x"},
       ""},
      {"remove before a gap",
       "NOCUSTOMMAPS=5\nNOCUSTOMMAPS1=(D_M) a\nNOCUSTOMMAPS2=(D_M) b\nNOCUSTOMMAPS4=(D_M) d\n",
       [](yirl::Profile& p) { return yirl::removeCustomMap(p, "(D_M) A"); },
       {"(D_M) a", "(D_M) b"},
       {"(D_M) b"},
       ""},
      {"add after a count too low",
       "NOCUSTOMMAPS=-2\nNOCUSTOMMAPS1=(D_M) a\nNOCUSTOMMAPS2=(D_M) b\n",
       [](yirl::Profile& p) { return yirl::addCustomMap(p, "x", true); },
       {"(D_M) a"},
       {"(D_M) a", "(CTF) x"},
       ""},
      {"remove next to a line break",
       "NOCUSTOMMAPS=3\nNOCUSTOMMAPS1=(D_M) a\nNOCUSTOMMAPS2=(D_M) b\rquit\n"
       "NOCUSTOMMAPS3=(D_M) c\n",
       [](yirl::Profile& p) { return yirl::removeCustomMap(p, "(D_M) A"); },
       {"(D_M) a", "(D_M) c"},
       {"(D_M) c"},
       ""},
      {"remove a map gone already",
       "NOCUSTOMMAPS=1\nNOCUSTOMMAPS1=(D_M) b\n",
       [](yirl::Profile& p) { return yirl::removeCustomMap(p, "(D_M) A"); },
       {"(D_M) b"},
       {"(D_M) b"},
       ""},
      {"add a map added meanwhile",
       "NOCUSTOMMAPS=1\nNOCUSTOMMAPS1=(CTF) X\n",
       [](yirl::Profile& p) { return yirl::addCustomMap(p, "x", false); },
       {"(CTF) X"},
       {"(CTF) X"},
       "That name is already saved."},
  };
  for (const Case& c : cases) {
    TempDir own;
    // LASTUSEDINDEX shares the section with the maps and must survive their rewriting.
    const std::string path = own.write("yirl.ini", "[CUSTOMMAPS]\n" + c.file + "LASTUSEDINDEX=4\n");
    yirl::Profile profile(path);
    EXPECT_EQ(yirl::loadCustomMaps(profile), c.shownBefore) << c.name;
    const yirl::CustomMapsChange change = c.change(profile);
    EXPECT_TRUE(change.saved) << c.name;
    EXPECT_EQ(change.message, c.message) << c.name;
    EXPECT_EQ(change.maps, c.loadedAfter) << c.name;
    // A second Profile opened on the same path shows what reached the disk, not just what the
    // changing object reports.
    EXPECT_EQ(yirl::loadCustomMaps(yirl::Profile(path)), c.loadedAfter) << c.name;
    EXPECT_EQ(profile.GetProfileString("CUSTOMMAPS", "LASTUSEDINDEX", ""), "4") << c.name;
  }

  // The list shows three maps; another instance removes the first, then this
  // one removes the second it shows: the third stays.
  storeMaps(3, {"(D_M) a", "(D_M) b", "(D_M) c"});
  yirl::Profile other(profile.path());
  yirl::removeCustomMap(other, "(D_M) A");
  // Maps are removed by name, not by position. After the other removal the stored list is b, c, so
  // deleting the second position shown earlier would take c instead of b.
  EXPECT_EQ(yirl::removeCustomMap(profile, "(D_M) B").maps, Entries{"(D_M) c"});
  EXPECT_EQ(yirl::loadCustomMaps(other), Entries{"(D_M) c"});
}

// A profile that cannot be written keeps its maps, and the change says why.
TEST_F(CustomMaps, aChangeThatCannotBeSavedChangesNothingAndSaysWhy) {
  storeMaps(1, {"(D_M) a"});
  const std::string before = dir.read("yirl.ini");
  // An existing lock file has to go first, because a directory cannot be created where a regular
  // file stands.
  std::filesystem::remove(dir.file("yirl.ini.lock"));
  std::filesystem::create_directory(dir.file("yirl.ini.lock"));  // no lock can be taken
  for (const yirl::CustomMapsChange& change :
       {yirl::addCustomMap(profile, "x", false), yirl::removeCustomMap(profile, "(D_M) A")}) {
    EXPECT_FALSE(change.saved);
    EXPECT_EQ(change.entry, "");
    EXPECT_NE(change.message.find("YIRL could not save the map list"), std::string::npos) << change.message;
    EXPECT_NE(change.message.find("yirl.ini.lock"), std::string::npos) << change.message;
  }
  EXPECT_EQ(dir.read("yirl.ini"), before);
}

// Protection goes by how the name begins, so the stored Q2DMX is refused although it is no
// built-in. "ab" has two characters, fewer than the six of "(D_M) ", and must be compared without
// reading past its end.
TEST_F(CustomMaps, aCustomMapNamedLikeABuiltInIsProtectedToo) {
  storeMaps(2, {"(D_M) Q2DMX", "ab"});
  const Entries entries = list();
  EXPECT_EQ(yirl::checkMapRemoval(entries, "(D_M) Q2DMX").index, -1);
  EXPECT_NE(yirl::checkMapRemoval(entries, "(D_M) Q2DMX").refusal, "");
  EXPECT_EQ(yirl::checkMapRemoval(entries, "AB").index, 14);  // an entry shorter than a prefix
}

// The kind is the first three characters of an entry, or all of it when it is shorter. "(CT" gives
// mode 2; the other kinds tried, including an empty one, give 1.
TEST(MapKind, aChangeOfKindStoresItsMode) {
  EXPECT_EQ(yirl::mapKind("(CTF) Q2CTF1"), "(CT");
  EXPECT_EQ(yirl::mapKind("(D"), "(D");
  EXPECT_EQ(yirl::modeForMapKind("(CT"), 2);
  EXPECT_EQ(yirl::modeForMapKind("(D_"), 1);
  EXPECT_EQ(yirl::modeForMapKind(""), 1);
}
