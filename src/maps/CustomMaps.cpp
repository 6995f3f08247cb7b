/*
 * Keeps the user's maps as numbered profile entries beside a count, and holds the checks for
 * adding and removing them. The checks work on the displayed list and change nothing; the caller
 * runs them first, then calls the function that stores or removes. Stored numbers start at 1 and
 * must stay without gaps, because loading stops at the first empty entry.
 */
#include "maps/CustomMaps.h"

#include <algorithm>

#include "maps/MapList.h"
#include "settings/ProfileBatch.h"
#include "settings/ProfileReadSession.h"

namespace yirl {
namespace {

constexpr std::string_view kSection = "CUSTOMMAPS";
constexpr std::string_view kCount = "NOCUSTOMMAPS";
constexpr size_t kPrefixLength = 6;

std::string entryKey(int number) { return std::string(kCount) + std::to_string(number); }

// A damaged count below zero would file the next map under a key that is
// never read back; the maps themselves are still numbered from 1.
int storedCount(const Profile& profile) { return std::max(profile.GetProfileInt(kSection, kCount, 0), 0); }

// The name goes onto the Quake II command line, which is split at blanks,
// and into a batch file that cmd.exe interprets.
bool breaksTheCommandLine(unsigned char c) {
  // The unsigned type matters: as a negative char, a byte from 0x80 up would count as below the
  // blank and be refused.
  return c <= ' ' || c == 0x7F || std::string_view("&|<>^\"%").find(static_cast<char>(c)) != std::string_view::npos;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) { return toUpperAscii(a) == toUpperAscii(b); }

}  // namespace

std::vector<std::string> loadCustomMaps(const Profile& profile) {
  const ProfileReadSession session(profile);
  const int count = profile.GetProfileInt(kSection, kCount, 0);
  std::vector<std::string> maps;
  for (int i = 1;; ++i) {
    std::string entry = profile.GetProfileString(kSection, entryKey(i), "");
    if (entry.empty()) break;
    maps.push_back(std::move(entry));
    // Tested after the entry is kept, so one past the count is still read: with a count of 2,
    // entry 3 is listed if present and entry 4 is not.
    if (i > count) break;
  }
  return maps;
}

std::string mapKind(std::string_view entry) { return std::string(entry.substr(0, 3)); }

int modeForMapKind(std::string_view kind) { return kind == "(CT" ? 2 : 1; }

std::optional<std::string> newMapRefusal(const std::vector<std::string>& entries, std::string_view name) {
  if (name.empty()) return "You must enter a valid name.";
  const std::string n(name);
  // The name is compared bare and with either prefix, so "q2dm9" is refused when "(D_M) Q2DM9" is
  // listed, and a map cannot be saved under both kinds.
  for (const std::string& entry : entries) {
    if (equalIgnoringCase(entry, n) || equalIgnoringCase(entry, "(D_M) " + n) || equalIgnoringCase(entry, "(CTF) " + n))
      return "That name is already saved.";
  }
  if (std::any_of(name.begin(), name.end(), [](char c) { return breaksTheCommandLine(static_cast<unsigned char>(c)); }))
    return "A map name cannot hold blanks, control characters or any of these: & | < > ^ \" %\n"
           "Quake II is started with the map's name on its command line.";
  return std::nullopt;
}

std::string ctfMapQuestion(std::string_view name) { return "Is '" + std::string(name) + "' a CTF map?"; }

std::string addCustomMap(Profile& profile, std::string_view name, bool ctf) {
  const std::string entry = (ctf ? "(CTF) " : "(D_M) ") + std::string(name);
  // With two maps stored, the new one goes under NOCUSTOMMAPS3 and the count becomes 3.
  const int count = storedCount(profile);
  profile.WriteProfileInt(kSection, kCount, count + 1);
  profile.WriteProfileString(kSection, entryKey(count + 1), entry);
  return entry;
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

void removeCustomMap(Profile& profile, int listIndex) {
  const ProfileReadSession session(profile);
  const int count = storedCount(profile);
  // The list shows the built-in maps first. If there were 13, list index 14 would be 14 - 13 + 1 =
  // 2, the second custom map.
  const int removed = listIndex - static_cast<int>(builtInMapEntries().size()) + 1;
  ProfileBatch batch(profile);
  int i = removed;
  // Each entry takes the value of the next, going upwards so that a value is read before it is
  // overwritten. Removing 1 of 2 copies entry 2 into 1, then the empty entry 3 into 2. The body
  // runs at least once, which also clears an entry listed one past the count.
  do {
    profile.WriteProfileString(kSection, entryKey(i), profile.GetProfileString(kSection, entryKey(i + 1), ""));
    ++i;
  } while (i <= count);
  // Removing that extra entry while the count is 0 must not store -1.
  profile.WriteProfileInt(kSection, kCount, std::max(count - 1, 0));
}

}  // namespace yirl
