/*
 * Pins the title that applicationTitle() returns to the exact text YIRL.
 */
#include <gtest/gtest.h>

#include "ui/platform/PlatformServices.h"

TEST(ApplicationTitle, IsTheProgramsNameAsPlayersKnowIt) { EXPECT_EQ(applicationTitle(), "YIRL"); }
