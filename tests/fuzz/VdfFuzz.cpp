// Fuzz target for the VDF reader. Invariant: whatever the input, writing
// what was read back as VDF and reading that gives the same entries, and
// the library list holds no empty folder.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/VdfText.h"

namespace {

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else
      out += c;
  }
  return out + "\"";
}

std::string written(const std::vector<yirl::VdfEntry>& entries) {
  std::string out;
  for (const yirl::VdfEntry& entry : entries) {
    out += quoted(entry.key);
    out += entry.block ? "\n{\n" + written(entry.children) + "}\n" : " " + quoted(entry.value) + "\n";
  }
  return out;
}

}  // namespace

void fuzzOne(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<yirl::VdfEntry> entries = yirl::parseVdf(text);
  if (yirl::parseVdf(written(entries)) != entries) std::abort();
  for (const std::string& folder : yirl::steamLibraryFolders(text))
    if (folder.empty()) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}
