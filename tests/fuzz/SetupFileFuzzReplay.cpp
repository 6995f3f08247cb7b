// Runs the setup file fuzz target as a plain test: damaged setup files, every
// shortening of a whole one, each of its bytes changed to the characters the
// format gives a meaning, and seeded random lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// The replay calls the same function that the fuzzer's entry point calls, so both check one
// invariant. Both targets and their replays use the name fuzzOne, so a replay has to be linked
// with its own target alone. A broken invariant aborts the whole process, which is why the tests
// below hold no expectations.
void fuzzOne(const uint8_t* data, size_t size);

namespace {

void feed(const std::string& bytes) { fuzzOne(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()); }

// Starts with a UTF-8 byte order mark and has CRLF line ends, an empty line and blanks around one
// key, so the shortenings also cut inside the mark and between CR and LF.
const std::string kWhole =
    "\xEF\xBB\xBF[Map]\r\nQ2MAP=(CTF) Q2CTF1\r\n\r\n[Bot Options]\r\nCheats=1\r\n BOTFlags = +set ctf 1\r\n"
    "[PlayersCTFRED]\r\ntotal=2\r\n1=Ranger\r\n2=Vixen\r\n[Setup]\r\nQ2PATH=C:\\Quake2\r\n";

}  // namespace

TEST(SetupFileFuzz, DamagedFiles) {
  // The entry with NULs gives its length, because a string made from the bare literal would end at
  // the first NUL, as "[Map]".
  const std::vector<std::string> damaged = {
      "",
      "[Map",
      "[Map]",
      "[ map ]\nQ2MAP",
      "[Map]\n=value\n[=]\n[Players]]\nMode=2\rMode=5",
      "[Players]\nMode=1\nmode=2\n[players]\nMode=3\n",
      "[Bot Options]\n[x]=1\nkey\twith tab=\x01\x7f\xff\n",
      std::string("[Map]\0\nQ2MAP=a\0b\n", 16),
      "[Setup]\nQ2PATH=/only/the/machine's/own\n",
      "\r\r\n\n[PlayersTEAM4]\r",
  };
  for (const std::string& bytes : damaged) feed(bytes);
}

TEST(SetupFileFuzz, AWholeFileItsShorteningsAndChangedBytes) {
  // Runs from the empty text up to and including the whole file.
  for (size_t length = 0; length <= kWhole.size(); ++length) feed(kWhole.substr(0, length));
  for (size_t at = 0; at < kWhole.size(); ++at) {
    for (const char c : {'\0', '\r', '\n', '[', ']', '=', ' ', ';'}) {
      std::string changed = kWhole;
      changed[at] = c;
      feed(changed);
    }
  }
}

TEST(SetupFileFuzz, RandomLines) {
  std::mt19937 random(14);
  const std::vector<std::string> pieces = {"[Map]", "[Players]", "[PlayersDM]", "[Other]", "[", "]",     "=",    "\n",
                                           "\r\n",  "\r",        " ",           "Mode",    "1", "total", "\xFF", ";"};
  // The fixed seed makes every run feed the same 5000 texts, of 0 to 23 pieces each.
  for (int round = 0; round < 5000; ++round) {
    std::string bytes;
    const int count = static_cast<int>(random() % 24);
    for (int i = 0; i < count; ++i) bytes += pieces[random() % pieces.size()];
    feed(bytes);
  }
}
