/*
 * Checks the " +set" fragment composed from the bot options, the wording of the question about the
 * bot limit, and the confirmation that joins the two. The confirmation compares a player count
 * with the limit, asks when the count is higher, raises the limit on yes, and stores the fields
 * and the fragment in the profile. The tests start from the defaults of a new profile in a
 * temporary folder and change single fields. A callback stands in for the dialog: it records the
 * questions and gives a preset answer.
 */
#include "bots/BotFlags.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/TempDir.h"

using yirl::BotOptionsFields;

namespace {

BotOptionsFields fieldsOf(const yirl::Profile& profile) { return yirl::loadBotOptionsFields(profile); }

}  // namespace

TEST(BotFlags, eachPieceFollowsItsField) {
  TempDir dir;
  const yirl::Profile profile(dir.file("yirl.ini"));
  const BotOptionsFields defaults = fieldsOf(profile);
  const std::string base =
      " +set deathmatch 1 +set cheats 0 +set view_weapons 0 +set dmtech 0 +set dmgrapple 0 +set dmid 0"
      " +set max_bots 12 +set maxclients 4";
  EXPECT_EQ(yirl::composeBotFlags(defaults, 1), base);

  // One change to the defaults and its effect on `base`: the text `from` becomes `to`. An empty
  // `from` expects the fragment unchanged, as for modes 5 and 10.
  struct Row {
    void (*change)(BotOptionsFields&);
    int mode;
    const char* from;
    const char* to;
  } rows[] = {
      {[](BotOptionsFields&) {}, 2, " +set deathmatch 1", " +set ctf 1 +set deathmatch 1"},
      {[](BotOptionsFields&) {}, 5, "", ""},
      {[](BotOptionsFields&) {}, 10, "", ""},
      {[](BotOptionsFields& f) { f.Cheats = 1; }, 1, "cheats 0", "cheats 1"},
      {[](BotOptionsFields& f) { f.Vwep = 1; }, 1, "view_weapons 0", "view_weapons 1"},
      {[](BotOptionsFields& f) { f.Tech = 1; }, 1, "dmtech 0", "dmtech 1"},
      {[](BotOptionsFields& f) { f.DMGrapple = 1; }, 1, "dmgrapple 0", "dmgrapple 1"},
      {[](BotOptionsFields& f) { f.DMid = 1; }, 1, "dmid 0", "dmid 1"},
      {[](BotOptionsFields& f) { f.DMid = 2; }, 1, "", ""},  // only exactly 1 is checked
      {[](BotOptionsFields& f) { f.MaxBots = 30; }, 1, "max_bots 12", "max_bots 64"},
      {[](BotOptionsFields& f) { f.MaxClients = 31; }, 1, "maxclients 4", "maxclients 128"},
      {[](BotOptionsFields& f) { f.MaxBots = -1; }, 1, " +set max_bots 12", ""},
      {[](BotOptionsFields& f) { f.MaxClients = -1; }, 1, " +set maxclients 4", ""},
  };
  for (const Row& row : rows) {
    // A fresh copy for each row, so that no change carries over to the next.
    BotOptionsFields f = defaults;
    row.change(f);
    std::string expected = base;
    // `from` must occur in `base`: find would otherwise return npos, and replace throws on it.
    if (*row.from) expected.replace(expected.find(row.from), std::strlen(row.from), row.to);
    EXPECT_EQ(yirl::composeBotFlags(f, row.mode), expected) << row.to << " mode " << row.mode;
  }
}

// The count is the first argument and the limit the second. The whole text is compared, line
// breaks included.
TEST(BotFlags, theLimitQuestionShowsTheCountAndTheLimit) {
  EXPECT_EQ(yirl::botLimitQuestion(9, 8),
            "YIRL calculates that current settings will load 9 players\nin your next game.\n"
            "The max_bots setting on the Bot Options page is set to only 8,\nwhich means that not all of the bots "
            "chosen will be able to join\nthe game.\nShould YIRL fix this automatically by increasing max_bots?");
}

// Records in `questions` what was asked, across all confirm calls of a test, and replies with
// `answer`, which is yes unless a test changes it. The callback reads `answer` when it is asked,
// so it may be changed between two calls.
class ConfirmBotOptions : public ::testing::Test {
 protected:
  // Declared before `profile`, whose path comes from it: members are initialized in the order of
  // their declaration.
  TempDir dir;
  yirl::Profile profile{dir.file("yirl.ini")};
  std::vector<std::string> questions;
  bool answer = true;

  yirl::BotOptionsConfirmation confirm(BotOptionsFields& f, int count) {
    return yirl::confirmBotOptions(profile, f, count, [&](const std::string& q) {
      questions.push_back(q);
      return answer;
    });
  }
};

