/*
 * Merges the map list with the maps found on disk, matching names without regard to case. List
 * entries come first and in their own order, each joined to its found file if there is one; found
 * maps the list lacks follow with an empty entry. That empty entry later tells the entry builder
 * to make one up.
 */
#include "quickgame/QuickGameMaps.h"

#include <map>

#include "bots/LoaderInputs.h"
#include "maps/CustomMaps.h"
#include "maps/MapList.h"

namespace yirl {
namespace {

constexpr size_t kPrefixSize = 6;  // "(CTF) "

}  // namespace

std::vector<QuickGameMap> quickGameMaps(const std::vector<std::string>& listEntries,
                                        const std::vector<MapFile>& found) {
  std::map<std::string, const MapFile*> foundByName;
  // The first file of a name wins, since emplace keeps an existing key. The pointers lead into
  // `found`, which must not change meanwhile.
  for (const MapFile& file : found) foundByName.emplace(toUpperAscii(file.map.name), &file);
  std::vector<QuickGameMap> maps;
  std::map<std::string, bool> listed;
  for (const std::string& entry : listEntries) {
    // An entry no longer than its prefix holds no name.
    if (entry.size() <= kPrefixSize) continue;
    const std::string name = entry.substr(kPrefixSize);
    if (!listed.emplace(toUpperAscii(name), true).second) continue;
    QuickGameMap map{name, modeForMapKind(toUpperAscii(mapKind(entry))) == kModeCtf, std::nullopt, entry, false};
    if (const auto file = foundByName.find(toUpperAscii(name)); file != foundByName.end()) {
      map.file = *file->second;
      map.listKindDiffers = map.ctf != file->second->map.ctf;
    }
    maps.push_back(std::move(map));
  }
  for (const MapFile& file : found)
    if (!listed.count(toUpperAscii(file.map.name))) maps.push_back({file.map.name, file.map.ctf, file, "", false});
  return maps;
}

bool suitsMode(const QuickGameMap& map, int mode) { return map.ctf == (mode == kModeCtf); }

std::string quickGameMapEntry(const QuickGameMap& map) {
  // A listed map keeps its own prefix; an unlisted non-CTF map "q2dm1" becomes "(D_M) Q2DM1".
  if (!map.listEntry.empty()) return toUpperAscii(map.listEntry);
  return toUpperAscii((map.ctf ? "(CTF) " : "(D_M) ") + map.name);
}

}  // namespace yirl
