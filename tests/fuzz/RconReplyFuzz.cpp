// Any bytes as a datagram from a server's remote console. Invariant: a
// reply that reads came as a "print" datagram, is printable ASCII in lines
// that each end in a line break, and is bounded whatever the datagram's
// size; a plain text sent as a reply reads back as that text.
#include <cstdint>
#include <string>
#include <string_view>

#include "net/Rcon.h"
#include "support/FuzzCheck.h"

void fuzzOne(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const std::optional<std::string> text = yirl::readRconReply(bytes)) {
    FUZZ_CHECK(bytes.starts_with("\xFF\xFF\xFF\xFFprint\n"));
    FUZZ_CHECK(text->size() <= yirl::kRconReplyLimit + 1);
    FUZZ_CHECK(text->empty() || text->back() == '\n');
    for (const char c : *text) FUZZ_CHECK(c == '\n' || (c >= 0x20 && c < 0x7F));
  }

  // The same bytes as what a server printed.
  std::string printed;
  for (const char c : bytes.substr(0, yirl::kRconReplyLimit))
    if (c == '\n' || (c >= 0x20 && c < 0x7F)) printed += c;
  const std::optional<std::string> read = yirl::readRconReply("\xFF\xFF\xFF\xFFprint\n" + printed);
  FUZZ_CHECK(read.has_value());
  FUZZ_CHECK(*read == (printed.empty() || printed.back() == '\n' ? printed : printed + "\n"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}
