// Runs the INI text fuzz target as a plain test: seeded files made of
// headers, keys, junk and line ends of a few names, so that repeated
// sections and keys and names differing in case or blanks come up, then
// changes naming those names.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

void fuzzOne(const uint8_t* data, size_t size);

TEST(IniTextFuzz, SeededFilesOfRepeatedNames) {
  const std::vector<std::string> lines = {"[a]", "[A ]", " [b]", "[a]x", "k=1", " K =2", "k=", "=v", "j=3", "junk", ""};
  const std::vector<std::string> ends = {"\n", "\r\n", "\r"};
  const std::vector<std::string> names = {"a", "A", " b", "k", "K ", "j", "x"};
  std::mt19937 random(29);
  const auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
  for (int round = 0; round < 20000; ++round) {
    std::string input = random() % 8 == 0 ? "\xEF\xBB\xBF" : "";
    for (int n = static_cast<int>(random() % 8); n > 0; --n) input += pick(lines) + pick(ends);
    for (int change = 0; change < 2; ++change)
      input += std::string(1, '\0') + pick(names) + '\0' + pick(names) + '\0' + pick({"v", "", "w w"});
    fuzzOne(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
  SUCCEED() << "every input kept the invariant";
}
