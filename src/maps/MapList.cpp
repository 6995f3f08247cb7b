/*
 * Holds the built-in entries and the upper-case folding on which comparisons without regard to
 * case rest, including the prefix search here.
 */
#include "maps/MapList.h"

#include <cctype>

namespace yirl {

const std::vector<std::string>& builtInMapEntries() {
  static const std::vector<std::string> entries = {
      "(D_M) Q2DM1",  "(D_M) Q2DM2",  "(D_M) Q2DM3",  "(D_M) Q2DM4",  "(D_M) Q2DM5",
      "(D_M) Q2DM6",  "(D_M) Q2DM7",  "(D_M) Q2DM8",  "(CTF) Q2CTF1", "(CTF) Q2CTF2",
      "(CTF) Q2CTF3", "(CTF) Q2CTF4", "(CTF) Q2CTF5"};
  return entries;
}

std::string toUpperAscii(std::string_view text) {
  // std::toupper is undefined for negative values other than EOF, so each char passes through
  // unsigned char first.
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

int firstEntryStartingWith(const std::vector<std::string>& entries, std::string_view prefix) {
  const std::string wanted = toUpperAscii(prefix);
  for (size_t i = 0; i < entries.size(); ++i) {
    // An entry shorter than the prefix does not match, and an empty prefix matches the first
    // entry. With the built-in list "(ctf) " gives 8.
    if (toUpperAscii(entries[i]).compare(0, wanted.size(), wanted) == 0) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace yirl
