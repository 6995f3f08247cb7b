/*
 * Checks how the roster file is read, from single pieces of text up to whole files. The first
 * tests call the header search and the entry reader directly; the others write a bots.cfg through
 * the fixture and go through ListBots, ListBotRecords and LoadBot. Listing and loading share the
 * header and line rules but differ in strictness: listing leaves out records with certain values
 * out of range, while loading returns the first record of the name as read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "roster/RosterReader.h"
#include "core/roster/RosterFixture.h"

namespace msg = yirl::rostermessages;
using Names = std::vector<std::string>;

TEST(RosterHeader, Search) {
  // Each "word " is one field for the search, so these texts place the header exactly as field 500
  // and as field 501.
  std::string fields499, fields500;
  for (int i = 0; i < 499; ++i) fields499 += "word ";
  fields500 = fields499 + "word ";
  struct Case {
    std::string roster;
    bool found;
  };
  // Words are read in pieces of at most six characters, and a piece has to equal [BOTS].
  // "abcdef[BOTS]" splits into abcdef and [BOTS] and is found; "x[BOTS]" splits into x[BOTS and ]
  // and is not.
  const Case cases[] = {
      {"[BOTS]\n", true},
      {"any text\nbefore [BOTS]\nBob m/s 1 1 1 1 1\n", true},
      {"[BOTS]abc", true},       // at the start of a longer word
      {"abcdef[BOTS]", true},    // after 6 characters of a word
      {"abcdefghijkl[BOTS]x", true},
      {"x[BOTS]", false},        // not at a multiple of 6
      {"[bots]\n", false},       // exact case only
      {"[BOT]\n", false},
      {"", false},
      {"no header here\n", false},
      {fields499 + "[BOTS]", true},   // the 500th field
      {fields500 + "[BOTS]", false},  // the 501st field
  };
  for (const Case& c : cases)
    EXPECT_EQ(yirl::findRosterHeader(c.roster).has_value(), c.found) << c.roster.substr(0, 40);
  // The result is the offset just behind the header: three characters for "ab " and six for [BOTS]
  // make 9, where Bob starts.
  EXPECT_EQ(yirl::findRosterHeader("ab [BOTS]Bob"), 9u);
}

TEST(RosterEntry, ReadsWithTheModsFieldWidths) {
  auto entry = yirl::readRosterEntry("  Bob\tmale/grunt 3 2 4 1 7");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->name, "Bob");
  EXPECT_EQ(entry->modelSkin, "male/grunt");
  EXPECT_EQ(std::vector<int>(entry->values, entry->values + 5), (std::vector<int>{3, 2, 4, 1, 7}));

  // Numbers are at most two characters, sign included.
  entry = yirl::readRosterEntry("Bob m/s 123 -4 +5 1 1");
  ASSERT_TRUE(entry);
  // 123 is split into 12 and 3, which pushes the later numbers along: -4, 5 and 1 follow, and the
  // last 1 on the line is not used.
  EXPECT_EQ(std::vector<int>(entry->values, entry->values + 5), (std::vector<int>{12, 3, -4, 5, 1}));

  // A name of more than 16 characters is cut; its rest becomes field 2.
  EXPECT_FALSE(yirl::readRosterEntry("Seventeen_chars_x male/grunt 1 1 1 1 1"));
  // The name has 17 characters. Sixteen are kept and the x left over becomes the model and skin;
  // in the line before, male/grunt then stood where a number was due.
  entry = yirl::readRosterEntry("Seventeen_chars_x 1 1 1 1 1");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->name, "Seventeen_chars_");
  EXPECT_EQ(entry->modelSkin, "x");

  // These have too few numbers, a word for a number, a name alone, and a sign without a digit.
  for (const char* bad : {"Bob male/grunt 3 2 4 1", "Bob male/grunt x 2 4 1 7", "Bob", "Bob male/grunt 3 2 - 1 7"})
    EXPECT_FALSE(yirl::readRosterEntry(bad)) << bad;
}

TEST_F(RosterTest, ListsValidRecordsInRosterOrder) {
  // The helper takes aggression, then weapon, then agility, which is not the order on the line.
  // Limp therefore has aggression 5, weapon 10 and agility 9.
  writeRoster("// our test roster\n[BOTS]\n" + bot("Zed", "male/grunt") + "\n" + bot("Alice", "female/athena") +
              bot("Angry", "male/grunt", 0) + bot("Armed", "male/grunt", 3, 11) + bot("Limp", "male/grunt", 5, 10, 9) +
              bot("Calm", "male/grunt", 1, 1));
  const yirl::BotListResult list = roster.ListBots();
  EXPECT_TRUE(list.status.ok());
  // Aggression 0 and weapon 11 are left out; Agility is not checked.
  EXPECT_EQ(list.names, (Names{"Zed", "Alice", "Limp", "Calm"}));
  // The same records whole, values as read.
  const yirl::BotRecordsResult records = roster.ListBotRecords();
  ASSERT_EQ(records.records.size(), 4u);
  EXPECT_EQ(records.records[2], (yirl::BotRecord{"Limp", "male", "grunt", 5, 9, 4, 1, 10}));
  EXPECT_EQ(records.records[1].skin, "athena");
}

TEST_F(RosterTest, ABadLineIsSkippedWithoutShiftingTheRest) {
  // The first record may follow the header on the same line. Short lacks three numbers; if the
  // reader took them from the next line, Alice would be lost.
  writeRoster("[BOTS] Bob male/grunt 3 2 4 1 7\n"
              "Broken male/grunt three 2 4 1 7\n"
              "Short male/grunt 3 2\n"
              "Alice female/athena 1 1 1 1 1\n"
              "Cut female/athena 1 1");
  EXPECT_EQ(roster.ListBots().names, (Names{"Bob", "Alice"}));
  // A line that cannot be read is no bot for loading either, so the name counts as not found.
  EXPECT_EQ(roster.LoadBot("Short").status.message, msg::kBotNotFound);
  EXPECT_EQ(roster.LoadBot("alice").record->skin, "athena");
}

TEST_F(RosterTest, ListFailures) {
  // No roster has been written yet, so this is the missing file; the case after it has a file
  // without a header.
  auto list = roster.ListBots();
  EXPECT_EQ(list.status.message, msg::kUnableToRead);
  EXPECT_EQ(list.status.kind, yirl::RosterMessageKind::FileFailure);
  EXPECT_TRUE(list.names.empty());

  writeRoster(bot("Bob", "male/grunt"));
  list = roster.ListBots();
  EXPECT_EQ(list.status.message, msg::kHeaderMissing);
  EXPECT_TRUE(list.names.empty());
}

TEST_F(RosterTest, LoadsTheFirstRecordOfANameIgnoringCase) {
  // Bobby and Bo show that the whole name is compared, not a beginning. Of bob and BOB the earlier
  // one wins, although its aggression 9 and weapon 0 are out of range.
  writeRoster("[BOTS]\n" + bot("Bobby", "male/viper") + bot("bob", "cyborg/oni911", 9, 0) + bot("BOB", "male/grunt") +
              bot("Bo", "male/razor"));
  const yirl::BotLoadResult load = roster.LoadBot("Bob");
  EXPECT_TRUE(load.status.ok());
  // Values come back as read, unchecked.
  EXPECT_EQ(load.record, (yirl::BotRecord{"bob", "cyborg", "oni911", 9, 2, 4, 1, 0}));
}

TEST_F(RosterTest, SplitsModelAndSkinAtTheFirstSlash) {
  // Without a slash the whole word is the skin and the model is empty. Later slashes stay in the
  // skin, so male/skins/grunt gives skins/grunt.
  writeRoster("[BOTS]\n" + bot("Plain", "grunt") + bot("Deep", "male/skins/grunt") + bot("Lead", "/grunt"));
  struct Case {
    const char* name;
    const char* model;
    const char* skin;
  };
  for (const Case& c : {Case{"Plain", "", "grunt"}, Case{"Deep", "male", "skins/grunt"}, Case{"Lead", "", "grunt"}}) {
    const auto load = roster.LoadBot(c.name);
    ASSERT_TRUE(load.record) << c.name;
    EXPECT_EQ(load.record->model, c.model);
    EXPECT_EQ(load.record->skin, c.skin);
  }
}

TEST_F(RosterTest, LoadFailures) {
  // An empty name opens nothing and says nothing, even without a roster.
  auto load = roster.LoadBot("");
  EXPECT_FALSE(load.record);
  EXPECT_TRUE(load.status.ok());

  // For the same missing file, loading has a message of its own, unlike the one from listing.
  load = roster.LoadBot("Bob");
  EXPECT_EQ(load.status.message, msg::kCantFindFile);
  EXPECT_FALSE(load.record);

  writeRoster(bot("Bob", "male/grunt"));
  EXPECT_EQ(roster.LoadBot("Bob").status.message, msg::kHeaderMissing);

  writeRoster("[BOTS]\n" + bot("Bob", "male/grunt"));
  // "Bo" is only the beginning of Bob and must not match.
  load = roster.LoadBot("Bo");
  EXPECT_EQ(load.status.message, msg::kBotNotFound);
  EXPECT_FALSE(load.record);
}

TEST_F(RosterTest, SixHundredRecords) {
  std::string bytes = "[BOTS]\n";
  Names first499;
  for (int i = 1; i <= 600; ++i) {
    const std::string name = "Bot" + std::to_string(i);
    bytes += bot(name, "male/grunt");
    if (i <= 499) first499.push_back(name);
  }
  writeRoster(bytes);
  // Listing ends after 499 records, while loading still reaches the 500th. From the 501st on a bot
  // cannot be found.
  EXPECT_EQ(roster.ListBots().names, first499);
  EXPECT_TRUE(roster.LoadBot("bot500").record);
  EXPECT_EQ(roster.LoadBot("Bot501").status.message, msg::kBotNotFound);
}

TEST_F(RosterTest, ReadsCrLfAndKeepsBytesThatAreNotUtf8) {
  // The byte F6 followed by r is not valid UTF-8, so names and skins must pass through as bytes.
  // The lookup below varies only the ASCII letters around it.
  const std::string latin1Name = "J\xf6rg";
  writeRoster("[BOTS]\r\n" + latin1Name + " male/gr\xfcnt 1 1 1 1 1\r\nBob male/grunt 3 2 4 1 7\r\n");
  EXPECT_EQ(roster.ListBots().names, (Names{latin1Name, "Bob"}));
  const auto load = roster.LoadBot("j\xf6RG");
  ASSERT_TRUE(load.record);
  EXPECT_EQ(load.record->skin, "gr\xfcnt");
  EXPECT_EQ(roster.LoadBot("Bob").record->weaponPreference, 7);
}

TEST_F(RosterTest, AByteOrderMarkBeforeTheHeaderIsSkippedAndKept) {
  // The mark is three bytes long. If it counted as text, the first piece of six would be the mark
  // and "[BO", and the header would be missed.
  const std::string bom = "\xEF\xBB\xBF";
  writeRoster(bom + "[BOTS]\r\n" + "Bob male/viper 3 2 4 1 7\r\n" + "Zed male/grunt 3 2 4 1 7\r\n");
  EXPECT_EQ(roster.ListBots().names, (std::vector<std::string>{"Bob", "Zed"}));
  ASSERT_TRUE(roster.DeleteBot("Bob"));
  // The deleted line goes together with its line ending, and the mark, the header and the other
  // record stay byte for byte.
  EXPECT_EQ(rosterBytes(), bom + "[BOTS]\r\nZed male/grunt 3 2 4 1 7\r\n");
}
