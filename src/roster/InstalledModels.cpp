/*
 * Gathers player models and skins from game folders and pak directories into one ModelFinds, which
 * merges whatever the places hold under upper-case keys. Folder files and pak entries both end in
 * its file(), which sorts them into geometry and pictures by name alone. Nothing is judged
 * complete until models() runs after the last place has been added, since a model's geometry,
 * skins and icons may each come from a different place. The two functions at the end merge the
 * result into a dialog's list items.
 */
#include "roster/InstalledModels.h"

#include <algorithm>
#include <map>
#include <set>

#include "files/FileIo.h"
#include "files/FolderEntries.h"
#include "files/GamePaths.h"
#include "maps/MapList.h"
#include "maps/PakDirectory.h"
#include "roster/BotRoster.h"
#include "roster/RosterText.h"

namespace yirl {
namespace {

constexpr std::string_view kPlayers = "players";
constexpr std::string_view kGeometry = "tris.md2";
constexpr std::string_view kSkinEnd = ".pcx";
constexpr std::string_view kIconStem = "_I";  // of an icon's name in upper case, before ".pcx"

bool lessIgnoringCase(const std::string& a, const std::string& b) { return toUpperAscii(a) < toUpperAscii(b); }

// A name the roster, the lists and the game's player settings can carry as it is.
bool isKeepableName(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || rostertext::hasUserinfoSeparator(name)) return false;
  // Bytes above 127 fail whether char is signed or not: as negative values they are not above ' ',
  // as positive ones not below 127.
  return std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 127 && c != '/'; });
}

// What the places hold, gathered by the model's name in upper case.
class ModelFinds {
 public:
  void geometry(std::string_view model) {
    // The 2 stands for the "/" and a skin of at least one byte, so a model name of 22 bytes passes
    // and one of 23 is refused.
    if (!isKeepableName(model) || model.size() + 2 > kMaxModelSkinLength) return;
    entry(model).hasGeometry = true;
  }
  // A picture of the model's, "<name>.pcx": a skin, or a skin's icon.
  void picture(std::string_view model, std::string_view name) {
    if (!isKeepableName(model) || !isKeepableName(name)) return;
    // This makes an entry even for a model without geometry so far, because its tris.md2 may turn
    // up in a later place.
    Found& found = entry(model);
    // emplace leaves an existing key alone, so the first spelling found stays.
    found.pictures.emplace(toUpperAscii(name), name);
  }
  // A path inside a pak, "players/<model>/<file>".
  void pakPath(std::string_view path) {
    // For "players/male/grunt.pcx" the slashes are at 7 and 12, which gives the model "male" and
    // the file "grunt.pcx". Files lying directly in players or deeper than the model's folder are
    // passed over.
    const std::size_t first = path.find('/');
    if (first == std::string_view::npos || !equalsIgnoringCase(path.substr(0, first), kPlayers)) return;
    const std::size_t second = path.find('/', first + 1);
    if (second == std::string_view::npos) return;
    const std::string_view model = path.substr(first + 1, second - first - 1);
    const std::string_view file = path.substr(second + 1);
    if (file.find('/') != std::string_view::npos) return;
    this->file(model, file);
  }
  void file(std::string_view model, std::string_view file) {
    if (equalsIgnoringCase(file, kGeometry))
      geometry(model);
    else if (endsWithIgnoringCase(file, kSkinEnd))
      picture(model, file.substr(0, file.size() - kSkinEnd.size()));
  }

  // Moves the models out of the map, so it is to be called once, after everything is gathered.
  std::vector<InstalledModel> models() {
    std::vector<InstalledModel> models;
    for (auto& [key, found] : byName_) {
      if (!found.hasGeometry) continue;
      // A skin is a picture with its icon, "<skin>_i.pcx", among the
      // model's files, as the game's player menu offers them.
      for (const auto& [upper, name] : found.pictures)
        if (!upper.ends_with(kIconStem) && found.pictures.count(upper + std::string(kIconStem)) &&
            found.model.name.size() + 1 + name.size() <= kMaxModelSkinLength)
          found.model.skins.push_back(name);
      std::sort(found.model.skins.begin(), found.model.skins.end(), lessIgnoringCase);
      models.push_back(std::move(found.model));
    }
    return models;  // the map's order is the upper-case names'
  }

 private:
  struct Found {
    InstalledModel model;
    bool hasGeometry = false;
    std::map<std::string, std::string> pictures;  // by the upper-case name; the first spelling found
  };
  Found& entry(std::string_view model) {
    Found& found = byName_[toUpperAscii(model)];
    // An empty name marks an entry just made; this works because callers pass only names that
    // isKeepableName accepted, which are never empty.
    if (found.model.name.empty()) found.model.name = model;
    return found;
  }
  std::map<std::string, Found> byName_;
};

std::string fileName(const std::string& path) { return fromFsPath(toFsPath(path).filename()); }

void addModelFolders(ModelFinds& finds, const std::string& gameFolder) {
  const auto players = childIgnoringCase(gameFolder, kPlayers);
  if (!players) return;
  for (const std::string& folder : subfolders(*players)) {
    const std::string model = fileName(folder);
    for (const std::string& file : filesEndingWith(folder, ""))  // every regular file
      finds.file(model, fileName(file));
  }
}

void addPaks(ModelFinds& finds, const std::string& gameFolder) {
  for (const std::string& pak : filesEndingWith(gameFolder, ".pak")) {
    const auto entries = readPakFile(pak);
    if (!entries) continue;
    for (const PakEntry& entry : *entries) finds.pakPath(entry.name);
  }
}

}  // namespace

std::vector<InstalledModel> findInstalledModels(const std::string& q2Folder) {
  ModelFinds finds;
  for (const std::string& folder : contentFolders(q2Folder)) {
    // Folders go before paks because the first spelling found wins.
    addModelFolders(finds, folder);
    addPaks(finds, folder);
  }
  return finds.models();
}

std::vector<InstalledModel> modelsInPak(std::string_view pakBytes) {
  ModelFinds finds;
  if (const auto entries = readPakDirectory(pakBytes))
    for (const PakEntry& entry : *entries) finds.pakPath(entry.name);
  return finds.models();
}

std::vector<std::string> withInstalledModels(std::vector<std::string> items,
                                             const std::vector<InstalledModel>& installed) {
  // Holds the upper-case names already in the list and grows with each one appended, so a name is
  // not added twice. Duplicates among the incoming items stay as they are.
  std::set<std::string> listed;
  for (const std::string& item : items) listed.insert(toUpperAscii(item));
  for (const InstalledModel& model : installed)
    if (listed.insert(toUpperAscii(model.name)).second) items.push_back(model.name);
  return items;
}

std::vector<std::string> withInstalledSkins(std::vector<std::string> items,
                                            const std::vector<InstalledModel>& installed, std::string_view modelText) {
  const auto model = std::find_if(installed.begin(), installed.end(),
                                  [&](const InstalledModel& each) { return equalsIgnoringCase(each.name, modelText); });
  // A model text that matches no installed model, such as one typed by hand, leaves the list
  // unchanged.
  if (model == installed.end()) return items;
  std::set<std::string> listed;
  for (const std::string& item : items) listed.insert(toUpperAscii(item));
  for (const std::string& skin : model->skins)
    if (listed.insert(toUpperAscii(skin)).second) items.push_back(skin);
  return items;
}

}  // namespace yirl
