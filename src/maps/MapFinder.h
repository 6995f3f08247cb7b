// The maps installed in a Quake II folder, offered as completions when the
// player adds a map: loose .bsp files under baseq2/maps and yir/maps, and
// those inside the .pak files of baseq2 and yir.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yirl {

struct FoundMap {
  std::string name;  // as the game names it: the file name without ".bsp"
  bool ctf = false;  // its entities hold team starts or flags
  bool operator==(const FoundMap&) const = default;
};

// A found map and where its bytes lie: a loose file (offset 0) or a span
// of a pak.
struct MapFile {
  FoundMap map;
  std::string path;
  uint64_t offset = 0;
  uint64_t length = 0;
};

// Every map found, each name once (ignoring case, the first found wins),
// sorted by name ignoring case. A damaged pak or map costs only itself.
std::vector<FoundMap> findMaps(const std::string& q2Folder);
// The same maps with their places, for what reads a map itself.
std::vector<MapFile> findMapFiles(const std::string& q2Folder);

// The same maps' names only, in the same order: only the folders and the
// paks' directories are read, never the maps themselves, so a large pak
// costs its directory alone.
std::vector<std::string> findMapNames(const std::string& q2Folder);

// The found maps the map list does not hold yet: a name matching an entry
// ignoring case, bare or after either kind prefix (as Add refuses it), is
// left out, so the built-in maps are never offered twice.
std::vector<FoundMap> mapCompletions(const std::string& q2Folder, const std::vector<std::string>& listEntries);

}  // namespace yirl
