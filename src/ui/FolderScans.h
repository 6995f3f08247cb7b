// The scans of folders and paks that dialogs run off the interface thread
// (ui/platform/BackgroundScan.h): the installed player models, the maps a
// join looks the server's map up in, the maps the quick game offers, the
// Quake II folders on this computer. Each is the core's own function;
// tests hand in ones that wait, as a slow disk would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "files/GameFolderFinder.h"
#include "files/SystemPlaces.h"
#include "maps/MapFinder.h"
#include "net/JoinChecks.h"
#include "roster/InstalledModels.h"

struct FolderScans {
  std::function<std::vector<yirl::InstalledModel>(const std::string& q2Folder)> installedModels =
      yirl::findInstalledModels;
  std::function<yirl::KnownMaps(const std::string& q2Folder)> knownMaps = yirl::knownMaps;
  std::function<std::vector<std::string>(const yirl::SystemPlaces& places)> quake2Folders = yirl::findQuake2Folders;
  std::function<std::vector<yirl::MapFile>(const std::string& q2Folder)> mapFiles = yirl::findMapFiles;
};
