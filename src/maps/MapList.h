// The map list's entries: a six-character kind prefix, "(D_M) " or "(CTF) ",
// followed by the Quake II map name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yirl {

// The thirteen maps that come with the game, always first, never sorted.
const std::vector<std::string>& builtInMapEntries();

// The list shows and hands back every entry in upper case.
std::string toUpperAscii(std::string_view text);

// Index of the first entry that begins with `prefix`, ignoring case, or -1.
int firstEntryStartingWith(const std::vector<std::string>& entries, std::string_view prefix);

}  // namespace yirl
