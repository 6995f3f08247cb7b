// Any bytes as a server's status reply. Reading them never crashes or
// hangs, and the invariant holds: a reply that reads is told as plain
// printable text with its player count, one that does not is told as
// unreadable, and a field read never holds the separator that ends it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/ServerAnswer.h"
#include "net/ServerStatus.h"

namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "server status invariant broken: %s\n", what);
  std::abort();
}

bool plainText(std::string_view text) {
  for (const char c : text)
    if (c != '\n' && (c < 0x20 || c > 0x7E)) return false;
  return true;
}

}  // namespace

void fuzzOne(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<yirl::ServerStatus> status = yirl::parseStatusReply(bytes);

  const yirl::ServerAddress address{{127, 0, 0, 1}, yirl::kQuake2DefaultPort};
  yirl::QueryReply reply;
  reply.outcome = yirl::QueryReply::Outcome::Answered;
  reply.bytes = bytes;
  const std::string text = yirl::describeServerAnswer(address, reply);
  require(plainText(text), "the answer is plain printable text");
  require(!status == (text == yirl::kUnreadableAnswer), "unreadable exactly when the reply does not read");
  if (!status) return;

  require(bytes.starts_with("\xFF\xFF\xFF\xFFprint\n"), "a reply that reads has the header");
  require(text.find("Players: " + std::to_string(status->players.size())) != std::string::npos,
          "the answer counts the players read");
  for (const auto& [key, value] : status->info)
    require(key.find_first_of("\\\n") == std::string::npos && value.find_first_of("\\\n") == std::string::npos,
            "no info field holds a backslash or a line end");
  for (const yirl::ServerPlayer& player : status->players)
    require(player.name.find('\n') == std::string::npos, "no player name holds a line end");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}
