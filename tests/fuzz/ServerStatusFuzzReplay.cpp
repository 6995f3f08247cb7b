// Runs the server status fuzz target as a plain test: the recorded replies,
// every shortening of them, every byte of them changed to each separator,
// and seeded random bytes behind the reply header.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "support/StatusReplies.h"

void fuzzOne(const uint8_t* data, size_t size);

namespace {

void feed(const std::string& bytes) { fuzzOne(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()); }

}  // namespace

TEST(ServerStatusFuzz, RecordedRepliesTheirShorteningsAndChangedBytes) {
  for (const std::string& reply : {replies::kThreePlayers, replies::kNoPlayers}) {
    for (std::size_t length = 0; length <= reply.size(); ++length) feed(reply.substr(0, length));
    for (std::size_t at = 0; at < reply.size(); ++at) {
      for (const char separator : {'\0', '\xFF', '\n', '\\', '"', ' ', '-', '9'}) {
        std::string changed = reply;
        changed[at] = separator;
        feed(changed);
      }
    }
  }
}

TEST(ServerStatusFuzz, RandomBytesBehindTheHeader) {
  std::mt19937 random(13);
  // The separators, a quote, digits, letters, a NUL and bytes outside ASCII.
  const std::string alphabet{'\\', '\n', '"', ' ', '-', '0', '9', 'a', 'z', 'A', 'Z', '\xFF', '\x80', '\x01', '\0'};
  for (int round = 0; round < 20000; ++round) {
    std::string bytes = "\xFF\xFF\xFF\xFFprint\n";
    const int length = static_cast<int>(random() % 64);
    for (int i = 0; i < length; ++i) bytes += alphabet[random() % alphabet.size()];
    feed(bytes);
  }
  SUCCEED() << "every input kept the invariant";
}
