// What every fuzz target shares: the check that stops the run on a broken
// invariant, a scratch folder on a memory file system, and the convention
// that an input's first line says what to do and the rest is the file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Stops the run so that libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                                \
  do {                                                                                       \
    if (!(condition)) {                                                                      \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                          \
    }                                                                                        \
  } while (false)

namespace fuzz {

struct Input {
  std::string_view command;  // the first line, without its line end
  std::string_view file;     // everything after it
};

inline Input splitInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t lf = bytes.find('\n');
  if (lf == std::string_view::npos) return {bytes, {}};
  return {bytes.substr(0, lf), bytes.substr(lf + 1)};
}

// A folder of this process's own, made once, where files are cheap to
// write and flush (/dev/shm where there is one).
const std::string& scratchFolder();

}  // namespace fuzz
