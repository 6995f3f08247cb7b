/*
 * Cuts roster bytes into lines and words and compares them without copying: views from splitLines
 * and firstWord point into the caller's buffer, which must outlive them. The texts and ends
 * splitLines returns, joined in order, give the input back byte for byte.
 */
#include "roster/RosterText.h"

#include <algorithm>

namespace yirl::rostertext {

bool hasBlank(std::string_view text) { return std::any_of(text.begin(), text.end(), isBlank); }

namespace {
constexpr char foldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return foldCase(x) == foldCase(y); });
}

bool hasUserinfoSeparator(std::string_view text) { return text.find_first_of("\";\\") != std::string_view::npos; }

std::vector<Line> splitLines(std::string_view bytes) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t lf = bytes.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.push_back({bytes.substr(start), {}});
      break;
    }
    // A CR belongs to the line end only right before the LF: "a\r\n" gives the text "a" and a
    // two-byte end. The test lf > start keeps an empty line from looking at a byte before its own
    // start.
    const std::size_t textEnd = lf > start && bytes[lf - 1] == '\r' ? lf - 1 : lf;
    lines.push_back({bytes.substr(start, textEnd - start), bytes.substr(textEnd, lf + 1 - textEnd)});
    start = lf + 1;
  }
  return lines;
}

std::string_view platformLineEnd() {
#ifdef _WIN32
  return "\r\n";
#else
  return "\n";
#endif
}

std::string_view lineEndOf(std::string_view bytes) {
  const std::size_t lf = bytes.find('\n');
  if (lf == std::string_view::npos) return platformLineEnd();
  return lf > 0 && bytes[lf - 1] == '\r' ? "\r\n" : "\n";
}

std::string_view firstWord(std::string_view line) {
  const auto begin = std::find_if_not(line.begin(), line.end(), isBlank);
  const auto end = std::find_if(begin, line.end(), isBlank);
  // On a blank line both iterators are at the end, so this is an empty view, not an error.
  return line.substr(static_cast<std::size_t>(begin - line.begin()), static_cast<std::size_t>(end - begin));
}

}  // namespace yirl::rostertext
