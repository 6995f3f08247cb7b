// Byte-level helpers shared by the roster's reader and writer: white space as
// the C library sees it, ASCII case folding, and the roster's lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yirl::rostertext {

// Space, tab, line feed, vertical tab, form feed, carriage return: the
// characters the mod's reader skips between fields. Other bytes, including
// those that are not UTF-8, belong to a field.
constexpr bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool hasBlank(std::string_view text);

// Whether the text holds a byte the game refuses in a player's settings
// (its userinfo), where a bot's model and skin go: '"', ';' or '\\'.
bool hasUserinfoSeparator(std::string_view text);

// Equal ignoring the case of ASCII letters; other bytes must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// One line of the roster: its text and the line end that followed it
// ("\n", "\r\n", or nothing for an unterminated last line).
struct Line {
  std::string_view text;
  std::string_view end;
};
std::vector<Line> splitLines(std::string_view bytes);

// The line end the roster already uses (that of its first line), or the
// platform's for a roster without any.
std::string_view lineEndOf(std::string_view bytes);
std::string_view platformLineEnd();

// From the first non-blank character of the line up to the next blank.
std::string_view firstWord(std::string_view line);

}  // namespace yirl::rostertext
