// Where on this computer YIRL looks for games and engines: the home folder,
// the PATH and the folders distributions install Quake II into, and on
// Windows the registry and the folders Windows names. Tests hand in fixture
// trees (and registries) instead of the real ones.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "files/RegistryReader.h"

namespace yirl {

struct WindowsFolders {
  std::string systemDrive;      // %SystemDrive% and a separator, "C:\"
  std::string programFiles;     // %ProgramFiles%
  std::string programFilesX86;  // %ProgramFiles(x86)%
};

struct SystemPlaces {
  std::string home;                        // the user's home folder
  std::string searchPath;                  // the PATH variable
  std::vector<std::string> systemFolders;  // where distribution packages put the game
  std::string xdgDataHome;                 // $XDG_DATA_HOME when absolute, else home/.local/share
  // Windows' (none elsewhere): the registry, read when the finders run,
  // off the way to the first window; its folders; the user's Start menu
  // programs, where shortcuts go.
  std::shared_ptr<const RegistryReader> registry = {};
  WindowsFolders windowsFolders = {};
  std::string startMenuPrograms = {};
};

// This computer's places, from the environment.
SystemPlaces currentSystemPlaces();

}  // namespace yirl
