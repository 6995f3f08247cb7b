/*
 * Pins down, byte for byte, what saving, deleting and adding a bot do to the roster file. A test
 * writes a roster, calls SaveBot, DeleteBot or AddBot, and compares the whole file, often the
 * working copy too, and reads the result back through LoadBot or ListBots. A line belongs to a bot
 * if its first word matches the name, with ASCII case ignored, and lines of other bots keep their
 * exact bytes. Input that would not read back as it was given is refused before anything is
 * written.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/roster/RosterFixture.h"
#include "roster/RosterWriter.h"
#include "support/Native.h"

namespace msg = yirl::rostermessages;
using yirl::BotRecord;

namespace {

const BotRecord kBob{"Bob", "male", "grunt", 3, 2, 4, 1, 7};
// Held without a line end, so that a test can add LF or CR LF to suit its roster. The model and
// skin are aligned to the right, and each value takes three columns.
const std::string kBobLine = "Bob                            male/grunt  3  2  4  1  7";
// The line AddBot writes when it is given a name alone: female/kw_white and a 1 for each of the
// five values.
const std::string kNewBobLine = "Bob                       female/kw_white  1  1  1  1  1";

// Everything but Bob's lines, in a layout the writer would never produce.
const std::string kBefore = "; our own test roster\n  with text before the header\n[BOTS]\n";
// Bobby and Bo catch a match by prefix in either direction. The blank lines and the records with
// values 0 and 11 must survive as they are, because a rewrite keeps lines it does not own without
// judging them.
const std::string kOthers = bot("Bobby", "male/viper") + bot("Bo", "male/razor") + "\n" +
                            bot("Angry", "male/grunt", 0) + bot("Armed", "male/grunt", 3, 11) + "   \t  \n";

}  // namespace

TEST_F(RosterTest, SaveReplacesEveryLineOfTheBotAndKeepsTheRest) {
  // Two lines belong to Bob, one in lower case and one indented with words after the values. Both
  // become the same new line in their old places: duplicates are not merged, and the indent and
  // the extra words are lost.
  writeRoster(kBefore + bot("bob", "cyborg/oni911") + kOthers + "  BOB  male/x 1 1 1 1 1 trailing words\n");
  ASSERT_TRUE(roster.SaveBot(kBob));
  const std::string expected = kBefore + kBobLine + "\n" + kOthers + kBobLine + "\n";
  EXPECT_EQ(rosterBytes(), expected);
  EXPECT_EQ(workingCopy(), expected);
  EXPECT_EQ(roster.LoadBot("bob").record, kBob);
}

// A name without a line in the roster is no error: the save succeeds and changes nothing. The
// default record shows the same for an empty name, which is not refused as a bad one.
TEST_F(RosterTest, SaveNeverAddsALine) {
  const std::string original = kBefore + kOthers;
  writeRoster(original);
  for (const BotRecord& record : {kBob, BotRecord{}}) {
    EXPECT_TRUE(roster.SaveBot(record)) << record.name;
    EXPECT_EQ(rosterBytes(), original);
  }
}

TEST_F(RosterTest, SaveOfAFieldWithoutSlashWritesAnEmptyModel) {
  writeRoster("[BOTS]\nPlain grunt 1 1 1 1 1\n");
  // Without a slash the whole field is taken as the skin and the model stays empty, so the line is
  // written back with "/grunt". Aggression is the first of the five values, hence the 4 in front.
  BotRecord record = *roster.LoadBot("Plain").record;
  record.aggression = 4;
  ASSERT_TRUE(roster.SaveBot(record));
  EXPECT_EQ(rosterBytes(), "[BOTS]\nPlain                              /grunt  4  1  1  1  1\n");
}

// With no header in the file, lines count as bot lines from the first one on.
TEST_F(RosterTest, RewriteDoesNotNeedTheHeader) {
  writeRoster(bot("Bob", "male/grunt") + bot("Al", "male/grunt"));
  ASSERT_TRUE(roster.SaveBot(kBob));
  EXPECT_EQ(rosterBytes(), kBobLine + "\n" + bot("Al", "male/grunt"));
  ASSERT_TRUE(roster.DeleteBot("al"));
  EXPECT_EQ(rosterBytes(), kBobLine + "\n");
}

TEST_F(RosterTest, DeleteDropsEveryLineOfTheBotAndKeepsTheRest) {
  writeRoster(kBefore + bot("Bob", "male/grunt") + kOthers + bot("BOB", "male/grunt"));
  ASSERT_TRUE(roster.DeleteBot("bOb"));
  EXPECT_EQ(rosterBytes(), kBefore + kOthers);
  EXPECT_EQ(workingCopy(), kBefore + kOthers);

  // Neither an empty name nor an unknown one is an error for a delete, and the file keeps its
  // bytes.
  EXPECT_TRUE(roster.DeleteBot(""));
  EXPECT_TRUE(roster.DeleteBot("Nobody"));
  EXPECT_EQ(rosterBytes(), kBefore + kOthers);
}

TEST_F(RosterTest, RewriteKeepsCrLfAndBytesThatAreNotUtf8) {
  const std::string head = "[BOTS]\r\nJ\xf6rg male/gr\xfcnt 1 1 1 1 1\r\n\xff\xfe odd \x80 bytes\r\n";
  // The last line has no line end and the rest use CR LF, so the writer has to take the line end
  // from the roster and not from the platform.
  writeRoster(head + "bob male/grunt 1 1 1 1 1\r\nBOB male/grunt 1 1 1 1 1");
  ASSERT_TRUE(roster.SaveBot(kBob));
  // The unterminated last line gets the roster's line end once rewritten.
  EXPECT_EQ(rosterBytes(), head + kBobLine + "\r\n" + kBobLine + "\r\n");
  ASSERT_TRUE(roster.AddBot("Al"));
  // Takes out both Bob lines at once and leaves the line just added, which got the roster's CR LF
  // as well.
  ASSERT_TRUE(roster.DeleteBot("Bob"));
  EXPECT_EQ(rosterBytes(), head + "Al                        female/kw_white  1  1  1  1  1\r\n");
  // The roster holds the byte F6 where this name has D6, so nothing matches: the call succeeds and
  // the file stays the same.
  ASSERT_TRUE(roster.DeleteBot("J\xd6RG"));  // ASCII letters fold, other bytes match as they are
  EXPECT_EQ(rosterBytes(), head + "Al                        female/kw_white  1  1  1  1  1\r\n");
}

TEST_F(RosterTest, AddAppendsANewBotsLine) {
  writeRoster("[BOTS]\n" + bot("Al", "male/grunt"));
  ASSERT_TRUE(roster.AddBot("Bob"));
  ASSERT_TRUE(roster.AddBot("bob"));  // no test that the name is new
  const std::string expected = "[BOTS]\n" + bot("Al", "male/grunt") + kNewBobLine + "\n" +
                               "bob                       female/kw_white  1  1  1  1  1\n";
  EXPECT_EQ(rosterBytes(), expected);
  EXPECT_EQ(workingCopy(), expected);
  // An empty name adds no line, yet the call reports success.
  EXPECT_TRUE(roster.AddBot(""));
  EXPECT_EQ(rosterBytes(), expected);
  EXPECT_EQ(roster.ListBots().names, (std::vector<std::string>{"Al", "Bob", "bob"}));
}

TEST_F(RosterTest, AddOfAWholeRecordAppendsItsLineAfterTheSameChecks) {
  writeRoster("[BOTS]\n" + bot("Al", "male/grunt"));
  const yirl::BotRecord nova{"Nova", "cyborg", "oni911", 2, 3, 4, 2, 9};
  ASSERT_TRUE(roster.AddBot(nova));
  // writtenBotLine gives the line without its end, so the test adds it.
  EXPECT_EQ(rosterBytes(), "[BOTS]\n" + bot("Al", "male/grunt") + yirl::writtenBotLine(nova) + "\n");
  EXPECT_EQ(workingCopy(), rosterBytes());
  EXPECT_EQ(roster.LoadBot("nova").record, nova);
  const std::string before = rosterBytes();
  // A whole record passes the checks that a save makes: a blank in the name or a slash in the
  // model is refused, and the file is compared afterwards to show that nothing was appended.
  EXPECT_EQ(roster.AddBot(yirl::BotRecord{"Two words", "male", "grunt", 1, 1, 1, 1, 1}).message, msg::kBadName);
  EXPECT_EQ(roster.AddBot(yirl::BotRecord{"Nova2", "a/b", "grunt", 1, 1, 1, 1, 1}).message, msg::kBadModelSkin);
  EXPECT_EQ(rosterBytes(), before);
}

TEST_F(RosterTest, AddIsRefusedOnceTheLinesTheListReadsAreAllTaken) {
  // 498 records, a blank line (not counted) and a line that holds no
  // record (counted: the list reads no further than its 499th line).
  std::string records = "[BOTS]\n";
  for (int i = 1; i <= 498; ++i) records += bot("Bot" + std::to_string(i), "male/grunt");
  // This makes 499 counted lines: 498 records and the one that is no record. The empty line and
  // the line of spaces add nothing. The limit goes by lines, not by listed bots, since a bot added
  // beyond it would be saved but never listed.
  writeRoster(records + "\n   \nnot a record\n");
  const std::string full = rosterBytes();
  EXPECT_EQ(roster.AddBot("Newcomer").message, msg::kRosterFull);
  EXPECT_EQ(roster.AddBot(yirl::BotRecord{"Nova", "male", "grunt", 1, 1, 1, 1, 1}).kind,
            yirl::RosterMessageKind::Refusal);
  EXPECT_EQ(rosterBytes(), full);
  // One line less, and the new bot is the 499th, listed.
  writeRoster(records);
  ASSERT_TRUE(roster.AddBot("Newcomer"));
  EXPECT_EQ(roster.ListBots().names.back(), "Newcomer");
  // Newcomer took the 499th line, so the next add is refused.
  EXPECT_EQ(roster.AddBot("Another").message, msg::kRosterFull);
}

TEST_F(RosterTest, NamesInUseAreTheFirstWordsOfEveryLineARewriteCouldTake) {
  // Unlisted and broken records count: a new bot of their name would be
  // saved and deleted with them. The header's line and the text before it
  // do not.
  writeRoster("Zed keeps this\n[BOTS] Al male/grunt 1 1 1 1 1\n" + bot("Angry", "male/grunt", 0) +
              "Broken male/grunt x\n\n   \n" + bot("Bob", "male/grunt"));
  // Zed stands before the header and Al on the header's own line, so neither is a name in use.
  // Blank lines have no first word and give no entry.
  EXPECT_EQ(roster.NamesInUse(), (std::vector<std::string>{"Angry", "Broken", "Bob"}));
  dir.write("q2/yir/bots.cfg", "");
  EXPECT_TRUE(roster.NamesInUse().empty());
  // A folder without a roster gives an empty list, as an empty file does.
  useFolder("nowhere");
  EXPECT_TRUE(roster.NamesInUse().empty());
}

TEST_F(RosterTest, AddAfterAnUnterminatedLastLineStartsANewLine) {
  writeRoster("[BOTS]\nAl male/grunt 3 2 4 1 7");
  ASSERT_TRUE(roster.AddBot("Bob"));
  // A line end goes in before the new record. Without it Bob's name would join the 7 that ends
  // Al's line, and both records would be spoiled.
  EXPECT_EQ(rosterBytes(), "[BOTS]\nAl male/grunt 3 2 4 1 7\n" + kNewBobLine + "\n");
  EXPECT_EQ(roster.ListBots().names, (std::vector<std::string>{"Al", "Bob"}));
}

TEST_F(RosterTest, AddCreatesAMissingRosterWithItsHeader) {
  // Written just to create the yir folder: AddBot can make the roster file but needs its folder to
  // exist.
  dir.write("q2/yir/readme.txt", "");
  ASSERT_TRUE(roster.AddBot("Bob"));
  // A new file has no line end to copy, so the expected text goes through withNewFileLineEnds.
  EXPECT_EQ(rosterBytes(), withNewFileLineEnds("[BOTS]\n" + kNewBobLine + "\n"));
  EXPECT_EQ(roster.ListBots().names, std::vector<std::string>{"Bob"});
}

TEST_F(RosterTest, TheHeaderAndTheTextBeforeItAreNeverABotsLine) {
  // A note that begins with a bot's name, and a bot named like the header.
  const std::string before = "Al keeps this roster\n[BOTS]  \n";
  writeRoster(before + bot("Al", "male/grunt") + bot("[bots]", "male/grunt"));
  // Only the first [BOTS] line is the header. The later line with that first word is an ordinary
  // record, which save and delete find by name while the header, trailing blanks included, stays.
  ASSERT_TRUE(roster.SaveBot({"[bots]", "male", "grunt", 1, 1, 1, 1, 1}));
  EXPECT_EQ(rosterBytes(),
            before + bot("Al", "male/grunt") + "[bots]                         male/grunt  1  1  1  1  1\n");
  ASSERT_TRUE(roster.DeleteBot("[BOTS]"));
  EXPECT_EQ(rosterBytes(), before + bot("Al", "male/grunt"));
  EXPECT_EQ(roster.ListBots().names, std::vector<std::string>{"Al"});
  // Both this save and the delete after it must pass over the note that begins with "Al" and take
  // the record below the header.
  ASSERT_TRUE(roster.SaveBot({"Al", "male", "grunt", 1, 1, 1, 1, 1}));
  EXPECT_EQ(rosterBytes(), before + "Al                             male/grunt  1  1  1  1  1\n");
  ASSERT_TRUE(roster.DeleteBot("al"));
  EXPECT_EQ(rosterBytes(), before);
}

TEST_F(RosterTest, InputTheReaderWouldSplitIsRefusedBeforeWriting) {
  const std::string original = "[BOTS]\n" + bot("Bob", "male/grunt");
  writeRoster(original);
  // Each copy of kBob gets one bad field, so that the message can come from one check alone.
  BotRecord withSpace = kBob, tooLong = kBob, spacedModel = kBob, spacedSkin = kBob, longModelSkin = kBob,
            bigValue = kBob, smallValue = kBob, slashedModel = kBob, quotedModel = kBob, semicolonSkin = kBob,
            backslashSkin = kBob;
  withSpace.name = "Bob Two";
  tooLong.name = "Seventeen_chars_x";
  spacedModel.model = "ma le";
  spacedSkin.skin = "gr\tunt";
  slashedModel.model = "ma/le";                 // would read back as model "ma", skin "le/grunt"
  longModelSkin.skin = "abcdefghijklmnopqrst";  // "male/" and 20: 25 characters
  // Bytes the game refuses in a player's settings, where model and skin go.
  quotedModel.model = "ma\"le";
  semicolonSkin.skin = "gr;unt";
  backslashSkin.skin = "gr\\unt";
  // A value has three columns in the line. 100 and -10 fill all three, which leaves no blank
  // before them, and the reader would join them to the value in front.
  bigValue.cunning = 100;
  smallValue.agility = -10;
  // Whitespace, a slash in the model and excess length share kBadModelSkin, while a quote, a
  // semicolon or a backslash has its own message, kModelSkinSeparator.
  const struct {
    BotRecord record;
    std::string_view message;
  } cases[] = {{withSpace, msg::kBadName},
               {tooLong, msg::kBadName},
               {spacedModel, msg::kBadModelSkin},
               {spacedSkin, msg::kBadModelSkin},
               {longModelSkin, msg::kBadModelSkin},
               {bigValue, msg::kBadSkillValue},
               {smallValue, msg::kBadSkillValue},
               {slashedModel, msg::kBadModelSkin},
               {quotedModel, msg::kModelSkinSeparator},
               {semicolonSkin, msg::kModelSkinSeparator},
               {backslashSkin, msg::kModelSkinSeparator}};
  for (const auto& c : cases) {
    const yirl::RosterStatus status = roster.SaveBot(c.record);
    EXPECT_EQ(status.message, c.message) << c.record.name << " " << c.record.model << "/" << c.record.skin;
    EXPECT_EQ(status.kind, yirl::RosterMessageKind::Refusal);
  }
  EXPECT_EQ(roster.AddBot(quotedModel).message, msg::kModelSkinSeparator);
  for (const char* name : {"Bob Two", "Tab\tbed", "Line\nbreak", "Seventeen_chars_x"})
    EXPECT_EQ(roster.AddBot(name).message, msg::kBadName) << name;
  // Compared once after all the refusals: a single byte written by one of them would show here.
  EXPECT_EQ(rosterBytes(), original);
}

TEST_F(RosterTest, TheLongestNameAndModelSkinReadBackWhole) {
  writeRoster("[BOTS]\nSixteen_chars_16 male/grunt 1 1 1 1 1\n");
  // Each field is at its limit: 16 bytes of name, 24 of model and skin (6 + 1 + 17), and a value
  // of two digits. The columns still have to keep a blank between them, or the line would not read
  // back.
  const BotRecord longest{"Sixteen_chars_16", "cyborg", "abcdefghijklmnopq", 5, 4, 3, 2, 10};
  ASSERT_TRUE(roster.SaveBot(longest));
  EXPECT_EQ(rosterBytes(), "[BOTS]\nSixteen_chars_16  cyborg/abcdefghijklmnopq  5  4  3  2 10\n");
  EXPECT_EQ(roster.LoadBot("sixteen_chars_16").record, longest);
  ASSERT_TRUE(roster.AddBot("Another_sixteen_"));
  EXPECT_EQ(roster.ListBots().names, (std::vector<std::string>{"Sixteen_chars_16", "Another_sixteen_"}));
}

// The limit counts bytes, not characters. Five kanji take 15 bytes and pass, while six take 18 and
// are refused, though they are only six characters. "Zo", the accented letter and 12 more make 2 +
// 2 + 12 = 16, and one more letter is too many.
TEST_F(RosterTest, NamesAreLimitedTo16BytesAsTheRefusalSays) {
  writeRoster("[BOTS]\n");
  const std::string kanji = "\xE5\x90\x8D";  // three bytes
  const std::string eAcute = "\xC3\xA9";     // two bytes
  const struct {
    std::string name;
    bool accepted;
  } cases[] = {{std::string(16, 'a'), true},
               {std::string(17, 'a'), false},
               {kanji + kanji + kanji + kanji + kanji, true},
               {kanji + kanji + kanji + kanji + kanji + kanji, false},
               {"Zo" + eAcute + std::string(12, 'x'), true},
               {"Zo" + eAcute + std::string(13, 'x'), false}};
  std::vector<std::string> added;
  for (const auto& c : cases) {
    const yirl::RosterStatus status = roster.AddBot(c.name);
    EXPECT_EQ(status.ok(), c.accepted) << c.name;
    if (c.accepted)
      added.push_back(c.name);
    else
      EXPECT_EQ(status.message, msg::kBadName) << c.name;
  }
  // Adds go to the end of the file, so the list comes back in the order of the accepted names.
  EXPECT_EQ(roster.ListBots().names, added) << "every accepted name reads back whole";
  // Ties the wording to the limit: a change of the limit has to change the message too.
  EXPECT_NE(msg::kBadName.find("16 bytes"), std::string_view::npos) << "the refusal says what it counts";
  EXPECT_NE(msg::kBadModelSkin.find("24 bytes"), std::string_view::npos);
}
