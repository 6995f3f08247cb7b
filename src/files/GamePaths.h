// Paths of the game's files. The Quake II folder is a native path; the fixed
// relative paths ("\yir\bots.cfg") are written with backslashes and joined to
// it by plain concatenation, the backslashes turned into the native separator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yirl {

std::string gamePath(std::string_view q2Folder, std::string_view relativePath);

// Makes the mod's own "yirl" folder, where YIRL writes its launch files, when
// the mod's folder is there but that one is not yet.
void makeYirlFolder(const std::string& q2Folder);

// The game folders of the Quake II folder that the game takes maps and
// models from, those present: baseq2, then yir, each in any letter case.
std::vector<std::string> contentFolders(const std::string& q2Folder);

// The wizard closing page's word when the chosen Quake II folder cannot serve YIRL
// (none chosen, or no "yir" mod folder in it); empty when it looks right.
std::string folderHint(const std::string& q2Folder);

}  // namespace yirl
