// The player's extra engine arguments, from a damaged profile or a shared
// setup. Input: the text. Refused text gives no words; usable text gives
// words that hold nothing cmd.exe reads specially, that come back whole when
// quoted for a shell and split again, and that the batch file's line passes
// on as they are.
#include <string>
#include <vector>

#include "launch/ExtraArguments.h"
#include "launch/LaunchScript.h"
#include "support/FuzzCheck.h"

using namespace yirl;

namespace {

bool special(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t') || byte == 0x7f || std::string_view("&|<>^%\r\n").find(c) != std::string_view::npos;
}

// The batch line as Quake II reads its command text: blanks separate words,
// a double quote opens or closes quoted text, nothing escapes.
std::vector<std::string> quakeWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  FUZZ_CHECK(!quoted);
  if (inWord) words.push_back(word);
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ExtraArguments parsed = parseExtraArguments(text);
  if (!parsed.usable()) {
    FUZZ_CHECK(parsed.words.empty());
    return 0;
  }
  for (const char c : text) FUZZ_CHECK(!special(c));
  std::string requoted;
  for (const std::string& word : parsed.words) {
    FUZZ_CHECK(word.find('"') == std::string::npos);
    requoted += shellQuoted(word) + " ";
  }
  FUZZ_CHECK(parseExtraArguments(requoted).words == parsed.words);

  const std::string line = withExtraArguments("quake2.exe +map Q2DM1 ", parsed.words);
  std::vector<std::string> expected = {"quake2.exe", "+map", "Q2DM1"};
  expected.insert(expected.end(), parsed.words.begin(), parsed.words.end());
  FUZZ_CHECK(quakeWords(line) == expected);
  return 0;
}
