// Runs the loader.cfg fuzz target as a plain test.
#include <gtest/gtest.h>

#include "fuzz/RandomReplay.h"

void fuzzOne(const uint8_t* data, size_t size);

TEST(LoaderCfgFuzz, EmptyAndSeededRandomInputs) {
  fuzzOne(nullptr, 0);
  replayRandomInputs(fuzzOne, 17, 20000, 400);
  SUCCEED() << "every input kept the invariant";
}
