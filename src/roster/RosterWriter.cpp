#include "roster/RosterWriter.h"

#include <algorithm>

#include "roster/RosterReader.h"
#include "roster/RosterText.h"

namespace yirl {

namespace {

void appendRightAligned(std::string& out, std::string_view text, std::size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out.append(text);
}

}  // namespace

std::string writtenBotLine(const BotRecord& record) {
  std::string line = record.name;
  line.append(std::max<std::size_t>(16 - std::min<std::size_t>(record.name.size(), 16), 1), ' ');
  line += ' ';
  appendRightAligned(line, record.model + "/" + record.skin, 24);
  for (int value : {record.aggression, record.agility, record.accuracy, record.cunning, record.weaponPreference}) {
    line += ' ';
    appendRightAligned(line, std::to_string(value), 2);
  }
  return line;
}

BotRecord newBotRecord(std::string_view name) {
  return BotRecord{std::string(name), "female", "kw_white", 1, 1, 1, 1, 1};
}

namespace {

// Whether the line, starting at `lineStart`, lies before the records: the
// header's line and the text before it are never a bot's, also when they
// begin with the bot's name (a note such as "Bob keeps this roster") or the
// bot is named like the header.
bool beforeRecords(const std::optional<std::size_t>& headerEnd, std::size_t lineStart) {
  return headerEnd && lineStart < *headerEnd;
}

}  // namespace

std::string rewriteBotLines(std::string_view roster, std::string_view name,
                            const std::optional<std::string>& replacementLine) {
  const std::string_view rosterLineEnd = rostertext::lineEndOf(roster);
  const std::optional<std::size_t> headerEnd = findRosterHeader(roster);
  std::string out;
  out.reserve(roster.size());
  for (const rostertext::Line& line : rostertext::splitLines(roster)) {
    const auto lineStart = static_cast<std::size_t>(line.text.data() - roster.data());
    const std::string_view word = rostertext::firstWord(line.text);
    const bool botsLine = !beforeRecords(headerEnd, lineStart) && !name.empty() && !word.empty() &&
                          rostertext::equalsIgnoringCase(word, name);
    if (!botsLine) {
      out.append(line.text).append(line.end);
    } else if (replacementLine) {
      out.append(*replacementLine).append(line.end.empty() ? rosterLineEnd : line.end);
    }
  }
  return out;
}

std::vector<std::string> botLineNames(std::string_view roster) {
  const std::optional<std::size_t> headerEnd = findRosterHeader(roster);
  std::vector<std::string> names;
  for (const rostertext::Line& line : rostertext::splitLines(roster)) {
    const auto lineStart = static_cast<std::size_t>(line.text.data() - roster.data());
    const std::string_view word = rostertext::firstWord(line.text);
    if (!beforeRecords(headerEnd, lineStart) && !word.empty()) names.emplace_back(word);
  }
  return names;
}

std::string appendBotLine(std::string_view roster, std::string_view line) {
  const std::string_view lineEnd = rostertext::lineEndOf(roster);
  std::string out(roster);
  if (out.empty()) out.append("[BOTS]").append(lineEnd);  // a new roster the reader can find its bots in
  if (out.back() != '\n') out.append(lineEnd);
  out.append(line).append(lineEnd);
  return out;
}

}  // namespace yirl
