// Where on this computer YIRL looks for games and engines: the home folder,
// the PATH and the folders distributions install Quake II into, and on
// Windows the folders its registry names. Tests hand in fixture trees
// instead of the real ones.
#pragma once

#include <string>
#include <vector>

namespace yirl {

struct SystemPlaces {
  std::string home;                        // the user's home folder
  std::string searchPath;                  // the PATH variable
  std::vector<std::string> systemFolders;  // Quake II folders packages and players usually choose
  std::string xdgDataHome;                 // $XDG_DATA_HOME when absolute, else home/.local/share
  // Named by Windows (its registry and its usual folders); empty elsewhere.
  std::vector<std::string> steamFolders = {};    // Steam's installations
  std::vector<std::string> installedGames = {};  // game folders their installers recorded
  std::vector<std::string> gameLibraries = {};   // folders holding games, each in a folder of its own
  std::string startMenuPrograms = {};            // the user's Start menu programs, where shortcuts go
};

// This computer's places, from the environment (and on Windows the registry).
SystemPlaces currentSystemPlaces();

}  // namespace yirl
