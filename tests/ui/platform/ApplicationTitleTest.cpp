/*
 * Ties the application title to the test program's file name.
 */
#include <gtest/gtest.h>

#include "ui/platform/PlatformServices.h"

TEST(ApplicationTitle, IsTheBaseNameOfTheExecutable) { EXPECT_EQ(applicationTitle(), "yirl_ui_tests"); }
