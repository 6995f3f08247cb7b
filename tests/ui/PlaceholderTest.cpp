/*
 * Keeps the UI test binary buildable with one test that always succeeds.
 */
#include <gtest/gtest.h>
TEST(Ui, placeholder) { SUCCEED(); }
