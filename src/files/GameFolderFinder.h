// Finding the Quake II folders on this computer, so the player can pick one
// instead of browsing for it. A folder counts when it holds baseq2 with
// pak0.pak in it, in any letter case.
#pragma once

#include <string>
#include <vector>

#include "files/SystemPlaces.h"

namespace yirl {

bool isQuake2Folder(const std::string& folder);

// Every Quake II folder found, each once, in this order: Steam libraries
// (with the extra libraries of libraryfolders.vdf), the games installers
// recorded in the registry, GOG and Heroic install folders (with those
// Heroic's installed.json names), the home folder's usual game folders,
// the folders of games, the distributions' and the usual folders. The
// registry is read now.
std::vector<std::string> findQuake2Folders(const SystemPlaces& places);

}  // namespace yirl
