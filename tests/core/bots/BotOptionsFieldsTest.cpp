/*
 * Checks that the bot options fields get their defaults from an empty profile and survive a store
 * and load, and that positions in the limit list map to the right numbers.
 */
#include <gtest/gtest.h>

#include "bots/BotOptionsFields.h"
#include "support/TempDir.h"

using yirl::BotOptionsFields;

TEST(BotOptionsFields, aFirstRunTakesEveryDefault) {
  TempDir dir;
  yirl::Profile profile(dir.file("yirl.ini"));
  const BotOptionsFields f = yirl::loadBotOptionsFields(profile);
  EXPECT_EQ(f.AllowBotChat, 1);
  EXPECT_EQ(f.ShowBotConnectInfo, 1);
  EXPECT_EQ(f.BotFreeClients, 14);
  EXPECT_EQ(f.MaxClients, 4);
  EXPECT_EQ(f.MaxBots, 12);
  EXPECT_EQ(f.BotNum, 0);
  EXPECT_EQ(f.HandicapEnable, 0);
  EXPECT_EQ(f.Spiderman, 1);
  EXPECT_EQ(f.GloatGlow, 1);
  EXPECT_EQ(f.AIM, 0);
}

TEST(BotOptionsFields, storedFieldsReadBackUnderTheirOwnKeys) {
  TempDir dir;
  yirl::Profile profile(dir.file("yirl.ini"));
  BotOptionsFields f;
  // Counting up gives each field its own value, so two fields sharing a key would not read back
  // equal.
  int value = 100;
  for (const auto& k : yirl::botOptionsFieldKeys()) f.*k.field = value++;
  ASSERT_TRUE(yirl::storeBotOptionsFields(profile, f));
  EXPECT_EQ(yirl::loadBotOptionsFields(profile), f);
  // A wrong key used for both storing and loading would pass the round trip, so one key of each
  // section is read directly.
  EXPECT_EQ(profile.GetProfileInt("Internet Bot Options", "PingProp", -1), f.PingProp);
  EXPECT_EQ(profile.GetProfileInt("Bot Options", "map_change", -1), f.map_change);
}

TEST(BotOptionsFields, limitListPositionsStandForTheNumbersShown) {
  // Positions up to 28 equal their number, then 29, 30 and 31 jump to 32, 64 and 128. Outside the
  // list, at -1 or 32, the answer is -1.
  const std::pair<int, int> cases[] = {{-1, -1}, {0, 0}, {28, 28}, {29, 32}, {30, 64}, {31, 128}, {32, -1}};
  for (auto [position, number] : cases) EXPECT_EQ(yirl::limitAtPosition(position), number) << position;
  EXPECT_EQ(yirl::limitListEntry(31), "128");
}
