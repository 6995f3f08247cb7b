/*
 * Reads and rewrites INI text held in memory, without touching a file. forEachLine is the one
 * parser: it cuts the text into Line records of offsets and views, and the lookups, Index and
 * Editor work from what it reports. A rewrite has two phases: Editor first records changes against
 * the line numbers of the original text, then text() emits the result in one pass. Names are
 * compared through nameKey, so a lookup and a write agree on which line a name means.
 */
#include "settings/IniText.h"

#include <map>
#include <unordered_map>

namespace yirl::ini {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

enum class Kind { Other, Section, Key };

// Offsets count from the start of the whole text, byte order mark included. For "Name=Bob" plus CR
// LF at offset 10, valueBegin is 15, contentEnd 18 and end 20. The text must outlive the record,
// since name is a view into it.
struct Line {
  size_t begin = 0;       // offset of the first character
  size_t contentEnd = 0;  // offset past the content, before CR LF / LF (or a CR ending the text)
  size_t end = 0;         // offset past the line end
  Kind kind = Kind::Other;
  std::string_view name;  // section or key name, trimmed
  size_t valueBegin = 0;  // for keys: offset past the "="
};

size_t byteOrderMarkSize(std::string_view text) { return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0; }

// Calls `visit` with each line in order while it returns true.
template <typename Visit>
void forEachLine(std::string_view text, Visit visit) {
  // Starting past the mark keeps it out of the first line, where it would hide a "[" and leave the
  // header unrecognised.
  size_t pos = byteOrderMarkSize(text);
  while (pos < text.size()) {
    Line line;
    line.begin = pos;
    const size_t lf = text.find('\n', pos);
    line.end = lf == std::string_view::npos ? text.size() : lf + 1;
    line.contentEnd = lf == std::string_view::npos ? text.size() : lf;
    if (line.contentEnd > line.begin && text[line.contentEnd - 1] == '\r') --line.contentEnd;
    const std::string_view content = text.substr(line.begin, line.contentEnd - line.begin);
    const std::string_view lead = trimmed(content);
    // Taking the last "]" makes "[a]b]" the section "a]b". A line that opens with "[" but has no
    // "]" falls through to the key test, so "[a=1" is a key named "[a".
    const size_t close = lead.rfind(']');
    if (!lead.empty() && lead.front() == '[' && close != std::string_view::npos) {
      line.kind = Kind::Section;
      line.name = trimmed(lead.substr(1, close - 1));
    } else if (const size_t eq = content.find('='); eq != std::string_view::npos) {
      line.kind = Kind::Key;
      line.name = trimmed(content.substr(0, eq));
      line.valueBegin = line.begin + eq + 1;
    }
    if (!visit(line)) return;
    pos = line.end;
  }
}

std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  forEachLine(text, [&](const Line& line) {
    lines.push_back(line);
    return true;
  });
  return lines;
}

// Calls `visit` with each key line of the first header of `section` while
// it returns true; stops at the next header.
template <typename Visit>
void forEachKeyOf(std::string_view text, std::string_view section, Visit visit) {
  const std::string wanted = nameKey(section);
  bool inside = false;
  forEachLine(text, [&](const Line& line) {
    if (line.kind == Kind::Section) {
      // A second header ends the search even when it repeats the wanted name, which is how keys
      // under a duplicate section stay unseen.
      if (inside) return false;
      inside = nameKey(line.name) == wanted;
      return true;
    }
    return !inside || line.kind != Kind::Key || visit(line);
  });
}

