/*
 * Tests the text of roster lines without touching a file: how one record is laid out in columns,
 * and how a finished line is joined to the end of an existing roster.
 */
#include <gtest/gtest.h>

#include <string>

#include "roster/RosterWriter.h"

using yirl::BotRecord;

TEST(RosterLine, WrittenLayout) {
  struct Case {
    BotRecord record;
    std::string line;
  };
  // The name is padded to 17 columns, then come a space and model/skin set right in 24. Each value
  // takes a space and two columns, so 10 and -9 fill theirs.
  const Case cases[] = {
      {{"Bob", "male", "grunt", 3, 2, 4, 1, 7}, "Bob                            male/grunt  3  2  4  1  7"},
      {yirl::newBotRecord("Bob"), "Bob                       female/kw_white  1  1  1  1  1"},
      // 16 characters: one space of padding and the separator before a full field 2.
      {{"Sixteen_chars_16", "cyborg", "abcdefghijklmnopq", 5, 5, 5, 5, 10},
       "Sixteen_chars_16  cyborg/abcdefghijklmnopq  5  5  5  5 10"},
      // An empty model still writes the "/".
      {{"Zed", "", "grunt", 1, 2, 3, 4, 5}, "Zed                                /grunt  1  2  3  4  5"},
      {{"Neg", "m", "s", -9, 0, 99, 1, 1}, "Neg                                   m/s -9  0 99  1  1"},
  };
  for (const Case& c : cases) EXPECT_EQ(yirl::writtenBotLine(c.record), c.line) << c.record.name;
}

// The line end follows the roster's own, and a last line without one is ended first, so "Al" never
// runs into "Bob".
TEST(RosterLine, AppendStartsALineOfItsOwnInTheRostersStyle) {
  EXPECT_EQ(yirl::appendBotLine("[BOTS]\nBob m/s 1 1 1 1 1", "Al"), "[BOTS]\nBob m/s 1 1 1 1 1\nAl\n");
  EXPECT_EQ(yirl::appendBotLine("[BOTS]\r\nBob m/s 1 1 1 1 1\r\n", "Al"), "[BOTS]\r\nBob m/s 1 1 1 1 1\r\nAl\r\n");
  EXPECT_EQ(yirl::appendBotLine("[BOTS]\r\nBob", "Al"), "[BOTS]\r\nBob\r\nAl\r\n");
}
