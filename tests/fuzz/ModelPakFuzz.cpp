// Fuzz target for the installed-model finder's reading of a pak. Invariant:
// each model found has its tris.md2 in the pak's directory, each skin its
// <skin>.pcx and its <skin>_i.pcx icon beside it and is no icon itself;
// names are printable ASCII without blanks, separators or the bytes a
// player's settings refuse ('"', ';'), every model/skin fits the roster's field,
// models and each model's skins come once ignoring case, sorted.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "maps/MapList.h"
#include "maps/PakDirectory.h"
#include "roster/BotRoster.h"
#include "roster/InstalledModels.h"
#include "support/FuzzCheck.h"

namespace {

bool keepable(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c <= ' ' || c >= 127 || c == '/' || c == '\\' || c == '"' || c == ';') return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const auto models = yirl::modelsInPak(file);
  const auto entries = yirl::readPakDirectory(file);
  FUZZ_CHECK(models.empty() || entries);
  std::set<std::string> paths;  // upper case
  if (entries)
    for (const yirl::PakEntry& entry : *entries) paths.insert(yirl::toUpperAscii(entry.name));

  std::string previous;
  for (const yirl::InstalledModel& model : models) {
    FUZZ_CHECK(keepable(model.name));
    const std::string key = yirl::toUpperAscii(model.name);
    FUZZ_CHECK(previous.empty() || previous < key);
    previous = key;
    FUZZ_CHECK(paths.count("PLAYERS/" + key + "/TRIS.MD2"));
    std::string previousSkin;
    for (const std::string& skin : model.skins) {
      FUZZ_CHECK(keepable(skin));
      FUZZ_CHECK(model.name.size() + 1 + skin.size() <= yirl::kMaxModelSkinLength);
      const std::string skinKey = yirl::toUpperAscii(skin);
      FUZZ_CHECK(previousSkin.empty() || previousSkin < skinKey);
      previousSkin = skinKey;
      FUZZ_CHECK(paths.count("PLAYERS/" + key + "/" + skinKey + ".PCX"));
      FUZZ_CHECK(paths.count("PLAYERS/" + key + "/" + skinKey + "_I.PCX"));
      FUZZ_CHECK(!skinKey.ends_with("_I"));
    }
  }
  return 0;
}