// The first line feed decides for the whole text, so a file with mixed line ends gains lines in
// the style of its first line. The result may be fallback itself, whose characters must then
// outlive it.
std::string_view lineEndOf(std::string_view text, std::string_view fallback) {
  const size_t lf = text.find('\n');
  // A lone line ending in CR is a CR LF line whose LF is missing.
  if (lf == std::string_view::npos) return text.ends_with('\r') ? "\r\n" : fallback;
  return lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

// The changes of one section: values for its existing key lines, and the
// keys it gains, which go after its last non-empty line.
struct SectionEdit {
  std::string name;                                 // as written, for an appended section
  size_t insertAfter = 0;                           // line index; unused for an appended section
  std::unordered_map<std::string, size_t> keyLine;  // existing keys: name key -> line index
  std::unordered_map<std::string, size_t> newKey;   // added keys: name key -> index in newLines
  std::vector<std::pair<std::string, std::string>> newLines;
};

// Collects changes per section and renders them at the end. The line vector is never altered, so
// the indexes in keyLine, headers_ and insertAfter stay right however many changes are applied. It
// holds views of the text and of the line end, so both must outlive it.
class Editor {
 public:
  Editor(std::string_view text, std::string_view newFileLineEnd)
      : text_(text),
        lines_(splitLines(text)),
        eol_(lineEndOf(text, newFileLineEnd)),
        values_(lines_.size()),
        removed_(lines_.size()) {
    for (size_t i = 0; i < lines_.size(); ++i)
      if (lines_[i].kind == Kind::Section) headers_.try_emplace(nameKey(lines_[i].name), i);
  }

  void apply(const Change& change) {
    if (change.sectionKeys)
      replace(change.section, *change.sectionKeys);
    else
      set(change);
  }

  std::string text() const {
    std::string out;
    out.reserve(text_.size() + 64);
    out.append(text_.substr(0, byteOrderMarkSize(text_)));
    std::map<size_t, const SectionEdit*> insertions;
    for (const auto& [name, index] : editIndex_)
      if (edits_[index].insertAfter != kAppended) insertions.emplace(edits_[index].insertAfter, &edits_[index]);
    for (size_t i = 0; i < lines_.size(); ++i) {
      const Line& line = lines_[i];
      if (removed_[i]) {
        // nothing of a replaced section's dropped key line stays
      } else if (values_[i]) {
        // What precedes the value is copied along with the "=", so setting Al on "Name =Bob" gives
        // "Name =Al" with its old spacing and line end.
        out.append(text_.substr(line.begin, line.valueBegin - line.begin));
        out.append(*values_[i]);
        out.append(text_.substr(line.contentEnd, line.end - line.contentEnd));
      } else {
        out.append(text_.substr(line.begin, line.end - line.begin));
      }
      // This runs for removed lines too: when a replacement drops the section's last key line, the
      // new keys still go in at that place.
      const auto inserted = insertions.find(i);
      if (inserted != insertions.end() && !inserted->second->newLines.empty()) {
        endLastLine(out);
        appendKeys(out, *inserted->second);
      }
    }
    for (const SectionEdit& section : edits_) {
      if (section.insertAfter != kAppended || section.newLines.empty()) continue;
      if (out.size() > byteOrderMarkSize(out)) {
        endLastLine(out);
        out.append(eol_);  // a blank line between sections
      }
      out.append("[").append(section.name).append("]").append(eol_);
      appendKeys(out, section);
    }
    return out;
  }

 private:
  static constexpr size_t kAppended = static_cast<size_t>(-1);

  // A key is in one of three states: present in the text, already added by an earlier change, or
  // new. Only the last adds a line, so setting a new X to 1 and then to 2 yields a single "X=2".
  void set(const Change& change) {
    SectionEdit& section = sectionFor(change.section);
    const std::string key = nameKey(change.key);
    if (const auto at = section.keyLine.find(key); at != section.keyLine.end()) {
      values_[at->second] = change.value;
    } else if (const auto added = section.newKey.find(key); added != section.newKey.end()) {
      section.newLines[added->second].second = change.value;
    } else {
      section.newKey.emplace(key, section.newLines.size());
      section.newLines.emplace_back(std::string(trimmed(change.key)), change.value);
    }
  }

  // Makes the section hold just the listed keys. The first remaining line of a listed key survives
  // with its new value, other key lines are marked removed, and listed keys without a line are
  // queued as new. With lines A=1, B=2, A=3 and keys B=5, C=6, both A lines go, B becomes 5 and
  // C=6 is added.
  void replace(std::string_view name, const std::vector<KeyValue>& keys) {
    SectionEdit& section = sectionFor(name);
    std::unordered_map<std::string, const KeyValue*> wanted;
    for (const KeyValue& kv : keys) wanted.try_emplace(nameKey(kv.key), &kv);
    if (section.insertAfter != kAppended) {
      const size_t header = headerOf(name);
      std::unordered_map<std::string, size_t> kept;
      for (size_t i = header + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
        // Lines an earlier replacement removed stay removed; if their key is listed again, it is
        // added as a new line.
        if (lines_[i].kind != Kind::Key || removed_[i]) continue;
        const std::string key = nameKey(lines_[i].name);
        const auto listed = wanted.find(key);
        if (listed == wanted.end() || kept.contains(key)) {
          removed_[i] = true;
          continue;
        }
        kept.emplace(key, i);
        values_[i] = listed->second->value;
      }
      // A later set must find the surviving lines alone; the index of a removed line would take a
      // value that text() skips.
      section.keyLine = std::move(kept);
    }
    section.newKey.clear();
    section.newLines.clear();
    for (const KeyValue& kv : keys) {
      const std::string key = nameKey(kv.key);
      if (section.keyLine.contains(key) || section.newKey.contains(key)) continue;
      section.newKey.emplace(key, section.newLines.size());
      section.newLines.emplace_back(std::string(trimmed(kv.key)), kv.value);
    }
  }

  size_t headerOf(std::string_view name) const { return headers_.at(nameKey(name)); }

  // Returns the section's record, making it on first use. The reference lasts until another new
  // section grows edits_, so callers use it within one change; editIndex_ holds positions rather
  // than pointers for the same reason.
  SectionEdit& sectionFor(std::string_view name) {
    const std::string key = nameKey(name);
    if (const auto known = editIndex_.find(key); known != editIndex_.end()) return edits_[known->second];
    SectionEdit& section = edits_.emplace_back();
    editIndex_.emplace(key, edits_.size() - 1);
    const auto header = headers_.find(key);
    if (header == headers_.end()) {
      section.name = trimmed(name);
      section.insertAfter = kAppended;
      return section;
    }
    section.insertAfter = header->second;
    for (size_t i = header->second + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
      if (lines_[i].kind == Kind::Key) section.keyLine.try_emplace(nameKey(lines_[i].name), i);
      if (!trimmed(text_.substr(lines_[i].begin, lines_[i].contentEnd - lines_[i].begin)).empty())
        section.insertAfter = i;
    }
    return section;
  }

  // A last line without a line feed gets one before a line is added after
  // it; a CR that ends it becomes CR LF rather than part of the next line.
  void endLastLine(std::string& out) const {
    if (out.empty() || out.back() == '\n') return;
    out.append(out.back() == '\r' ? std::string_view("\n") : eol_);
  }

  void appendKeys(std::string& out, const SectionEdit& section) const {
    for (const auto& [key, value] : section.newLines) out.append(key).append("=").append(value).append(eol_);
  }

  std::string_view text_;
  std::vector<Line> lines_;
  std::string_view eol_;
  std::vector<std::optional<std::string>> values_;     // new values of existing key lines
  std::vector<bool> removed_;                          // key lines a section replacement drops
  std::unordered_map<std::string, size_t> headers_;    // name key -> first header line
  std::vector<SectionEdit> edits_;                     // in the order first touched
  std::unordered_map<std::string, size_t> editIndex_;  // name key -> index in edits_
};

}  // namespace

