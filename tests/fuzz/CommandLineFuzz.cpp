// The command line and the batch file, from a damaged profile. Input: the
// profile file (the first line is part of it). The command line's words are
// what it was composed of, the engine gets the words after the first, and
// the batch file on disk holds exactly its text: two lines in which cmd.exe
// meets no operator, escape or variable outside double quotes.
#include <algorithm>
#include <string>

#include "files/FileIo.h"
#include "launch/CommandLine.h"
#include "launch/EngineLaunch.h"
#include "settings/Profile.h"
#include "support/FuzzCheck.h"

using namespace yirl;

namespace {

// Text holding none of what cmd.exe reads specially (a per cent sign is
// the batch file's to double).
bool plain(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || std::string_view("&|<>^\"").find(c) != std::string_view::npos;
  });
}

// A value that goes onto the command line as it stands: plain and one word.
bool plainValue(const std::string& value) { return plain(value) && value.find(' ') == std::string::npos; }

// The text without the blanks that stand outside double quotes.
std::string withoutBlanksOutsideQuotes(const std::string& text) {
  std::string kept;
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted || (c != ' ' && c != '\t')) kept += c;
  }
  return kept;
}

// cmd.exe's own reading of one line: a double quote opens or closes quoted
// text, and outside it these characters are operators; per cent signs are
// read everywhere and stand for themselves only when doubled.
bool cmdFindsNoOperator(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x20 || c == 0x7F) return false;
    if (c == '"') quoted = !quoted;
    if (!quoted && std::string_view("&|<>^").find(static_cast<char>(c)) != std::string_view::npos) return false;
    if (c == '%' && (i + 1 == line.size() || line[++i] != '%')) return false;
  }
  return !quoted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string& scratch = fuzz::scratchFolder();
  const std::string path = scratch + "/yirl.ini";
  FUZZ_CHECK(writeFileAtomically(path, std::string(bytes)));
  const Profile profile(path);

  const CommandLineInputs inputs = readCommandLineInputs(profile);
  const std::string line = ComposeCommandLine(inputs);
  const std::vector<std::string> words = splitCommandLine(line);
  FUZZ_CHECK(!words.empty() && words[0] == "quake2.exe");
  FUZZ_CHECK(std::all_of(words.begin(), words.end(), [](const std::string& word) {
    return !word.empty() && withoutBlanksOutsideQuotes(word) == word;
  }));
  std::string glued;
  for (const std::string& word : words) glued += word;
  FUZZ_CHECK(glued == withoutBlanksOutsideQuotes(line));
  // A value with a blank is one word, so the game reads it as one value.
  if (inputs.ipConnect == 0 && !inputs.host.empty() && plain(inputs.host) &&
      inputs.host.find(' ') != std::string::npos)
    FUZZ_CHECK(std::find(words.begin(), words.end(), '"' + inputs.host + '"') != words.end());
  if (inputs.ipConnect != 0) {
    FUZZ_CHECK(line.starts_with("quake2.exe +set game yir +connect "));
    if (plainValue(inputs.ipConnect4)) {
      FUZZ_CHECK(line.starts_with("quake2.exe +set game yir +connect " + inputs.ipConnect4));
      // Only a port of digits follows the address, never text of the profile's.
      const std::string_view suffix = std::string_view(line).substr(34 + inputs.ipConnect4.size());
      FUZZ_CHECK(suffix.empty() || (suffix.size() >= 2 && suffix[0] == ':' && suffix != ":27910" &&
                                    suffix.find_first_not_of("0123456789", 1) == std::string_view::npos));
    }
  } else {
    FUZZ_CHECK(line.find(" +set dmflags " + std::to_string(inputs.dmFlags) + " ") != std::string::npos);
    if (plain(inputs.serverSets) && plain(inputs.botFlags))
      FUZZ_CHECK(line.ends_with(" " + inputs.serverSets + " " + inputs.botFlags + " "));
  }

  const EnginePlan plan = planEngineStart({"/usr/games/quake2", "/usr/games/quake2", {}}, line, scratch);
  FUZZ_CHECK(plan.arguments == std::vector<std::string>(words.begin() + 1, words.end()));

  // The batch file goes to the scratch folder, never to the fuzzed Q2PATH.
  const std::string folder = profile.GetProfileString("Setup", "Q2PATH", "");
  const std::string batch = batchFileText(folder, line);
  const size_t lineEnd = batch.find("\r\n");
  FUZZ_CHECK(lineEnd != std::string::npos && batch.starts_with("cd "));
  FUZZ_CHECK(cmdFindsNoOperator(std::string_view(batch).substr(0, lineEnd)));
  FUZZ_CHECK(cmdFindsNoOperator(std::string_view(batch).substr(lineEnd + 2)));
  if (plain(folder) && plain(line)) {
    std::string doubled;  // the two lines, each per cent sign doubled
    for (const char c : "cd " + folder + "\r\n" + line) doubled += c == '%' ? std::string("%%") : std::string(1, c);
    FUZZ_CHECK(batch == doubled);
  }
  std::error_code ec;
  std::filesystem::create_directories(scratch + "/yir/yirl", ec);
  FUZZ_CHECK(WriteBatchFile(scratch, line));
  FUZZ_CHECK(readFileBytes(batchFilePath(scratch)) == batchFileText(scratch, line));
  return 0;
}
