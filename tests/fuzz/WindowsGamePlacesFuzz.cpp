// Fuzz target for the rules over the registry values that installers leave
// (files/WindowsGamePlaces). Input: lines of "key<TAB>name<TAB>value", the
// registry's text values. Invariant: each place is listed once, is a full
// path and ends in no separator (but for a drive's root), there are no more
// installed games than values that name folders, and the finder over
// places that do not exist finds nothing.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "files/FileIo.h"
#include "files/GameFolderFinder.h"
#include "files/WindowsGamePlaces.h"
#include "support/FuzzCheck.h"
#include "support/TableRegistry.h"

namespace {

void checkOnceAndWhole(const std::vector<std::string>& places) {
  std::set<std::string> seen;
  for (const std::string& place : places) {
    FUZZ_CHECK(yirl::toFsPath(place).is_absolute());
    FUZZ_CHECK(seen.insert(place).second);
    FUZZ_CHECK(place.size() <= 3 || (place.back() != '/' && place.back() != '\\'));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto registry = std::make_shared<TableRegistry>();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty()) {
    const std::string_view line = input.substr(0, input.find('\n'));
    input.remove_prefix(std::min(input.size(), line.size() + 1));
    const size_t tab = line.find('\t'), second = line.find('\t', tab == std::string_view::npos ? tab : tab + 1);
    if (second == std::string_view::npos) continue;
    registry->values[{std::string(line.substr(0, tab)), std::string(line.substr(tab + 1, second - tab - 1))}] =
        std::string(line.substr(second + 1));
  }
  const yirl::WindowsFolders folders{"/nonexistent/C", "/nonexistent/C/Program Files",
                                     "/nonexistent/C/Program Files (x86)"};
  const yirl::WindowsGamePlaces places = yirl::windowsGamePlaces(*registry, folders);
  for (const auto* list : {&places.steamFolders, &places.installedGames, &places.gameLibraries, &places.gameFolders})
    checkOnceAndWhole(*list);
  FUZZ_CHECK(places.gameLibraries.size() == 5 && places.gameFolders.size() == 4);
  size_t fromRegistry = 0;
  for (const auto& [where, value] : registry->values)
    if (where.second == "path" || where.second == "InstallLocation") ++fromRegistry;
  FUZZ_CHECK(places.installedGames.size() <= fromRegistry);

  yirl::SystemPlaces system;
  system.registry = registry;
  system.windowsFolders = folders;
  for (const std::string& found : yirl::findQuake2Folders(system)) FUZZ_CHECK(!found.starts_with("/nonexistent"));
  return 0;
}
