// Where Quake II is on a Windows computer: the Steam installations the
// registry names (and the usual ones), the games GOG's installers and the
// uninstall list record, and the folders players and installers usually
// choose. Plain rules over registry values and folder names, so they are
// tested on every system; currentSystemPlaces() feeds them the real ones.
#pragma once

#include <string>

#include "files/RegistryReader.h"
#include "files/SystemPlaces.h"

namespace yirl {

struct WindowsFolders {
  std::string systemDrive;      // %SystemDrive%, "C:"
  std::string programFiles;     // %ProgramFiles%
  std::string programFilesX86;  // %ProgramFiles(x86)%
};

// Fills the finder's Windows places of `places` (Steam folders, installed
// games, folders of games, the game's usual folders) from `registry` and
// `folders`, each once.
void setWindowsGamePlaces(SystemPlaces& places, const RegistryReader& registry, const WindowsFolders& folders);

}  // namespace yirl
