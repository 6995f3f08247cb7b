// Looking into folders whose names' letter case nobody can be sure of: a
// Quake II folder copied from Windows may hold "BASEQ2/PAK0.PAK" or
// "Quake2.exe" as well as the usual lower-case names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yirl {

// The full path of the entry of `folder` called `name` in any letter case
// (an exact match first), or nothing.
std::optional<std::string> childIgnoringCase(const std::string& folder, std::string_view name);

// The folders directly inside `folder`, sorted by name; none when it cannot be read.
std::vector<std::string> subfolders(const std::string& folder);

// The regular files directly inside `folder` whose names end in `extension`
// (".bsp"), any letter case, sorted by name.
std::vector<std::string> filesEndingWith(const std::string& folder, std::string_view extension);

bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool endsWithIgnoringCase(std::string_view text, std::string_view suffix);

}  // namespace yirl
