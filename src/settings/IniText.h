// The INI text behind the profile, read the way the Windows profile functions
// read it so that a file written there means the same here:
//  - section and key names compare without regard to ASCII letter case;
//  - blanks around a key name are not part of it;
//  - a section header runs from "[" to the last "]" of its line;
//  - the first of duplicate sections or keys wins;
//  - a value is everything after the first "=", exactly as written;
//  - LF and CR LF line ends are both fine.
// Lines that are neither a header nor a key (comments, junk) and everything
// a write does not touch stay byte for byte as they were.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yirl::ini {

std::optional<std::string> findValue(std::string_view text, std::string_view section,
                                     std::string_view key);

// The key names of `section` as findValue sees them: those of its first
// header's lines, trimmed, in file order (a duplicate name more than once).
std::vector<std::string> keyNames(std::string_view text, std::string_view section);

// Whether a name or value can be stored without breaking the line structure.
bool isStorableName(std::string_view name);
bool isStorableValue(std::string_view value);

// `text` with the key set to `value`: the first matching key line gets the
// new value, or the key is added at the end of its section, or the section
// is appended. New lines use the line end the text already uses, else
// `newFileLineEnd`. Names and value must be storable.
std::string withValue(std::string_view text, std::string_view section, std::string_view key,
                      std::string_view value, std::string_view newFileLineEnd);

}  // namespace yirl::ini
