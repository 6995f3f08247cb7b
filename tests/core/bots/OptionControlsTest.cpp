/*
 * Checks how stored numbers become what the option controls show. spinPosition is tested directly,
 * the slider labels position by position, and loadRestoredPositions on an empty profile and then
 * on one holding values outside the ranges.
 */
#include <gtest/gtest.h>

#include "bots/OptionControls.h"
#include "support/TempDir.h"

// The low 16 bits are read as a signed number, then moved into the range. So 70000 becomes 4464
// and ends at 300, while 65535 becomes -1 and ends at 0. Limiting first would turn 65536 + 7 into
// 300 instead of 7.
TEST(OptionControls, spinsTakeTheLow16BitsThenTheNearerEnd) {
  const std::pair<int, int> cases[] = {{0, 0},     {300, 300},      {301, 300},
                                       {-5, 0},    {65536 + 7, 7},  {70000, 300},
                                       {65535, 0}, {2147483647, 0}, {-65536 + 250, 250}};
  for (auto [stored, position] : cases)
    EXPECT_EQ(yirl::spinPosition(stored, yirl::kFragLimitRange), position) << stored;
  EXPECT_EQ(yirl::spinPosition(241, yirl::kTimeLimitRange), 240);
}

TEST(OptionControls, sliderLabelsForEveryPosition) {
  // Each handicap step is worth 20 percent, so position 4 reads 80%. Grapple labels begin at
  // position 1, the low end of that slider.
  const std::pair<std::string, std::string> cases[] = {{yirl::handicapLabel(0), "Bots: 0% Handicap"},
                                                       {yirl::handicapLabel(4), "Bots: 80% Handicap"},
                                                       {yirl::fireVelocityLabel(1), "Fire Velocity: 1x"},
                                                       {yirl::weaponReloadLabel(3), "Weapon Reload: 3x"},
                                                       {yirl::homingLabel(0), "Homing In Assist: No Help"},
                                                       {yirl::homingLabel(1), "Homing In Assist: Probable Hit"},
                                                       {yirl::homingLabel(2), "Homing In Assist: Eyes Closed"},
                                                       {yirl::grappleLabel(1), "Grapple: Normal"},
                                                       {yirl::grappleLabel(2), "Grapple: Double"},
                                                       {yirl::grappleLabel(3), "Grapple: Triple"},
                                                       {yirl::grappleLabel(4), "Grapple: Quad"}};
  for (const auto& [label, expected] : cases) EXPECT_EQ(label, expected);
}

TEST(OptionControls, storedPositionsComeBackWithinTheirRanges) {
  TempDir dir;
  yirl::Profile profile(dir.file("yirl.ini"));
  // The profile has no keys yet, so these are the fallbacks after they were fitted to their
  // ranges.
  const yirl::RestoredPositions defaults = yirl::loadRestoredPositions(profile);
  EXPECT_EQ(defaults.GrappleSpeed, 1) << "a missing GrappleSpeed reads 0, below the range";
  EXPECT_EQ(defaults.WeaponTravelSpeed, 1);
  EXPECT_EQ(defaults.Handicap, 0);
  EXPECT_EQ(defaults.BotVelocity, 0);

  // Each value lies outside its range on purpose: 9 is above the handicap's top of 4, and -4 is
  // below zero.
  profile.WriteProfileInt("Internet Bot Options", "Handicap", 9);
  profile.WriteProfileInt("Internet Bot Options", "Homing", -4);
  profile.WriteProfileInt("Bot Options", "TimeLimit", 65536 + 90);
  profile.WriteProfileInt("Bot Options", "BotVelocity", 7);
  const yirl::RestoredPositions stored = yirl::loadRestoredPositions(profile);
  EXPECT_EQ(stored.Handicap, 4);
  EXPECT_EQ(stored.Homing, 0);
  // The time limit follows the spin rule: 65536 + 90 keeps only its low 16 bits, 90.
  EXPECT_EQ(stored.TimeLimit, 90);
  EXPECT_EQ(stored.BotVelocity, 7) << "a list position is kept; the list then selects nothing";
}
