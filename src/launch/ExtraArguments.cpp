/*
 * Checks the player's extra engine arguments, splits them into words much as a shell does, and
 * appends such words to a command line. parseExtraArguments answers with either the words or a
 * refusal text, never both. Splitting removes the player's quotes, and withExtraArguments puts new
 * ones where a word needs them, which works because words holding a double quote are refused.
 */
#include "launch/ExtraArguments.h"

namespace yirl {
namespace {

constexpr std::string_view kBatchCommandCharacters = "&|<>^%";

ExtraArguments refused(std::string refusal) { return {{}, std::move(refusal)}; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

ExtraArguments parseExtraArguments(std::string_view text) {
  // This pass ignores quoting: a & is refused even inside quotes.
  for (const char c : text) {
    if (kBatchCommandCharacters.find(c) != std::string_view::npos || c == '\r' || c == '\n')
      return refused(
          "The extra engine arguments cannot hold & | < > ^ % or a line break: the batch file would run them as "
          "commands.");
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t') || byte == 0x7f)
      return refused("The extra engine arguments cannot hold control characters.");
  }

  ExtraArguments parsed;
  std::string word;
  // Tells an empty quoted word from no word at all: a '' b gives three words, the middle one
  // empty.
  bool inWord = false;
  enum class Quote { None, Single, Double } quote = Quote::None;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (quote) {
      case Quote::Single:
        if (c == '\'')
          quote = Quote::None;
        else
          word += c;
        continue;
      case Quote::Double:
        if (c == '"') {
          // Inside double quotes a backslash escapes just these four characters; before any other
          // it stays in the word, so "a\b" keeps its backslash.
          quote = Quote::None;
        } else if (c == '\\' && i + 1 < text.size() &&
                   std::string_view("\"\\$`").find(text[i + 1]) != std::string_view::npos) {
          word += text[++i];
        } else {
          word += c;
        }
        continue;
      case Quote::None:
        break;
    }
    if (isBlank(c)) {
      if (inWord) parsed.words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\'') {
      quote = Quote::Single;
    } else if (c == '"') {
      quote = Quote::Double;
    } else if (c == '\\' && i + 1 < text.size()) {
      word += text[++i];
    } else {
      word += c;
    }
  }
  if (quote != Quote::None) return refused("The extra engine arguments have a quote that is not closed.");
  if (inWord) parsed.words.push_back(std::move(word));
  // Checked after splitting, when it is known which quotes were syntax and which, like '"', belong
  // to a word.
  for (const std::string& each : parsed.words)
    if (each.find('"') != std::string::npos)
      return refused(
          "The extra engine arguments cannot pass a double quote on to the engine: use quotes only around words.");
  return parsed;
}

ExtraArguments readExtraArguments(const Profile& profile) {
  return parseExtraArguments(profile.GetProfileString("Game Options", "ExtraArguments", ""));
}

std::string withExtraArguments(const std::string& commandLine, const std::vector<std::string>& words) {
  std::string line = commandLine;
  for (const std::string& word : words) {
    // A composed game line already ends in a blank, so no second one is added.
    if (line.empty() || line.back() != ' ') line += ' ';
    // Without quotes an empty word would vanish between the blanks, and one with a blank would be
    // read as two.
    const bool quoted = word.empty() || word.find_first_of(" \t") != std::string::npos;
    line += quoted ? '"' + word + '"' : word;
  }
  return line;
}

}  // namespace yirl
