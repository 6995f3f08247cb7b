// Runs the bot fragment fuzz target as a plain test.
#include <gtest/gtest.h>

#include "fuzz/RandomReplay.h"

void fuzzOne(const uint8_t* data, size_t size);

TEST(BotFlagsFuzz, EmptyAndSeededRandomInputs) {
  fuzzOne(nullptr, 0);
  replayRandomInputs(fuzzOne, 23, 20000, 40);
  SUCCEED() << "every input kept the invariant";
}
