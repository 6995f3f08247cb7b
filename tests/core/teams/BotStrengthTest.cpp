/*
 * Checks how a bot's skills become one strength, how a list of strengths yields a median, and how
 * a roster looks strengths up by name. The parts build on each other: the lookup falls back on the
 * median, which is taken over the summed strengths.
 */
#include "teams/BotStrength.h"

#include <gtest/gtest.h>

using yirl::BotRecord;

TEST(BotStrength, IsTheSumOfTheFourSkillsAsTheyCount) {
  struct Case {
    BotRecord bot;
    int strength;
    const char* description;
  };
  const Case cases[] = {
      {{"Bob", "male", "grunt", 3, 2, 4, 1, 7}, 10, "Aggression 3, Agility 2, Accuracy 4, Cunning 1: strength 10"},
      {{"Min", "", "", 1, 1, 1, 1, 10}, 4, "Aggression 1, Agility 1, Accuracy 1, Cunning 1: strength 4"},
      {{"Max", "", "", 5, 5, 5, 5, 1}, 20, "Aggression 5, Agility 5, Accuracy 5, Cunning 5: strength 20"},
      // A hand-edited roster: values count at the nearer end, as the bot
      // setup dialog shows them; the weapon preference never counts.
      {{"Odd", "", "", 5, 9, 0, -3, 99}, 12, "Aggression 5, Agility 5, Accuracy 1, Cunning 1: strength 12"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(yirl::botStrength(c.bot), c.strength) << c.bot.name;
    EXPECT_EQ(yirl::strengthDescription(c.bot), c.description);
  }
}

TEST(BotStrength, MedianIsTheLowerMiddle) {
  EXPECT_EQ(yirl::medianStrength({}), yirl::kMiddleStrength);
  EXPECT_EQ(yirl::medianStrength({15}), 15);
  EXPECT_EQ(yirl::medianStrength({20, 4, 9}), 9);
  // Sorted, these are 4, 9, 12 and 20: an even count takes the lower of the two middle values, not
  // an average.
  EXPECT_EQ(yirl::medianStrength({20, 4, 9, 12}), 9);
}

TEST(BotStrength, RosterStrengthsFindNamesIgnoringCaseAndTheFirstRecord) {
  const yirl::RosterStrengths strengths({{"Bob", "", "", 5, 5, 5, 5, 1},
                                         {"alice", "", "", 1, 1, 1, 1, 1},
                                         {"BOB", "", "", 1, 1, 1, 2, 1},
                                         {"Carl", "", "", 2, 2, 2, 2, 1}});
  EXPECT_EQ(strengths.of("bob"), 20);
  EXPECT_EQ(strengths.of("ALICE"), 4);
  // The second Bob is hidden from lookups by name, yet its 5 counts here: without it 4, 8 and 20
  // would give 8.
  EXPECT_EQ(strengths.median(), 5);  // of 4, 5, 8, 20
  EXPECT_EQ(strengths.of("Ghost"), 5) << "a name the roster does not list counts as the median";
}
