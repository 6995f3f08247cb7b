/*
 * Reads KeyValues text in two stages: a tokenizer yields texts and braces, and parseVdf pairs the
 * texts into entries and nests them by brace. The Steam library list is then picked out of the
 * resulting tree. Damaged input raises no error; the parser keeps what it could pair up.
 */
#include "files/VdfText.h"

#include <algorithm>
#include <optional>

#include "files/FolderEntries.h"

namespace yirl {
namespace {

// The text stays empty for the two brace kinds.
struct Token {
  enum Kind { Text, Open, Close } kind;
  std::string text;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {}

  std::optional<Token> next() {
    while (true) {
      while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
      if (pos_ >= text_.size()) return std::nullopt;
      if (text_.substr(pos_, 2) == "//") {
        // Without a further line break find returns npos, which min turns into the end of the
        // text.
        pos_ = std::min(text_.find('\n', pos_), text_.size());
        continue;
      }
      const char c = text_[pos_];
      if (c == '{' || c == '}') {
        ++pos_;
        return Token{c == '{' ? Token::Open : Token::Close, {}};
      }
      if (c == '"') return Token{Token::Text, quoted()};
      // At least one character is taken, as blanks, quotes and braces were handled above; front()
      // relies on that.
      std::string word = bare();
      if (word.front() == '[') continue;  // a platform condition such as [$WIN32]
      return Token{Token::Text, std::move(word)};
    }
  }

 private:
  // A quoted text up to its closing quote (or the end), with \\, \", \n
  // and \t turned into what they stand for; any other backslash stays.
  std::string quoted() {
    std::string out;
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"') {
      const char c = text_[pos_++];
      // A backslash that is the very last character is kept as it stands.
      if (c != '\\' || pos_ >= text_.size()) {
        out += c;
        continue;
      }
      const char escaped = text_[pos_];
      if (escaped == '\\' || escaped == '"' || escaped == 'n' || escaped == 't') {
        out += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
        ++pos_;
      } else {
        out += c;
      }
    }
    // If the text ended before a closing quote, pos_ is now one past the size; next() tests with
    // >= and reports the end.
    ++pos_;  // the closing quote
    return out;
  }

  std::string bare() {
    const size_t start = pos_;
    while (pos_ < text_.size() && !isBlank(text_[pos_]) && text_[pos_] != '"' && text_[pos_] != '{' &&
           text_[pos_] != '}')
      ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

std::vector<VdfEntry> parseVdf(std::string_view text) {
  std::vector<VdfEntry> top;
  // The open blocks, innermost last; an explicit stack, so no input can
  // exhaust the call stack.
  std::vector<std::vector<VdfEntry>*> open{&top};
  int skipped = 0;  // depth inside a block nested too deep
  std::optional<std::string> key;
  Tokenizer tokens(text);
  while (const auto token = tokens.next()) {
    // Braces are counted so that skipping stops at the match of the brace that began it: "{ { } }"
    // goes 1, 2, 1, 0.
    if (skipped > 0) {
      if (token->kind == Token::Open) ++skipped;
      if (token->kind == Token::Close) --skipped;
      continue;
    }
    std::vector<VdfEntry>& entries = *open.back();
    if (token->kind == Token::Text) {
      // Texts pair up in turn, the first as key and the second as value. A brace clears a waiting
      // key, so it cannot pair with a text beyond that brace.
      if (!key) {
        key = token->text;
      } else {
        entries.push_back(VdfEntry{std::move(*key), token->text, {}, false});
        key.reset();
      }
    } else if (token->kind == Token::Open) {
      // The top list counts as one, so 64 nested blocks are kept and the 65th is skipped.
      if (open.size() > kVdfMaxDepth) {
        skipped = 1;
      } else {
        entries.push_back(VdfEntry{key.value_or(""), "", {}, true});
        // This pointer stays valid while the block is open: entries are added only to the
        // innermost list, so the vector holding this one does not grow until the block is closed.
        open.push_back(&entries.back().children);
      }
      key.reset();
    } else {
      key.reset();
      // A surplus closing brace is ignored; the top list must never be popped, since open.back()
      // is used for each token.
      if (open.size() > 1) open.pop_back();
    }
  }
  return top;
}

std::vector<std::string> steamLibraryFolders(std::string_view libraryFoldersVdf) {
  std::vector<std::string> folders;
  const auto isNumber = [](const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  for (const VdfEntry& root : parseVdf(libraryFoldersVdf)) {
    if (!root.block || !equalsIgnoringCase(root.key, "libraryfolders")) continue;
    for (const VdfEntry& library : root.children) {
      if (!isNumber(library.key)) continue;
      // Both layouts meet here: "1" "/games" and "1" { "path" "/games" } each give "/games".
      if (!library.block && !library.value.empty()) folders.push_back(library.value);
      for (const VdfEntry& field : library.children)
        if (!field.block && equalsIgnoringCase(field.key, "path") && !field.value.empty())
          folders.push_back(field.value);
    }
  }
  return folders;
}

}  // namespace yirl
