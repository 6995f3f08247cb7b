// Any bytes as a setup file. Reading them never crashes or hangs, and the
// invariant holds: a file that reads as a setup has every setup section
// once, in order, with keys the profile can store, each name once; written
// out again and read back, it is the same setup; and a text without a
// setup section's header never reads as one. A setup that is not refused
// holds no line break in any value of its sections, and none of & | < > ^ %
// in a value the batch file reads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <unordered_set>

#include "settings/IniText.h"
#include "setups/SetupSafety.h"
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
  if (!yirl::setupFileRefusal(bytes, "fuzzed")) {
    // Section and key (as the profile compares names) of what reaches cmd.BAT.
    const std::string_view batchKeys[] = {"map/q2map",           "game options/ipconnect4", "game options/ip1",
                                          "game options/ip2",    "game options/ip3",        "game options/ip4",
                                          "game options/port",   "game options/host",       "game options/serversets",
                                          "bot options/botflags"};
    for (std::string_view section : yirl::setupSectionNames())
      for (const yirl::ini::KeyValue& kv : yirl::ini::sectionValues(bytes, section)) {
        require(kv.value.find_first_of("\r\n") == std::string::npos, "no line break in a setup that is not refused");
        const std::string key = yirl::ini::nameKey(section) + "/" + yirl::ini::nameKey(kv.key);
        const bool readByTheBatchFile =
            std::find(std::begin(batchKeys), std::end(batchKeys), key) != std::end(batchKeys);
        require(!readByTheBatchFile || kv.value.find_first_of("&|<>^%") == std::string::npos,
                "nothing the batch file would run in a setup that is not refused");
      }
  }
  for (const yirl::LineEnd lineEnd : {yirl::LineEnd::Lf, yirl::LineEnd::CrLf})
    require(yirl::readSetupFile(yirl::composeSetupFile(*read, lineEnd)) == read, "written and read back, the same");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}
