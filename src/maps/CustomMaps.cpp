#include "maps/CustomMaps.h"

#include <algorithm>
#include <functional>

#include "maps/MapList.h"
#include "settings/IniText.h"
#include "settings/ProfileReadSession.h"

namespace yirl {
namespace {

constexpr std::string_view kSection = "CUSTOMMAPS";
constexpr std::string_view kCount = "NOCUSTOMMAPS";
constexpr size_t kPrefixLength = 6;
constexpr std::string_view kUnstorable = "A map entry cannot be stored in the settings.";

std::string entryKey(int number) { return std::string(kCount) + std::to_string(number); }

// The name goes onto the Quake II command line, which is split at blanks,
// and into a batch file that cmd.exe interprets.
bool breaksTheCommandLine(unsigned char c) {
  // The unsigned type matters: as a negative char, a byte from 0x80 up would count as below the
  // blank and be refused.
  return c <= ' ' || c == 0x7F || std::string_view("&|<>^\"%").find(static_cast<char>(c)) != std::string_view::npos;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) { return toUpperAscii(a) == toUpperAscii(b); }

// Numbers the maps from 1 and empties the key after the last, so loading
// finds exactly them: a gap or a damaged count before would hide the maps
// after it. Only keys whose value changes are written; after a removal the
// key after the last is stored empty all the same, as the list always did.
bool storeMaps(Profile& profile, const std::vector<std::string>& maps, bool removal) {
  bool stored = true;
  const int count = static_cast<int>(maps.size());
  for (int i = 1; i <= count; ++i)
    if (profile.GetProfileString(kSection, entryKey(i), "") != maps[i - 1])
      stored = profile.WriteProfileString(kSection, entryKey(i), maps[i - 1]) && stored;
  if (removal || !profile.GetProfileString(kSection, entryKey(count + 1), "").empty())
    stored = profile.WriteProfileString(kSection, entryKey(count + 1), "") && stored;
  return profile.WriteProfileInt(kSection, kCount, count) && stored;
}

CustomMapsChange failedChange(std::string_view error) {
  CustomMapsChange failed;
  failed.saved = false;
  failed.message = mapListFailureMessage(error);
  return failed;
}

// Runs `edit` on the maps as stored, under the profile's lock: `change.maps`
// holds them, and the maps the edit leaves there are stored when it returns
// true.
CustomMapsChange changeStoredMaps(Profile& profile, bool removal,
                                  const std::function<bool(CustomMapsChange& change)>& edit) {
  CustomMapsChange change;
  std::string error;
  const bool saved = profile.update(
      [&] {
        change.maps = loadCustomMaps(profile);
        if (!edit(change)) return false;
        if (storeMaps(profile, change.maps, removal)) return true;
        error = kUnstorable;
        return false;
      },
      &error);
  return saved && error.empty() ? change : failedChange(error);
}

}  // namespace

std::vector<std::string> loadCustomMaps(const Profile& profile) {
  const ProfileReadSession session(profile);
  const int count = profile.GetProfileInt(kSection, kCount, 0);
  std::vector<std::string> maps;
  for (int i = 1;; ++i) {
    std::string entry = profile.GetProfileString(kSection, entryKey(i), "");
    if (entry.empty()) break;
    if (ini::isStorableValue(entry)) maps.push_back(std::move(entry));
    if (i > count) break;
  }
  return maps;
}

std::string mapKind(std::string_view entry) { return std::string(entry.substr(0, 3)); }

int modeForMapKind(std::string_view kind) { return kind == "(CT" ? 2 : 1; }

std::optional<std::string> newMapRefusal(const std::vector<std::string>& entries, std::string_view name) {
  if (name.empty()) return "You must enter a valid name.";
  const std::string n(name);
  for (const std::string& entry : entries) {
    if (equalIgnoringCase(entry, n) || equalIgnoringCase(entry, "(D_M) " + n) || equalIgnoringCase(entry, "(CTF) " + n))
      return "That name is already saved.";
  }
  if (const auto refusal = mapNameCharacterRefusal(name)) return refusal;
  return std::nullopt;
}

std::optional<std::string> mapNameCharacterRefusal(std::string_view name) {
  // The engine takes a word that begins with + or - for a command of its own.
  if (name.starts_with('+') || name.starts_with('-') ||
      std::any_of(name.begin(), name.end(), [](char c) { return breaksTheCommandLine(static_cast<unsigned char>(c)); }))
    return "A map name cannot hold blanks, control characters or any of these: & | < > ^ \" %\n"
           "nor begin with + or -. Quake II is started with the map's name on its command line.";
  return std::nullopt;
}

std::string ctfMapQuestion(std::string_view name) { return "Is '" + std::string(name) + "' a CTF map?"; }

CustomMapsChange addCustomMap(Profile& profile, std::string_view name, bool ctf) {
  const std::string entry = (ctf ? "(CTF) " : "(D_M) ") + std::string(name);
  return changeStoredMaps(profile, false, [&](CustomMapsChange& change) {
    std::vector<std::string> listed = builtInMapEntries();
    listed.insert(listed.end(), change.maps.begin(), change.maps.end());
    if (const auto refusal = newMapRefusal(listed, name)) {
      change.message = *refusal;
      return false;
    }
    change.maps.push_back(entry);
    change.entry = entry;
    return true;
  });
}

MapRemoval checkMapRemoval(const std::vector<std::string>& entries, std::string_view mapEntry) {
  if (mapEntry.empty()) return {-1, "Select a map to remove from the drop down list."};
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const std::string& entry) { return equalIgnoringCase(entry, mapEntry); });
  // Index -1 with an empty refusal: nothing is deleted and there is nothing to tell.
  if (found == entries.end()) return {};
  // The four characters after the kind prefix: "(CTF) q2ctf1" gives "Q2CT". The min keeps substr
  // from throwing on a shorter entry.
  const std::string head = toUpperAscii(mapEntry.substr(std::min(kPrefixLength, mapEntry.size()), 4));
  if (head == "Q2CT" || head == "Q2DM") return {-1, "You cannot remove the internal Q2Maps (DM1-8 & CTF 1-5)"};
  return {static_cast<int>(found - entries.begin()), {}};
}

CustomMapsChange removeCustomMap(Profile& profile, std::string_view mapEntry) {
  return changeStoredMaps(profile, true, [&](CustomMapsChange& change) {
    const auto found = std::find_if(change.maps.begin(), change.maps.end(),
                                    [&](const std::string& map) { return equalIgnoringCase(map, mapEntry); });
    if (found == change.maps.end()) return false;
    change.maps.erase(found);
    return true;
  });
}

std::string mapListFailureMessage(std::string_view error) {
  return "YIRL could not save the map list:\n" + std::string(error) + "\n\nThe list is unchanged.";
}

}  // namespace yirl
