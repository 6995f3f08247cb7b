// Any bytes as a setup file. Reading them never crashes or hangs, and the
// invariant holds: a file that reads as a setup has every setup section
// once, in order, with keys the profile can store, each name once; written
// out again and read back, it is the same setup; and a text without a
// setup section's header never reads as one.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>

#include "settings/IniText.h"
#include "setups/SetupSnapshot.h"

namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "setup file invariant broken: %s\n", what);
  std::abort();
}

}  // namespace

void fuzzOne(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<yirl::SetupSnapshot> read = yirl::readSetupFile(bytes);
  bool anyHeader = false;
  for (std::string_view section : yirl::setupSectionNames())
    anyHeader = anyHeader || yirl::ini::hasSection(bytes, section);
  require(read.has_value() == anyHeader, "a setup exactly when a setup section's header is there");
  if (!read) return;

  const auto names = yirl::setupSectionNames();
  require(read->size() == names.size(), "every setup section once");
  for (size_t i = 0; i < read->size(); ++i) {
    const yirl::SetupSection& section = (*read)[i];
    require(section.name == names[i], "the sections in their order");
    std::unordered_set<std::string> seen;
    for (const yirl::ini::KeyValue& kv : section.keys) {
      require(yirl::ini::isStorableName(kv.key) && yirl::ini::isStorableValue(kv.value), "keys the profile can store");
      require(seen.insert(yirl::ini::nameKey(kv.key)).second, "each key once");
      require(yirl::ini::findValue(bytes, section.name, kv.key) == kv.value, "the value the profile would read");
    }
  }
  for (const yirl::LineEnd lineEnd : {yirl::LineEnd::Lf, yirl::LineEnd::CrLf})
    require(yirl::readSetupFile(yirl::composeSetupFile(*read, lineEnd)) == read, "written and read back, the same");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}
