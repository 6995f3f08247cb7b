// A setup's desktop shortcut, for any name a shared setup file may carry.
// Input: the name. A name the setup rules allow gets a file name of safe
// characters only, the same in any letter case, and a desktop entry of the
// expected lines whose Exec line, read by the desktop entry rules, gives
// back the program, --setup=NAME and --launch.
#include <string>
#include <vector>

#include "setups/SetupNames.h"
#include "setups/SetupShortcut.h"
#include "support/FuzzCheck.h"

using namespace yirl;

namespace {

// A string value of a desktop entry, unescaped.
std::string unescaped(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const char next = value[++i];
    text += next == 's' ? ' ' : next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return text;
}

// The Exec rules: arguments in double quotes, where a backslash takes the
// next character as it is; %% is a per cent sign.
std::vector<std::string> execArguments(std::string_view exec) {
  std::vector<std::string> arguments;
  size_t i = 0;
  while (i < exec.size()) {
    if (exec[i] == ' ') {
      ++i;
      continue;
    }
    FUZZ_CHECK(exec[i] == '"');
    std::string argument;
    for (++i; i < exec.size() && exec[i] != '"'; ++i) {
      if (exec[i] == '\\') {
        ++i;
        FUZZ_CHECK(i < exec.size() && std::string_view("\"`$\\").find(exec[i]) != std::string_view::npos);
      } else if (exec[i] == '%') {
        ++i;
        FUZZ_CHECK(i < exec.size() && exec[i] == '%');
      }
      argument += exec[i];
    }
    FUZZ_CHECK(i < exec.size());
    ++i;
    arguments.push_back(argument);
  }
  return arguments;
}

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  if (setupNameRefusal(name)) return 0;

  const std::string file = shortcutFileName(name);
  FUZZ_CHECK(file.starts_with("yirl-setup-") && file.ends_with(".desktop") && file.size() <= 200);
  for (const char c : file.substr(0, file.size() - 8))
    FUZZ_CHECK((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_');
  FUZZ_CHECK(shortcutFileName(upper(name)) == file);

  if (shortcutRefusal(name)) return 0;
  const std::string program = "/opt/my games/yirl";
  const std::string text = shortcutText(name, program, "org.yirl.YIRL");
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    FUZZ_CHECK(end != std::string::npos);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  FUZZ_CHECK(lines.size() == 11 && lines[0] == "[Desktop Entry]");
  bool sawExec = false, sawName = false;
  for (const std::string& line : lines) {
    if (line.starts_with("Name=")) {
      FUZZ_CHECK(unescaped(line.substr(5)) == "YIRL: " + std::string(name));
      sawName = true;
    }
    if (line.starts_with("Exec=")) {
      const std::vector<std::string> expected = {program, "--setup=" + std::string(name), "--launch"};
      FUZZ_CHECK(execArguments(unescaped(line.substr(5))) == expected);
      sawExec = true;
    }
  }
  FUZZ_CHECK(sawExec && sawName);
  return 0;
}
