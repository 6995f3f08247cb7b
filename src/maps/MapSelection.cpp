/*
 * Translates between the stored index of the selected map and the entry's text. Both directions
 * build the same list afresh from the built-in entries and the stored custom maps, since the
 * profile keeps a position and not a name. An index therefore has meaning only against a list in
 * that same order.
 */
#include "maps/MapSelection.h"

#include <vector>

#include "maps/CustomMaps.h"
#include "maps/MapList.h"
#include "roster/RosterText.h"
#include "settings/ProfileReadSession.h"

namespace yirl {
namespace {

constexpr std::string_view kSection = "CUSTOMMAPS";
constexpr std::string_view kIndexKey = "LASTUSEDINDEX";

// The map list's entries as the main dialog lists them at its start.
std::vector<std::string> mapListEntries(const Profile& profile) {
  std::vector<std::string> entries;
  for (const std::string& entry : builtInMapEntries()) entries.push_back(toUpperAscii(entry));
  for (const std::string& entry : loadCustomMaps(profile)) entries.push_back(toUpperAscii(entry));
  return entries;
}

int mapListIndexOf(const std::vector<std::string>& entries, std::string_view entry) {
  // The first match wins, so of two equal entries the earlier index is stored.
  for (size_t i = 0; i < entries.size(); ++i)
    if (rostertext::equalsIgnoringCase(entries[i], entry)) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::string shownMapEntry(const Profile& profile) {
  // One read session spans the custom maps and the index, which belong together.
  const ProfileReadSession session(profile);
  const std::vector<std::string> entries = mapListEntries(profile);
  const int index = shownMapIndex(profile);
  // The stored number may be negative or past the end, so it is checked before it is used as a
  // subscript.
  return index >= 0 && index < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(index)] : std::string();
}

bool selectShownMapEntry(Profile& profile, std::string_view entry) {
  const int index = mapListIndexOf(mapListEntries(profile), entry);
  if (index < 0) return false;
  // An index already stored counts as success without a write.
  return index == shownMapIndex(profile) || storeShownMapIndex(profile, index);
}

int shownMapIndex(const Profile& profile) { return profile.GetProfileInt(kSection, kIndexKey, 0); }

bool storeShownMapIndex(Profile& profile, int index) { return profile.WriteProfileInt(kSection, kIndexKey, index); }

std::string unlistedSetupMapMessage(std::string_view entry) {
  return "The map of this setup, " + std::string(entry) + ", is not in the map list.\nAdd it to the list to play it.";
}

}  // namespace yirl
