// Any clipboard text pasted into an address part. Invariant: text that reads
// is, without the blanks around it, exactly the four parts joined by dots and
// the port after a colon, each part one to three digits, the port one to five.
#include <cstdint>
#include <string>
#include <string_view>

#include "net/PastedAddress.h"
#include "support/FuzzCheck.h"

namespace {

bool digits(const std::string& text, std::size_t most) {
  return !text.empty() && text.size() <= most && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

void fuzzOne(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<yirl::PastedAddress> pasted = yirl::readPastedAddress(text);
  if (!pasted) return;
  std::string joined;
  for (const std::string& part : pasted->parts) {
    FUZZ_CHECK(digits(part, 3));
    joined += (joined.empty() ? "" : ".") + part;
  }
  if (pasted->port) {
    FUZZ_CHECK(digits(*pasted->port, 5));
    joined += ":" + *pasted->port;
  }
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  FUZZ_CHECK(first != std::string_view::npos && text.substr(first, last - first + 1) == joined);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}
