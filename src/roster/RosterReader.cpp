#include "roster/RosterReader.h"

#include <algorithm>

#include "roster/RosterText.h"

namespace yirl {

using rostertext::isBlank;

namespace {

constexpr std::string_view kHeader = "[BOTS]";
constexpr std::size_t kHeaderFieldWidth = 6;
constexpr std::size_t kNameWidth = 16;
constexpr std::size_t kModelSkinWidth = 24;
constexpr std::size_t kValueWidth = 2;

// Reads fields the way the C library's formatted input does: blanks are
// skipped before each field, and a field ends at a blank or at its width.
class FieldScanner {
 public:
  explicit FieldScanner(std::string_view text, std::size_t pos = 0) : text_(text), pos_(pos) {}

  std::size_t position() const { return pos_; }

  // Up to `width` non-blank characters; empty at the end of the text.
  std::string_view word(std::size_t width) {
    skipBlanks();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && pos_ - start < width && !isBlank(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  // An optional sign and digits, `width` characters at most in all.
  std::optional<int> number(std::size_t width) {
    skipBlanks();
    const std::size_t start = pos_;
    bool negative = false;
    if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) negative = text_[pos_++] == '-';
    const std::size_t digitsStart = pos_;
    int value = 0;
    while (pos_ < text_.size() && pos_ - start < width && text_[pos_] >= '0' && text_[pos_] <= '9')
      value = value * 10 + (text_[pos_++] - '0');
    if (pos_ == digitsStart) return std::nullopt;
    return negative ? -value : value;
  }

 private:
  void skipBlanks() {
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
  }

  std::string_view text_;
  std::size_t pos_;
};

}  // namespace

std::optional<std::size_t> findRosterHeader(std::string_view bytes) {
  // Notepad starts a file it saves as UTF-8 with a byte order mark, right
  // before the header; it is no part of the first field.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  FieldScanner fields(bytes, bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
  for (int i = 0; i < kHeaderSearchFields; ++i) {
    const std::string_view field = fields.word(kHeaderFieldWidth);
    if (field.empty()) return std::nullopt;  // past the end nothing new is read
    if (field == kHeader) return fields.position();
  }
  return std::nullopt;
}

std::optional<RosterEntry> readRosterEntry(std::string_view line) {
  FieldScanner fields(line);
  RosterEntry entry;
  entry.name = fields.word(kNameWidth);
  entry.modelSkin = fields.word(kModelSkinWidth);
  if (entry.name.empty() || entry.modelSkin.empty()) return std::nullopt;
  for (int& value : entry.values) {
    const std::optional<int> read = fields.number(kValueWidth);
    if (!read) return std::nullopt;
    value = *read;
  }
  return entry;
}

void forEachRosterEntry(std::string_view bytes, std::size_t recordsStart, int maxRecords,
                        const std::function<bool(const RosterEntry&)>& visit) {
  int linesRead = 0;
  // Line by line, and only as far as needed: a long roster is not split whole.
  for (std::size_t start = recordsStart; start < bytes.size();) {
    const std::size_t lf = std::min(bytes.find('\n', start), bytes.size());
    const std::string_view line = bytes.substr(start, lf - start);
    start = lf + 1;
    if (rostertext::firstWord(line).empty()) continue;
    if (linesRead++ == maxRecords) return;
    const std::optional<RosterEntry> entry = readRosterEntry(line);
    if (entry && !visit(*entry)) return;
  }
}

int recordLineCount(std::string_view bytes, std::size_t recordsStart, int limit) {
  int lines = 0;
  for (std::size_t start = recordsStart; start < bytes.size() && lines < limit;) {
    const std::size_t lf = std::min(bytes.find('\n', start), bytes.size());
    if (!rostertext::firstWord(bytes.substr(start, lf - start)).empty()) ++lines;
    start = lf + 1;
  }
  return lines;
}

}  // namespace yirl
