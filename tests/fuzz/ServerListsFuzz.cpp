// Any bytes as a master's reply or an HTTP list (the first byte picks the
// form). Invariant: every server read is a real address and port, listed
// once, no more than the limit, and it stands in the input: its record at a
// record's place after the header, or its address in the text.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "net/ServerLists.h"
#include "support/FuzzCheck.h"

namespace {

constexpr std::size_t kLimit = 64;

std::string record(const yirl::ServerAddress& address) {
  std::string bytes;
  for (const int part : address.parts) bytes += static_cast<char>(part);
  bytes += static_cast<char>(address.port >> 8);
  bytes += static_cast<char>(address.port & 0xFF);
  return bytes;
}

void checkList(const yirl::ServerList& list) {
  FUZZ_CHECK(list.servers.size() <= kLimit);
  std::set<std::string> seen;
  for (const yirl::ServerAddress& server : list.servers) {
    FUZZ_CHECK(server.port >= 1 && server.port <= 65535);
    for (const int part : server.parts) FUZZ_CHECK(part >= 0 && part <= 255);
    FUZZ_CHECK(server.parts != (std::array<int, 4>{}));
    FUZZ_CHECK(seen.insert(record(server)).second);
  }
}

bool atARecordsPlace(std::string_view records, const yirl::ServerAddress& server) {
  const std::string bytes = record(server);
  for (std::size_t at = 0; at + 6 <= records.size(); at += 6)
    if (records.substr(at, 6) == bytes) return true;
  return false;
}

}  // namespace

void fuzzOne(const uint8_t* data, size_t size) {
  if (size == 0) return;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0: {
      const auto list = yirl::parseMasterReply(bytes, kLimit);
      FUZZ_CHECK(list.has_value() ==
                 (bytes.starts_with("\xFF\xFF\xFF\xFFservers ") || bytes.starts_with("\xFF\xFF\xFF\xFFservers\n")));
      if (!list) return;
      checkList(*list);
      for (const yirl::ServerAddress& server : list->servers) FUZZ_CHECK(atARecordsPlace(bytes.substr(12), server));
      FUZZ_CHECK(list->servers.size() + list->leftOut == (bytes.size() - 12) / 6);
      return;
    }
    case 1: {
      const yirl::ServerList list = yirl::parseHttpServerList(bytes, yirl::HttpListForm::Binary, kLimit);
      checkList(list);
      for (const yirl::ServerAddress& server : list.servers)
        FUZZ_CHECK(atARecordsPlace(bytes, server) ||
                   atARecordsPlace(bytes.substr(std::min<size_t>(12, bytes.size())), server));
      return;
    }
    default: {
      const yirl::ServerList list = yirl::parseHttpServerList(bytes, yirl::HttpListForm::Text, kLimit);
      checkList(list);
      for (const yirl::ServerAddress& server : list.servers)
        FUZZ_CHECK(bytes.find(server.host()) != std::string_view::npos);
      return;
    }
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}
