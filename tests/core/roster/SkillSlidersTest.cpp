/*
 * Checks that weapon preferences 1 to 10 map to their names and that numbers just outside that
 * range give an empty text, then that the camper flag reads as No or Yes.
 */
#include "roster/SkillSliders.h"

#include <gtest/gtest.h>

using namespace yirl;

TEST(SkillSliders, eachWeaponPreferenceHasItsNameAndOtherValuesNone) {
  const struct {
    int value;
    std::string name;
  } cases[] = {{1, "Blaster"},
               {2, "Shotgun"},
               {3, "Super Shotgun"},
               {4, "Machine Gun"},
               {5, "Chain Gun"},
               {6, "Grenade Launcher"},
               {7, "Rocket Launcher"},
               {8, "Hyper Blaster"},
               {9, "Rail Gun"},
               {10, "BFG"},
               {0, ""},
               {11, ""},
               {-1, ""}};
  // The value is streamed so that a failing row can be told from the others.
  for (const auto& c : cases) EXPECT_EQ(weaponName(c.value), c.name) << c.value;
}

TEST(SkillSliders, camperReadsNoOrYes) {
  EXPECT_EQ(camperText(0), "No");
  EXPECT_EQ(camperText(1), "Yes");
}
