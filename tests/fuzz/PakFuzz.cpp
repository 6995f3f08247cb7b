// Fuzz target for the pak directory reader and the map entity reader inside
// it. Invariant: every entry read lies wholly inside the file, has a name
// of 1 to 56 characters without a NUL, there are no more entries than
// 64-byte records fit in the file or in the most of a directory that is
// read, and a map's entity text lies inside its entry.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "maps/BspEntities.h"
#include "maps/PakDirectory.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

void fuzzOne(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const auto entries = yirl::readPakDirectory(file);
  if (!entries) return;
  check(entries->size() <= size / yirl::kPakEntrySize);
  check(entries->size() <= yirl::kMaxPakDirectoryBytes / yirl::kPakEntrySize);
  for (const yirl::PakEntry& entry : *entries) {
    check(entry.offset <= size && entry.length <= size - entry.offset);
    check(!entry.name.empty() && entry.name.size() <= 56 && entry.name.find('\0') == std::string::npos);
    const std::string_view bytes = file.substr(entry.offset, entry.length);
    if (const auto text = yirl::bspEntityText(bytes))
      check(text->data() >= bytes.data() && text->data() + text->size() <= bytes.data() + bytes.size());
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}