std::string nameKey(std::string_view name) {
  std::string key(trimmed(name));
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

// The value runs to contentEnd, so trailing blanks are part of it and the line end is not. A key
// with nothing after "=" yields an empty string, unlike a missing key, which yields nullopt.
std::optional<std::string> findValue(std::string_view text, std::string_view section, std::string_view key) {
  const std::string wanted = nameKey(key);
  std::optional<std::string> value;
  forEachKeyOf(text, section, [&](const Line& line) {
    if (nameKey(line.name) != wanted) return true;
    value.emplace(text.substr(line.valueBegin, line.contentEnd - line.valueBegin));
    return false;
  });
  return value;
}

std::vector<std::string> keyNames(std::string_view text, std::string_view section) {
  std::vector<std::string> names;
  forEachKeyOf(text, section, [&](const Line& line) {
    names.emplace_back(line.name);
    return true;
  });
  return names;
}

bool hasSection(std::string_view text, std::string_view section) {
  const std::string wanted = nameKey(section);
  bool found = false;
  forEachLine(text, [&](const Line& line) {
    found = line.kind == Kind::Section && nameKey(line.name) == wanted;
    return !found;
  });
  return found;
}

std::vector<KeyValue> sectionValues(std::string_view text, std::string_view section) {
  std::vector<KeyValue> values;
  std::unordered_map<std::string, bool> seen;
  forEachKeyOf(text, section, [&](const Line& line) {
    if (seen.try_emplace(nameKey(line.name), true).second)
      values.push_back({std::string(line.name),
                        std::string(text.substr(line.valueBegin, line.contentEnd - line.valueBegin))});
    return true;
  });
  return values;
}

Index::Index(std::string_view text) {
  Section* current = nullptr;  // null before the first header and under a repeated one
  forEachLine(text, [&](const Line& line) {
    if (line.kind == Kind::Section) {
      // current points into sections_ while more sections are added; that holds because
      // unordered_map keeps its elements in place when it rehashes.
      const auto [at, added] = sections_.try_emplace(nameKey(line.name));
      current = added ? &at->second : nullptr;
    } else if (line.kind == Kind::Key && current) {
      current->keyNames.emplace_back(line.name);
      current->values.try_emplace(nameKey(line.name), text.substr(line.valueBegin, line.contentEnd - line.valueBegin));
    }
    return true;
  });
}

std::optional<std::string> Index::findValue(std::string_view section, std::string_view key) const {
  const auto found = sections_.find(nameKey(section));
  if (found == sections_.end()) return std::nullopt;
  const auto value = found->second.values.find(nameKey(key));
  if (value == found->second.values.end()) return std::nullopt;
  return value->second;
}

std::vector<std::string> Index::keyNames(std::string_view section) const {
  const auto found = sections_.find(nameKey(section));
  return found == sections_.end() ? std::vector<std::string>() : found->second.keyNames;
}

// An "=" in a name would move the split: key "a=b" with value "c" would read back as "a" holding
// "b=c". Brackets are refused because a line such as "[x=1]" is read as a header.
bool isStorableName(std::string_view name) {
  return name.find_first_of("\r\n=[]") == std::string_view::npos && !trimmed(name).empty();
}

bool isStorableValue(std::string_view value) { return value.find_first_of("\r\n") == std::string_view::npos; }

std::string withValues(std::string_view text, const std::vector<Change>& changes, std::string_view newFileLineEnd) {
  Editor editor(text, newFileLineEnd);
  for (const Change& change : changes) editor.apply(change);
  return editor.text();
}

std::string withValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value,
                      std::string_view newFileLineEnd) {
  return withValues(text, {{std::string(section), std::string(key), std::string(value)}}, newFileLineEnd);
}

}  // namespace yirl::ini
