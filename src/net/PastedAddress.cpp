/*
 * Reads an IPv4 address with an optional port by eating the text from the front, piece by piece;
 * whatever does not fit the pattern makes the whole text refused.
 */
#include "net/PastedAddress.h"

namespace yirl {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Takes one to `most` digits from the front of `text`.
std::optional<std::string> takeDigits(std::string_view& text, std::size_t most) {
  // Counts the whole run of digits before judging it, so "1234" with a limit of 3 is refused and
  // not split into "123" and "4". On failure text is left untouched.
  std::size_t count = 0;
  while (count < text.size() && isDigit(text[count])) ++count;
  if (count == 0 || count > most) return std::nullopt;
  std::string digits(text.substr(0, count));
  text.remove_prefix(count);
  return digits;
}

}  // namespace

std::optional<PastedAddress> readPastedAddress(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  PastedAddress pasted;
  for (std::size_t i = 0; i < pasted.parts.size(); ++i) {
    if (i > 0) {
      if (text.empty() || text.front() != '.') return std::nullopt;
      text.remove_prefix(1);
    }
    std::optional<std::string> part = takeDigits(text, 3);
    if (!part) return std::nullopt;
    pasted.parts[i] = *part;
  }
  if (!text.empty() && text.front() == ':') {
    text.remove_prefix(1);
    pasted.port = takeDigits(text, 5);
    if (!pasted.port) return std::nullopt;
  }
  if (!text.empty()) return std::nullopt;
  return pasted;
}

}  // namespace yirl
