// Valve's KeyValues text ("VDF"), as Steam keeps its library list in
// steamapps/libraryfolders.vdf: quoted keys followed by a quoted value or a
// block in braces. Read forgivingly: whatever cannot be understood is
// skipped, nothing is ever read past the end of the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yirl {

struct VdfEntry {
  std::string key;
  std::string value;               // when not a block
  std::vector<VdfEntry> children;  // when a block
  bool block = false;
  bool operator==(const VdfEntry&) const = default;
};

// Blocks nested deeper than this are skipped whole.
constexpr int kVdfMaxDepth = 64;

std::vector<VdfEntry> parseVdf(std::string_view text);

// The library folders that libraryfolders.vdf lists, in file order: the
// "path" of each numbered block, or, in the older layout, the numbered
// values themselves.
std::vector<std::string> steamLibraryFolders(std::string_view libraryFoldersVdf);

}  // namespace yirl
