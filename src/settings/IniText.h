// The INI text behind the profile, read the way the Windows profile functions
// read it so that a file written there means the same here:
//  - section and key names compare without regard to ASCII letter case;
//  - blanks around a section or key name are not part of it;
//  - a section header runs from "[" to the last "]" of its line;
//  - the first of duplicate sections or keys wins;
//  - a value is everything after the first "=", exactly as written;
//  - LF and CR LF line ends are both fine, and so is a CR ending the last line;
//  - a UTF-8 byte order mark at the start (Notepad writes one) is no text.
// Lines that are neither a header nor a key (comments, junk), the byte order
// mark and everything a write does not touch stay byte for byte as they were.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace yirl::ini {

std::optional<std::string> findValue(std::string_view text, std::string_view section, std::string_view key);

// The key names of `section` as findValue sees them: those of its first
// header's lines, trimmed, in file order (a duplicate name more than once).
std::vector<std::string> keyNames(std::string_view text, std::string_view section);

// One parse of a text for many lookups: findValue and keyNames on it answer
// what the functions above answer on the text, each without a pass over it
// (which the functions above make, building nothing else).
class Index {
 public:
  explicit Index(std::string_view text);
  std::optional<std::string> findValue(std::string_view section, std::string_view key) const;
  std::vector<std::string> keyNames(std::string_view section) const;

 private:
  struct Section {
    std::vector<std::string> keyNames;                    // trimmed, in file order
    std::unordered_map<std::string, std::string> values;  // name key -> value of its first line
  };
  std::unordered_map<std::string, Section> sections_;  // name key -> its first header's keys
};

// Whether a name or value can be stored without breaking the line structure.
bool isStorableName(std::string_view name);
bool isStorableValue(std::string_view value);

struct KeyValue {
  std::string key;
  std::string value;
  bool operator==(const KeyValue&) const = default;
};

struct Change {
  std::string section;
  std::string key;
  std::string value;
  // When set, the change replaces the keys of `section` instead of setting
  // one: every key line of its first header goes, except the first line of
  // each key listed here, which takes the listed value; listed keys without
  // a line are added. Other lines of the section stay. `key` and `value`
  // are then unused.
  std::optional<std::vector<KeyValue>> sectionKeys = std::nullopt;
};

// `text` with every change applied in order, as if each were made on the
// text the one before it left: the first matching key line gets the new
// value, or the key is added after its section's last non-empty line, or the
// section is appended after a blank line. New lines use the line end the
// text already uses, else `newFileLineEnd`. Names and values must be
// storable. One pass over the text, however many changes.
std::string withValues(std::string_view text, const std::vector<Change>& changes, std::string_view newFileLineEnd);

// Whether the text has a header of `section`.
bool hasSection(std::string_view text, std::string_view section);

// The keys of `section` as findValue sees them, in file order, each once.
std::vector<KeyValue> sectionValues(std::string_view text, std::string_view section);

std::string withValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value,
                      std::string_view newFileLineEnd);

// The name as the file's rules see it: blanks around it dropped, ASCII
// letters in lower case. Two names are the same when their keys are.
std::string nameKey(std::string_view name);

}  // namespace yirl::ini
