// The player's extra engine arguments ("Game Options"/ExtraArguments): free
// text split into words by the rules of a POSIX shell (blanks separate,
// quotes and backslashes keep blanks in a word), appended to the command
// line. Text the batch file would run as a command is refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/Profile.h"

namespace yirl {

struct ExtraArguments {
  std::vector<std::string> words;
  std::string refusal;  // why the text cannot be used, for the user; empty when it can
  bool usable() const { return refusal.empty(); }
};

// No words and a refusal for text holding & | < > ^ % (which cmd.exe reads
// inside quotes too), a line break or another control character, an
// unclosed quote, or a double quote that would end up inside a word (the
// batch file cannot pass one on).
ExtraArguments parseExtraArguments(std::string_view text);

ExtraArguments readExtraArguments(const Profile& profile);

// The command line with the words after it, as cmd.BAT passes them: a word
// that holds a blank, or is empty, in double quotes.
std::string withExtraArguments(const std::string& commandLine, const std::vector<std::string>& words);

}  // namespace yirl
