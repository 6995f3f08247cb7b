// Replays a fuzz target as a plain test: seeded random inputs of every
// length up to `maxLength`, the same ones on every run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

inline void replayRandomInputs(void (*fuzzOne)(const uint8_t*, size_t), unsigned seed, int rounds, size_t maxLength) {
  std::mt19937 random(seed);
  std::vector<uint8_t> bytes;
  for (int round = 0; round < rounds; ++round) {
    bytes.resize(random() % (maxLength + 1));
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    fuzzOne(bytes.data(), bytes.size());
  }
}
