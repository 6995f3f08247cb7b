// The INI rules behind the profile. Input: "section=key=value" on the first
// line, the INI text after it. A written key reads back, every other key
// keeps its value, and only the written line changes (or new lines come in).
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "settings/IniText.h"
#include "support/FuzzCheck.h"

using namespace yirl;

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

// Every header's name, as candidates to look keys up in.
std::vector<std::string> headerNames(std::string_view text) {
  std::vector<std::string> names;
  for (size_t pos = 0; pos < text.size();) {
    const size_t lf = std::min(text.find('\n', pos), text.size());
    const std::string_view line = trimmed(text.substr(pos, lf - pos));
    if (line.starts_with('[') && line.find(']') != std::string_view::npos)
      names.emplace_back(trimmed(line.substr(1, line.rfind(']') - 1)));
    pos = lf + 1;
  }
  return names;
}

void checkReader(std::string_view text, std::string_view section) {
  for (const std::string& name : ini::keyNames(text, section)) FUZZ_CHECK(ini::findValue(text, section, name));
}

// Everything but one line's middle is kept: the bytes that differ from the
// old text lie within one of its lines.
void checkOnlyOneLineChanged(std::string_view before, std::string_view after) {
  const size_t limit = std::min(before.size(), after.size());
  size_t prefix = 0;
  while (prefix < limit && before[prefix] == after[prefix]) ++prefix;
  size_t suffix = 0;
  while (suffix < limit - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;
  const std::string_view removed = before.substr(prefix, before.size() - prefix - suffix);
  FUZZ_CHECK(removed.find('\n') == std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Input input = fuzz::splitInput(data, size);
  const std::string_view text = input.file;
  const size_t firstEq = input.command.find('=');
  const size_t secondEq = input.command.find('=', firstEq == std::string_view::npos ? firstEq : firstEq + 1);
  if (secondEq == std::string_view::npos) {
    checkReader(text, input.command);
    return 0;
  }
  const std::string_view section = input.command.substr(0, firstEq);
  const std::string_view key = input.command.substr(firstEq + 1, secondEq - firstEq - 1);
  const std::string_view value = input.command.substr(secondEq + 1);
  checkReader(text, section);
  if (!ini::isStorableName(section) || !ini::isStorableName(key) || !ini::isStorableValue(value)) return 0;

  const std::string after = ini::withValue(text, section, key, value, size % 2 ? "\r\n" : "\n");
  FUZZ_CHECK(ini::findValue(after, section, key) == std::string(value));
  checkOnlyOneLineChanged(text, after);
  FUZZ_CHECK(std::count(after.begin(), after.end(), '\n') <= std::count(text.begin(), text.end(), '\n') + 4);

  for (const std::string& other : headerNames(text)) {
    const bool written = sameName(other, trimmed(section));
    if (!written) FUZZ_CHECK(ini::keyNames(after, other) == ini::keyNames(text, other));
    for (const std::string& name : ini::keyNames(text, other))
      if (!written || !sameName(name, trimmed(key)))
        FUZZ_CHECK(ini::findValue(after, other, name) == ini::findValue(text, other, name));
  }
  return 0;
}
