/*
 * Checks the model and skin lists offered to the user and the edits that add or remove the user's
 * own entries. Entries live in the profile as a count plus numbered keys, in one section for
 * models and one for skins, while the open list is a plain vector that an edit changes along with
 * the profile. The tests therefore compare three things: the returned ListEdit, the vector, and
 * the keys as stored or read back. Several start from counts and keys that disagree, since an edit
 * must keep what the list offered.
 */
#include "roster/ModelSkinLists.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "roster/BotRoster.h"
#include "support/TempDir.h"

using namespace yirl;
using Items = std::vector<std::string>;

namespace {

// Offered for any model text, after the skins a model has of its own. The comparisons below are
// ordered, so the order in these constants counts too.
const Items kColours{"kw_aqua", "kw_black", "kw_blue", "kw_green", "kw_pink", "kw_red", "kw_white", "kw_yellow"};
const Items kMale{"cipher", "claymore", "flak",  "grunt", "howitzer", "major",  "nightops", "pointman",
                  "psycho", "rampage",  "razor", "recon", "scout",    "sniper", "viper"};
const Items kFemale{"athena", "brianna", "cobalt",   "ensign", "jezebel",
                    "jungle", "lotus",   "stiletto", "venus",  "voodoo"};
const Items kCyborg{"ps9000", "tyr574", "oni911"};

// Takes the first list by value, so the shared constants stay as they are.
Items join(Items a, const Items& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Gives each test an empty profile in its own temporary folder. `dir` must be declared before
// `profile`: members are initialised in that order, and the profile's path comes from `dir`.
class UserEntries : public ::testing::Test {
 protected:
  TempDir dir;
  Profile profile{dir.file("yirl.ini")};

  // Reads one stored key directly, without the list functions under test. A missing key and an
  // empty one both come back as "".
  std::string model(int k) {
    return profile.GetProfileString("CUSTOM_MODELS", "NOCUSTOMMODELS" + std::to_string(k), "");
  }
  // The default -99 is a count that no test here stores, so it shows that the key is missing.
  int modelCount() { return profile.GetProfileInt("CUSTOM_MODELS", "NOCUSTOMMODELS", -99); }
  void addModels(Items& items, const Items& names) {
    // A failed ASSERT returns from this helper only; the calling test goes on.
    for (const auto& name : names) ASSERT_TRUE(addUserEntry(profile, UserEntryKind::Model, items, name).changed);
  }
};

}  // namespace

// Three spellings of a model count: all lower case, first letter capital, and all capitals. Any
// other text, mixed case, a trailing space or nothing at all, gets the colours alone.
TEST(BuiltInSkins, onlyTheExactCaseFormsOfAModelHaveSkinsOfTheirOwn) {
  const struct {
    std::string model;
    Items ownSkins;
  } cases[] = {
      {"male", kMale},     {"Male", kMale},     {"MALE", kMale}, {"mAle", {}},        {"female", kFemale},
      {"Female", kFemale}, {"FEMALE", kFemale}, {"feMale", {}},  {"cyborg", kCyborg}, {"Cyborg", kCyborg},
      {"CYBORG", kCyborg}, {"cyBorg", {}},      {"", {}},        {"male ", {}},       {"ogre", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(builtInSkins(c.model), join(c.ownSkins, kColours)) << c.model;
}

TEST_F(UserEntries, withNoneTheListsHoldOnlyTheBuiltInEntries) {
  EXPECT_EQ(modelListItems(profile), (Items{"male", "female", "cyborg"}));
  EXPECT_EQ(skinListItems(profile, "male"), join(kMale, kColours));
  EXPECT_EQ(skinListItems(profile, "mAle"), kColours);
}

TEST_F(UserEntries, areReadOneKeyPastTheCountSkippingEmptyKeys) {
  // With a count of 3, keys 1 to 4 are read: key 2 is missing and skipped, key 4 is the one past
  // the count, and key 5 is out of reach.
  profile.WriteProfileInt("CUSTOM_SKINS", "NOCUSTOMSKINS", 3);
  profile.WriteProfileString("CUSTOM_SKINS", "NOCUSTOMSKINS1", "alpha");
  profile.WriteProfileString("CUSTOM_SKINS", "NOCUSTOMSKINS3", "gamma");
  profile.WriteProfileString("CUSTOM_SKINS", "NOCUSTOMSKINS4", "left over");
  profile.WriteProfileString("CUSTOM_SKINS", "NOCUSTOMSKINS5", "beyond");
  EXPECT_EQ(readUserEntries(profile, UserEntryKind::Skin), (Items{"alpha", "gamma", "left over"}));
  // The user's skins stand before the built-in ones, the user's models after.
  EXPECT_EQ(skinListItems(profile, "mAle"), join({"alpha", "gamma", "left over"}, kColours));

  // Even a count of 0 reads key 1.
  profile.WriteProfileInt("CUSTOM_MODELS", "NOCUSTOMMODELS", 0);
  profile.WriteProfileString("CUSTOM_MODELS", "NOCUSTOMMODELS1", "ogre");
  EXPECT_EQ(modelListItems(profile), (Items{"male", "female", "cyborg", "ogre"}));
}

TEST_F(UserEntries, addStoresTheCountAndTheNextKeyAndSelectsTheNewItem) {
  Items items = modelListItems(profile);
  addModels(items, {"a", "b"});
  // The built-in models take positions 0 to 2, a and b take 3 and 4, so the new item is selected
  // at 5.
  const ListEdit edit = addUserEntry(profile, UserEntryKind::Model, items, "c");
  EXPECT_EQ(edit.refusal, "");
  EXPECT_EQ(edit.select, 5);
  EXPECT_EQ(items, (Items{"male", "female", "cyborg", "a", "b", "c"}));
  EXPECT_EQ(modelCount(), 3);
  EXPECT_EQ((Items{model(1), model(2), model(3)}), (Items{"a", "b", "c"}));
  // A list read afresh must equal the one edited in place, or reopening it would show something
  // else.
  EXPECT_EQ(modelListItems(profile), items);
}

TEST_F(UserEntries, addRefusesEmptyDuplicateAndUnstorableTexts) {
  const struct {
    UserEntryKind kind;
    std::string text;
    std::string refusal;
  } cases[] = {
      {UserEntryKind::Model, "", "You must enter a valid model."},
      {UserEntryKind::Skin, "", "You must enter a valid skin."},
      {UserEntryKind::Model, "Male", "This model is already saved."},
      {UserEntryKind::Model, "OGRE", "This model is already saved."},
      {UserEntryKind::Skin, "GRUNT", "This skin is already saved."},
      {UserEntryKind::Model, "big ogre",
       "A model cannot contain spaces or \"/\": bots.cfg keeps a bot's model and skin as one word, model/skin."},
      {UserEntryKind::Model, "ogre/red",
       "A model cannot contain spaces or \"/\": bots.cfg keeps a bot's model and skin as one word, model/skin."},
      {UserEntryKind::Skin, "red\tone",
       "A skin cannot contain spaces or \"/\": bots.cfg keeps a bot's model and skin as one word, model/skin."},
      {UserEntryKind::Skin, "/",
       "A skin cannot contain spaces or \"/\": bots.cfg keeps a bot's model and skin as one word, model/skin."},
      {UserEntryKind::Model, "o\"gre", std::string(yirl::rostermessages::kModelSkinSeparator)},
      {UserEntryKind::Skin, "red;one", std::string(yirl::rostermessages::kModelSkinSeparator)},
      {UserEntryKind::Skin, "red\\one", std::string(yirl::rostermessages::kModelSkinSeparator)},
  };
  // The profile is empty throughout, so the duplicates are found in the open list passed in:
  // "Male" against "male" and "GRUNT" against "grunt", ignoring case.
  for (const auto& c : cases) {
    Items items = c.kind == UserEntryKind::Model ? Items{"male", "ogre"} : Items{"grunt"};
    const Items before = items;
    const ListEdit edit = addUserEntry(profile, c.kind, items, c.text);
    EXPECT_EQ(edit.refusal, c.refusal) << c.text;
    EXPECT_FALSE(edit.changed) << c.text;
    EXPECT_EQ(items, before) << c.text;
  }
  // A refusal must not even create the count key.
  EXPECT_EQ(modelCount(), -99);
  EXPECT_EQ(profile.GetProfileInt("CUSTOM_SKINS", "NOCUSTOMSKINS", -99), -99);
}

TEST_F(UserEntries, removeMovesTheLaterEntriesDown) {
  Items items = modelListItems(profile);
  addModels(items, {"a", "b", "c"});
  // "B" removes "b". The entry c then moves from key 3 to key 2, key 3 is emptied, and the count
  // falls from 3 to 2. The first item is selected afterwards.
  const ListEdit edit = removeUserEntry(profile, UserEntryKind::Model, items, "B");
  EXPECT_EQ(edit.refusal, "");
  EXPECT_TRUE(edit.changed);
  EXPECT_EQ(edit.select, 0);
  EXPECT_EQ(items, (Items{"male", "female", "cyborg", "a", "c"}));
  EXPECT_EQ(modelCount(), 2);
  EXPECT_EQ((Items{model(1), model(2), model(3)}), (Items{"a", "c", ""}));
  EXPECT_EQ(modelListItems(profile), (Items{"male", "female", "cyborg", "a", "c"}));
}

TEST_F(UserEntries, removingTheFirstUserModelLeavesTheSecondUnderKeyOne) {
  Items items = modelListItems(profile);
  addModels(items, {"a", "b"});
  // Key 2 has to be emptied after the move. Reading goes one key past the count, so with a count
  // of 1 a stale "b" there would be offered twice.
  removeUserEntry(profile, UserEntryKind::Model, items, "a");
  EXPECT_EQ(modelCount(), 1);
  EXPECT_EQ(model(1), "b");
  EXPECT_EQ(model(2), "");
}

TEST_F(UserEntries, removingABuiltInEntryChangesTheOpenListOnly) {
  profile.WriteProfileInt("CUSTOM_SKINS", "NOCUSTOMSKINS", 1);
  profile.WriteProfileString("CUSTOM_SKINS", "NOCUSTOMSKINS1", "mine");
  Items items = skinListItems(profile, "male");
  // The skin grunt is not among the stored entries, so the edit leaves the profile alone, and a
  // list read again offers it once more.
  const ListEdit edit = removeUserEntry(profile, UserEntryKind::Skin, items, "grunt");
  EXPECT_TRUE(edit.changed);
  EXPECT_EQ(std::count(items.begin(), items.end(), "grunt"), 0);
  EXPECT_EQ(profile.GetProfileInt("CUSTOM_SKINS", "NOCUSTOMSKINS", 0), 1);
  EXPECT_EQ(profile.GetProfileString("CUSTOM_SKINS", "NOCUSTOMSKINS1", ""), "mine");
  EXPECT_EQ(skinListItems(profile, "male"), join({"mine"}, join(kMale, kColours)));
}

TEST_F(UserEntries, removeWithoutAMatchDoesNothingAndAnEmptyTextIsRefused) {
  Items items{"male"};
  // An empty text is refused with a message, while a text that matches nothing passes silently
  // with `changed` false.
  EXPECT_EQ(removeUserEntry(profile, UserEntryKind::Model, items, "").refusal,
            "Select a model to remove from the drop down list.");
  EXPECT_EQ(removeUserEntry(profile, UserEntryKind::Skin, items, "").refusal,
            "Select a skin to remove from the drop down list.");
  const ListEdit none = removeUserEntry(profile, UserEntryKind::Model, items, "ogre");
  EXPECT_EQ(none.refusal, "");
  EXPECT_FALSE(none.changed);
  EXPECT_EQ(items, Items{"male"});
  // The last item gone leaves nothing to select.
  EXPECT_EQ(removeUserEntry(profile, UserEntryKind::Model, items, "MALE").select, -1);
  EXPECT_TRUE(items.empty());
}

TEST_F(UserEntries, aLeftOverKeyPastTheCountIsMovedDownWithTheOthers) {
  // Key 2 lies one past the count and is therefore offered, so removing "a" has to treat it as a
  // full entry: it moves to key 1, key 2 is emptied, and the count is still 1 because one entry
  // remains.
  profile.WriteProfileInt("CUSTOM_MODELS", "NOCUSTOMMODELS", 1);
  profile.WriteProfileString("CUSTOM_MODELS", "NOCUSTOMMODELS1", "a");
  profile.WriteProfileString("CUSTOM_MODELS", "NOCUSTOMMODELS2", "left");
  Items items = modelListItems(profile);
  EXPECT_EQ(items, (Items{"male", "female", "cyborg", "a", "left"}));
  removeUserEntry(profile, UserEntryKind::Model, items, "a");
  EXPECT_EQ(modelCount(), 1);
  EXPECT_EQ(model(1), "left");
  EXPECT_EQ(model(2), "");
  EXPECT_EQ(modelListItems(profile), (Items{"male", "female", "cyborg", "left"}));
}

// Add and Remove leave exactly what the list showed with the change: no
// entry that was offered is overwritten, and no removed one comes back.
TEST_F(UserEntries, addAndRemoveKeepEveryOfferedEntry) {
  // Each case gives the section as found, one edit, and the user's entries offered before and
  // after it.
  const struct {
    const char* name;
    std::string section;  // the CUSTOM_MODELS keys as found
    bool add;
    std::string text;
    Items offeredBefore, offeredAfter;
  } cases[] = {
      {"add after a left-over key",
       "NOCUSTOMMODELS=1\nNOCUSTOMMODELS1=a\nNOCUSTOMMODELS2=left\n",
       true,
       "new",
       {"a", "left"},
       {"a", "left", "new"}},
      {"add after a negative count",
       "NOCUSTOMMODELS=-4\nNOCUSTOMMODELS1=kept\n",
       true,
       "new",
       {"kept"},
       {"kept", "new"}},
      {"remove the left-over key",
       "NOCUSTOMMODELS=1\nNOCUSTOMMODELS1=a\nNOCUSTOMMODELS2=left\n",
       false,
       "LEFT",
       {"a", "left"},
       {"a"}},
      {"remove next to a line break",
       "NOCUSTOMMODELS=3\nNOCUSTOMMODELS1=a\nNOCUSTOMMODELS2=b\rquit\n"
       "NOCUSTOMMODELS3=c\n",
       false,
       "a",
       {"a", "c"},
       {"c"}},
      {"add next to a line break",
       "NOCUSTOMMODELS=2\nNOCUSTOMMODELS1=b\rquit\nNOCUSTOMMODELS2=c\n",
       true,
       "d",
       {"c"},
       {"c", "d"}},
  };
  // Each case has its own folder and profile, which hide the fixture's. The value b\rquit in two
  // cases is not offered before the edit, and renumbering must not bring it back in whole or in
  // part.
  for (const auto& c : cases) {
    TempDir own;
    // The Setup section is there to show that an edit leaves other sections alone.
    const std::string path = own.write("yirl.ini", "[Setup]\nQ2PATH=/q2\n[CUSTOM_MODELS]\n" + c.section);
    Profile profile(path);
    EXPECT_EQ(readUserEntries(profile, UserEntryKind::Model), c.offeredBefore) << c.name;
    Items items = modelListItems(profile);
    const ListEdit edit = c.add ? addUserEntry(profile, UserEntryKind::Model, items, c.text)
                                : removeUserEntry(profile, UserEntryKind::Model, items, c.text);
    EXPECT_TRUE(edit.changed) << c.name;
    // A new Profile on the same path shows what reached the file, not just what the edited object
    // holds.
    EXPECT_EQ(readUserEntries(Profile(path), UserEntryKind::Model), c.offeredAfter) << c.name;
    EXPECT_EQ(modelListItems(Profile(path)), items) << c.name;
    EXPECT_EQ(profile.GetProfileString("Setup", "Q2PATH", ""), "/q2") << c.name;
  }
}

TEST_F(UserEntries, aChangeThatCannotBeSavedChangesNothingAndSaysWhy) {
  Items items = modelListItems(profile);
  addModels(items, {"a"});
  const Items before = items;
  const std::string file = dir.read("yirl.ini");
  // The lock file may be left from the add above and has to go first, because a directory cannot
  // be created where a file of that name exists.
  std::filesystem::remove(dir.file("yirl.ini.lock"));
  std::filesystem::create_directory(dir.file("yirl.ini.lock"));  // no lock can be taken
  // The elements of a braced list are evaluated from left to right, so both edits have run before
  // the first check in the body.
  for (const ListEdit& edit : {addUserEntry(profile, UserEntryKind::Model, items, "b"),
                               removeUserEntry(profile, UserEntryKind::Model, items, "a")}) {
    EXPECT_FALSE(edit.changed);
    EXPECT_NE(edit.refusal.find("YIRL could not save the model list"), std::string::npos) << edit.refusal;
    EXPECT_NE(edit.refusal.find("yirl.ini.lock"), std::string::npos) << edit.refusal;
  }
  // Neither the open list nor a byte of the file may differ after the two failed edits.
  EXPECT_EQ(items, before);
  EXPECT_EQ(dir.read("yirl.ini"), file);
}

TEST_F(UserEntries, aNegativeCountIsTakenAsNoEntries) {
  profile.WriteProfileInt("CUSTOM_MODELS", "NOCUSTOMMODELS", -4);
  profile.WriteProfileString("CUSTOM_MODELS", "NOCUSTOMMODELS1", "kept");
  // A count of -4 is read as 0, and key 1, one past it, still gives "kept".
  EXPECT_EQ(readUserEntries(profile, UserEntryKind::Model), Items{"kept"});
  Items items = modelListItems(profile);
  addUserEntry(profile, UserEntryKind::Model, items, "new");
  // The add counts the offered entries anew: "kept" and "new" make 2, whatever the old count said.
  EXPECT_EQ(modelCount(), 2);
  EXPECT_EQ(model(1), "kept");
  EXPECT_EQ(model(2), "new");
}

TEST_F(UserEntries, aHugeCountReadsAndMovesOnlyTheKeysTheSectionHolds) {
  // Two thousand million keys would take days to read one by one.
  profile.WriteProfileInt("CUSTOM_SKINS", "NOCUSTOMSKINS", 2000000000);
  // A key belongs to the list by its number, whatever its case, so nocustomskins7 is entry 7.
  // Forms such as 01 and -2 are not entries. The count of 2000000000 admits 2000000001 as the one
  // key past it, but not 2000000002.
  const struct {
    const char* key;
    const char* value;
  } stored[] = {{"NOCUSTOMSKINS1", "a"},
                {"NOCUSTOMSKINS3", "c"},
                {"nocustomskins7", "g"},
                {"NOCUSTOMSKINS01", "not key 1"},
                {"NOCUSTOMSKINS-2", "not key -2"},
                {"NOCUSTOMSKINS2000000001", "one past"},
                {"NOCUSTOMSKINS2000000002", "beyond"}};
  for (const auto& s : stored) profile.WriteProfileString("CUSTOM_SKINS", s.key, s.value);
  EXPECT_EQ(readUserEntries(profile, UserEntryKind::Skin), (Items{"a", "c", "g", "one past"}));

  Items items{"a", "c", "g", "one past"};
  // "C" takes out c, and the three that remain are stored under keys 1 to 3.
  removeUserEntry(profile, UserEntryKind::Skin, items, "C");
  // Stored anew, numbered and counted; only the keys stored before were read.
  EXPECT_EQ(profile.GetProfileInt("CUSTOM_SKINS", "NOCUSTOMSKINS", 0), 3);
  // The default tells a key that is absent from one that is present but empty.
  const auto skin = [&](long long k) {
    return profile.GetProfileString("CUSTOM_SKINS", "NOCUSTOMSKINS" + std::to_string(k), "<missing>");
  };
  // Key 4 was not there before and is not created. Keys 7 and 2000000001 gave up their entries and
  // are emptied, while 2000000002 was outside the list and keeps its text.
  EXPECT_EQ((Items{skin(1), skin(2), skin(3), skin(4), skin(7), skin(2000000001), skin(2000000002)}),
            (Items{"a", "g", "one past", "<missing>", "", "", "beyond"}));
  EXPECT_EQ(readUserEntries(profile, UserEntryKind::Skin), (Items{"a", "g", "one past"}));

  // The largest count there is no longer stops an Add: the list is counted anew.
  profile.WriteProfileString("CUSTOM_SKINS", "NOCUSTOMSKINS", "2147483647");
  // This count takes in key 2000000002 as well, so "beyond" is now offered. With a, g and one past
  // that makes four user entries, and the new one makes five.
  items = skinListItems(profile, "male");
  EXPECT_TRUE(addUserEntry(profile, UserEntryKind::Skin, items, "new").changed);
  EXPECT_EQ(profile.GetProfileInt("CUSTOM_SKINS", "NOCUSTOMSKINS", 0), 5);
  EXPECT_EQ(readUserEntries(profile, UserEntryKind::Skin), (Items{"a", "g", "one past", "beyond", "new"}));
}
