// Any bytes as a server's answer to the LAN browse query. Invariant: an
// answer that reads has the header and one line, its map is one word, its
// counts fit "%2i", and printing what was read the way a server prints it
// reads back as the same answer.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "net/InfoReply.h"
#include "support/FuzzCheck.h"

void fuzzOne(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<yirl::InfoReply> info = yirl::parseInfoReply(bytes);
  if (!info) return;
  FUZZ_CHECK(bytes.starts_with("\xFF\xFF\xFF\xFFinfo\n") && bytes.ends_with('\n'));
  FUZZ_CHECK(info->hostName.find('\n') == std::string::npos);
  FUZZ_CHECK(!info->map.empty() && info->map.find_first_of(" \n") == std::string::npos);
  FUZZ_CHECK(info->players >= 0 && info->players <= 999 && info->maxPlayers >= 0 && info->maxPlayers <= 999);

  // The server's own printf, with the host name's bytes as they are.
  std::string host = info->hostName;
  if (host.size() < 16) host.insert(0, 16 - host.size(), ' ');
  std::string map = info->map;
  if (map.size() < 8) map.insert(0, 8 - map.size(), ' ');
  char counts[16];
  std::snprintf(counts, sizeof counts, "%2i/%2i\n", info->players, info->maxPlayers);
  const std::string printed = "\xFF\xFF\xFF\xFFinfo\n" + host + " " + map + " " + counts;
  FUZZ_CHECK(yirl::parseInfoReply(printed) == info);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}
