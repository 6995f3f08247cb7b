// Fuzz target for the installed.json reader. Invariant: every path read is
// non-empty, and written back as an "install_path" string it reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/JsonPaths.h"

void fuzzOne(const uint8_t* data, size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  for (const std::string& path : yirl::jsonInstallPaths(json)) {
    if (path.empty()) std::abort();
    std::string written = "{\"install_path\": \"";
    for (char c : path) {
      if (c == '"' || c == '\\') written += '\\';
      written += c;
    }
    written += "\"}";
    const auto again = yirl::jsonInstallPaths(written);
    if (again.size() != 1 || again[0] != path) std::abort();
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}