// A new profile has a limit of 12, so a count of 2 raises no question. The fields and the fragment
// are stored all the same.
TEST_F(ConfirmBotOptions, firstRunWithTwoDeathmatchBotsAsksNothing) {
  BotOptionsFields f = fieldsOf(profile);
  const auto result = confirm(f, 2);
  EXPECT_TRUE(questions.empty());
  EXPECT_TRUE(result.stored);
  const std::string expected =
      " +set deathmatch 1 +set cheats 0 +set view_weapons 0 +set dmtech 0 +set dmgrapple 0 +set dmid 0"
      " +set max_bots 12 +set maxclients 4";
  EXPECT_EQ(result.botFlags, expected);
  EXPECT_EQ(profile.GetProfileString("Bot Options", "BOTFlags", ""), expected);
  EXPECT_EQ(fieldsOf(profile), f);  // every field stored, BotFreeClients 14 included
  EXPECT_EQ(profile.GetProfileInt("Bot Options", "BotFreeClients", 0), 14);
  // A count equal to the limit asks nothing either.
  confirm(f, 12);
  EXPECT_TRUE(questions.empty());
}

TEST_F(ConfirmBotOptions, ctfExampleYesRaisesTheLimitNoKeepsIt) {
  // The mode is not an argument of the confirmation; this entry is what brings "ctf 1" into the
  // fragment.
  profile.WriteProfileInt("Players", "Mode", 2);
  BotOptionsFields f = fieldsOf(profile);
  f.Vwep = 1;
  f.MaxBots = 8;
  // A position in the list, not a number of clients: entry 29 stands for 32, as the fragment below
  // shows.
  f.MaxClients = 29;
  const auto yes = confirm(f, 9);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], yirl::botLimitQuestion(9, 8));
  EXPECT_EQ(yes.botFlags,
            " +set ctf 1 +set deathmatch 1 +set cheats 0 +set view_weapons 1 +set dmtech 0 +set dmgrapple 0"
            " +set dmid 0 +set max_bots 9 +set maxclients 32");
  EXPECT_EQ(profile.GetProfileInt("Bot Options", "MaxBots", 0), 9);

  answer = false;
  // Set again because confirm takes the fields by reference and the first answer was to raise the
  // limit.
  f.MaxBots = 8;
  const auto no = confirm(f, 9);
  EXPECT_NE(no.botFlags.find(" +set max_bots 8 +set maxclients 32"), std::string::npos);
  EXPECT_EQ(profile.GetProfileInt("Bot Options", "MaxBots", 0), 8);
}

// The profile keeps a list position, not the limit. Up to 28 the two are equal; entries 29, 30 and
// 31 stand for 32, 64 and 128. A count is stored as the first entry that holds it: 33 gives 30,
// which means 64. Above 128 the last entry is all there is.
TEST_F(ConfirmBotOptions, aRaisedLimitIsStoredAsAnEntryThatHoldsIt) {
  const struct {
    int count;
    int storedPosition;
  } cases[] = {{15, 15}, {28, 28}, {29, 29}, {31, 29}, {32, 29}, {33, 30}, {64, 30}, {65, 31}, {128, 31}, {129, 31}};
  for (const auto& c : cases) {
    BotOptionsFields f = fieldsOf(profile);
    // Puts the limit back below every count in the table, so each round asks and is answered with
    // yes.
    f.MaxBots = 12;
    const auto result = confirm(f, c.count);
    EXPECT_EQ(profile.GetProfileInt("Bot Options", "MaxBots", 0), c.storedPosition) << c.count;
    // This run's fragment carries the count itself.
    EXPECT_NE(result.botFlags.find(" +set max_bots " + std::to_string(c.count) + " "), std::string::npos) << c.count;
    // The next confirmation finds a limit that holds the count and asks
    // nothing; above the longest limit, 128, it asks again.
    questions.clear();
    // Read from the profile again, so that the limit compared is the stored entry's: 64 for a
    // count of 33, not 33 itself.
    BotOptionsFields next = fieldsOf(profile);
    confirm(next, c.count);
    if (c.count > 128) {
      EXPECT_EQ(questions, std::vector<std::string>{yirl::botLimitQuestion(c.count, 128)}) << c.count;
    } else {
      EXPECT_TRUE(questions.empty()) << c.count;
    }
  }
}

// Without a selection the limit is taken as -1, so even a count of 0 is above it and is asked
// about. After a no the fragment has no max_bots piece.
TEST_F(ConfirmBotOptions, noSelectedLimitCountsAsMinusOne) {
  BotOptionsFields f = fieldsOf(profile);
  f.MaxBots = -1;
  answer = false;
  const auto result = confirm(f, 0);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], yirl::botLimitQuestion(0, -1));
  EXPECT_EQ(result.botFlags.find("max_bots"), std::string::npos);
  // The default of 0 differs from the expected value, so the -1 must really be stored.
  EXPECT_EQ(profile.GetProfileInt("Bot Options", "MaxBots", 0), -1);
}
