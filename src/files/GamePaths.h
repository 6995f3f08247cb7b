// Paths of the game's files. The Quake II folder is a native path; the fixed
// relative paths ("\yir\bots.cfg") are written with backslashes and joined to
// it by plain concatenation, the backslashes turned into the native separator.
#pragma once

#include <string>
#include <string_view>

namespace yirl {

std::string gamePath(std::string_view q2Folder, std::string_view relativePath);

}  // namespace yirl
