/*
 * Gathers the places of a system other than Windows from three environment variables and a fixed
 * list of Quake II folders. No folder is checked for existence here, and the Windows fields keep
 * their empty defaults.
 */
#ifndef _WIN32  // Windows: files/SystemPlacesWindows.cpp

#include "files/SystemPlaces.h"

#include <cstdlib>

#include "files/FileIo.h"

namespace yirl {
namespace {

std::string environment(const char* name) {
  // getenv gives null for an unset variable, and a std::string must not be built from null.
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

SystemPlaces currentSystemPlaces() {
  SystemPlaces places;
  places.home = environment("HOME");
  places.searchPath = environment("PATH");
  // A relative XDG_DATA_HOME counts as unset: no desktop menu looks there.
  places.xdgDataHome = environment("XDG_DATA_HOME");
  if (!toFsPath(places.xdgDataHome).is_absolute()) places.xdgDataHome.clear();
  // Comes after the clearing above, so unset and relative values both fall back: HOME=/home/u
  // gives /home/u/.local/share. Without a home it stays empty.
  if (places.xdgDataHome.empty() && !places.home.empty()) places.xdgDataHome = places.home + "/.local/share";
  places.systemFolders = {"/usr/share/games/quake2", "/usr/local/share/games/quake2",
                          "/usr/share/quake2",       "/usr/lib/quake2",
                          "/usr/lib/games/quake2",   "/usr/local/games/quake2",
                          "/usr/games/quake2",       "/opt/quake2",
                          "/opt/yamagi-quake2",      "/var/games/quake2"};
  return places;
}

}  // namespace yirl

#endif
