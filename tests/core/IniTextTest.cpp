/*
 * Checks one lookup for which findValue must give a false result.
 */
#include <gtest/gtest.h>

#include "settings/IniText.h"

TEST(IniText, placeholder) { EXPECT_FALSE(yirl::ini::findValue("", "a", "b")); }
