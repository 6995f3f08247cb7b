// Runs one fuzz target over the inputs kept in its corpus folder, so the
// damaged files that once mattered are checked on every test run. A broken
// invariant aborts, which fails the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// The target's corpus folder, in the program of each target.
const char* fuzzCorpusFolder();

TEST(FuzzReplay, CorpusInputsKeepTheInvariant) {
  size_t replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(fuzzCorpusFolder())) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    ++replayed;
  }
  EXPECT_GT(replayed, 0u) << "no inputs in " << fuzzCorpusFolder();
}
