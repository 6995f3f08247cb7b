// Where Quake II is on a Windows computer: the Steam installations the
// registry names (and the usual ones), the games GOG's installers and the
// list of installed programs record, and the folders players and
// installers usually choose. Plain rules over registry values and folder
// names, so they are tested on every system.
#pragma once

#include <string>
#include <vector>

#include "files/RegistryReader.h"
#include "files/SystemPlaces.h"

namespace yirl {

struct WindowsGamePlaces {
  std::vector<std::string> steamFolders;    // Steam's installations
  std::vector<std::string> installedGames;  // game folders their installers recorded
  std::vector<std::string> gameLibraries;   // folders holding games, each in a folder of its own
  std::vector<std::string> gameFolders;     // the game's usual folders
};

// Each place once, in the order the finder looks.
WindowsGamePlaces windowsGamePlaces(const RegistryReader& registry, const WindowsFolders& folders);

}  // namespace yirl
