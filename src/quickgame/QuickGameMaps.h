// The maps the quick game offers for a mode: the built-in ones, the user's
// own of the map list and every map found in the Quake II folder and its
// paks, each once, with where its bytes lie when it is installed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "maps/MapFinder.h"

namespace yirl {

struct QuickGameMap {
  std::string name;  // as the game names it
  bool ctf = false;  // its kind: the found map's entities, else its list entry's prefix
  // Where the map lies when it is installed.
  std::optional<MapFile> file;
  // The entry the map list holds for it ("(CTF) Q2CTF1"), empty for a found
  // map the list lacks: the quick game adds it, as Add would.
  std::string listEntry;
  // The list entry's kind, when it disagrees with the map's entities.
  bool listKindDiffers = false;
};

// Every map, the built-in ones first, then the user's own, then the others
// found, by name. `listEntries` are the map list's entries (built-in and custom).
std::vector<QuickGameMap> quickGameMaps(const std::vector<std::string>& listEntries, const std::vector<MapFile>& found);

// Whether the map can be played in `mode`: CTF maps in CTF, the others in
// DeathMatch and TeamPlay.
bool suitsMode(const QuickGameMap& map, int mode);

// The map list entry a launch on the map names: "(CTF) NAME" or "(D_M) NAME",
// in upper case as the list shows it.
std::string quickGameMapEntry(const QuickGameMap& map);

}  // namespace yirl
