/*
 * Gathers the maps of a Quake II folder into one FoundMaps collector, which drops repeated names
 * and sorts the rest. The public functions all end up in found(), which walks the content folders
 * in order and, in each, takes the loose maps before those in paks. That order decides which of
 * two maps with the same name is kept. Whether a map is CTF is passed as a callback, so map bytes
 * are read only for a name that is kept and only when the kinds are wanted.
 */
#include "maps/MapFinder.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "files/FileIo.h"
#include "files/FolderEntries.h"
#include "files/GamePaths.h"
#include "maps/BspEntities.h"
#include "maps/MapList.h"
#include "maps/PakDirectory.h"

namespace yirl {
namespace {

constexpr std::string_view kBsp = ".bsp";
constexpr std::string_view kMapsFolder = "maps/";

// Whether the map at `offset` of the file, `length` bytes long, is a CTF
// map; only its header and its entity text are read.
bool isCtfMapAt(const std::string& file, uint64_t offset, uint64_t length) {
  // A map shorter than kBspHeaderPrefix is asked for its own length only, because readFileRange
  // returns nothing when the span runs past the file's end.
  const auto header = readFileRange(file, offset, std::min<uint64_t>(kBspHeaderPrefix, length));
  if (!header) return false;
  const auto lump = bspEntityLump(*header, length);
  if (!lump) return false;
  // The lump's offset counts from the map's start: for a map at 1000 in a pak with its entities at
  // 200, the text is read from 1200.
  const auto entities = readFileRange(file, offset + lump->offset, lump->length);
  return entities && isCtfEntityText(*entities);
}

std::string fileName(const std::string& path) { return fromFsPath(toFsPath(path).filename()); }

class FoundMaps {
 public:
  void add(std::string name, const std::function<bool()>& ctf, const std::string& path, uint64_t offset,
           uint64_t length) {
    // The insert both tests and records the upper-case name, so "Q2DM1" after "q2dm1" ends here,
    // before ctf() would read the second map.
    if (name.empty() || !seen_.insert(toUpperAscii(name)).second) return;
    maps_.push_back({{std::move(name), ctf()}, path, offset, length});
  }
  std::vector<MapFile> sorted() {
    // The list is moved out at the end, so this is called once, after the last add().
    std::sort(maps_.begin(), maps_.end(),
              [](const MapFile& a, const MapFile& b) { return toUpperAscii(a.map.name) < toUpperAscii(b.map.name); });
    return std::move(maps_);
  }

 private:
  std::set<std::string> seen_;
  std::vector<MapFile> maps_;
};

// Whether each map's kind is read: that means reading into every map, where
// its name alone is in the pak's directory.
enum class Kinds { Read, Skipped };

void addLooseMaps(FoundMaps& found, const std::string& gameFolder, Kinds kinds) {
  const auto maps = childIgnoringCase(gameFolder, "maps");
  if (!maps) return;
  for (const std::string& bsp : filesEndingWith(*maps, kBsp)) {
    const std::string name = fileName(bsp);
    std::error_code ec;
    const uint64_t size = std::filesystem::file_size(toFsPath(bsp), ec);
    // Cutting the four characters of ".bsp" turns "q2dm1.bsp" into "q2dm1". A file whose size
    // cannot be told is still listed, with length 0 and not as CTF. The lambda holds references to
    // this pass's locals, which is fine because add() calls it at once and does not keep it.
    found.add(
        name.substr(0, name.size() - kBsp.size()),
        [&] { return kinds == Kinds::Read && !ec && isCtfMapAt(bsp, 0, size); }, bsp, 0, ec ? 0 : size);
  }
}

void addPakMaps(FoundMaps& found, const std::string& gameFolder, Kinds kinds) {
  for (const std::string& pak : filesEndingWith(gameFolder, ".pak")) {
    const auto entries = readPakFile(pak);
    if (!entries) continue;
    for (const PakEntry& entry : *entries) {
      const std::string& stored = entry.name;
      // The length test comes first: it drops "maps/.bsp", which has no name, and keeps the
      // subtraction below from wrapping around.
      if (stored.size() <= kMapsFolder.size() + kBsp.size() ||
          !equalsIgnoringCase(std::string_view(stored).substr(0, kMapsFolder.size()), kMapsFolder) ||
          !endsWithIgnoringCase(stored, kBsp))
        continue;
      // For "maps/q2dm1.bsp" this takes 14 - 5 - 4 = 5 characters from position 5: "q2dm1".
      const std::string name = stored.substr(kMapsFolder.size(), stored.size() - kMapsFolder.size() - kBsp.size());
      if (name.find('/') != std::string::npos) continue;  // only maps the game finds by their bare name
      found.add(
          name, [&] { return kinds == Kinds::Read && isCtfMapAt(pak, entry.offset, entry.length); }, pak, entry.offset,
          entry.length);
    }
  }
}

std::vector<MapFile> found(const std::string& q2Folder, Kinds kinds) {
  FoundMaps found;
  for (const std::string& folder : contentFolders(q2Folder)) {
    addLooseMaps(found, folder, kinds);
    addPakMaps(found, folder, kinds);
  }
  return found.sorted();
}

}  // namespace

std::vector<FoundMap> findMaps(const std::string& q2Folder) {
  std::vector<FoundMap> maps;
  for (MapFile& file : found(q2Folder, Kinds::Read)) maps.push_back(std::move(file.map));
  return maps;
}

std::vector<MapFile> findMapFiles(const std::string& q2Folder) { return found(q2Folder, Kinds::Read); }

std::vector<std::string> findMapNames(const std::string& q2Folder) {
  std::vector<std::string> names;
  // With the kinds skipped, ctf is false for every map here, so only the names are handed on.
  for (MapFile& file : found(q2Folder, Kinds::Skipped)) names.push_back(std::move(file.map.name));
  return names;
}

std::vector<FoundMap> mapCompletions(const std::string& q2Folder, const std::vector<std::string>& listEntries) {
  std::set<std::string> listed;
  for (const std::string& entry : listEntries) listed.insert(toUpperAscii(entry));
  std::vector<FoundMap> offered;
  for (FoundMap& map : findMaps(q2Folder)) {
    const std::string upper = toUpperAscii(map.name);
    // The prefixes are upper case already, so "q2dm1" is matched by a list entry "(d_m) Q2dm1".
    if (listed.count(upper) || listed.count("(D_M) " + upper) || listed.count("(CTF) " + upper)) continue;
    offered.push_back(std::move(map));
  }
  return offered;
}

}  // namespace yirl
