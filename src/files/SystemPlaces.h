// Where on this computer YIRL looks for games and engines: the home folder,
// the PATH and the folders distributions install Quake II into. Tests hand
// in fixture trees instead of the real ones.
#pragma once

#include <string>
#include <vector>

namespace yirl {

struct SystemPlaces {
  std::string home;                        // the user's home folder
  std::string searchPath;                  // the PATH variable
  std::vector<std::string> systemFolders;  // where distribution packages put the game
  std::string xdgDataHome;                 // $XDG_DATA_HOME when absolute, else home/.local/share
};

// This computer's places, from the environment.
SystemPlaces currentSystemPlaces();

}  // namespace yirl
