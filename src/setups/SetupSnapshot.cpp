/*
 * Carries a game's settings between three forms: the profile, a snapshot in memory and the text of
 * a setup file. Both takeSetupSnapshot and readSetupFile walk kSetupSections, so a snapshot from
 * either has an entry for each listed section, in that order. composeSetupFile and
 * restoreSetupSnapshot follow the snapshot they are given.
 */
#include "setups/SetupSnapshot.h"

#include <unordered_set>

#include "settings/ProfileBatch.h"
#include "settings/ProfileReadSession.h"

namespace yirl {
namespace {

constexpr std::string_view kSetupSections[] = {
    "Map",          "Game Options",  "Bot Options",    "Internet Bot Options", "Players",
    "PlayersDM",    "PlayersCTFRED", "PlayersCTFBLUE", "PlayersCTF",           "PlayersTEAM",
    "PlayersTEAM1", "PlayersTEAM2",  "PlayersTEAM3",   "PlayersTEAM4",
};

}  // namespace

std::span<const std::string_view> setupSectionNames() { return kSetupSections; }

SetupSnapshot takeSetupSnapshot(const Profile& profile) {
  // One reading of the profile for all its keys: a long-used profile holds
  // thousands, and each read on its own would read and search the whole file.
  const ProfileReadSession session(profile);
  SetupSnapshot snapshot;
  for (std::string_view section : kSetupSections) {
    SetupSection& taken = snapshot.emplace_back(SetupSection{std::string(section), {}});
    std::unordered_set<std::string> seen;  // the first of a repeated key is the one read
    for (const std::string& key : profile.GetProfileKeyNames(section))
      if (seen.insert(ini::nameKey(key)).second)
        taken.keys.push_back({key, profile.GetProfileString(section, key, "")});
  }
  return snapshot;
}

void setSnapshotMap(SetupSnapshot& snapshot, std::string entry) {
  for (SetupSection& section : snapshot) {
    if (section.name != "Map") continue;
    for (ini::KeyValue& kv : section.keys)
      if (ini::nameKey(kv.key) == ini::nameKey("Q2MAP")) {
        kv.value = std::move(entry);
        return;
      }
    section.keys.push_back({"Q2MAP", std::move(entry)});
    return;
  }
}

std::string composeSetupFile(const SetupSnapshot& snapshot, LineEnd lineEnd) {
  std::string text;
  for (const SetupSection& section : snapshot) {
    // A blank line goes between sections, not before the first: an empty Map gives "[Map]", a
    // blank line, then "[Game Options]".
    if (!text.empty()) text.append("\n");
    text.append("[").append(section.name).append("]\n");
    for (const ini::KeyValue& kv : section.keys) text.append(kv.key).append("=").append(kv.value).append("\n");
  }
  return withLineEnds(std::move(text), lineEnd);
}

std::optional<SetupSnapshot> readSetupFile(std::string_view bytes) {
  SetupSnapshot snapshot;
  bool anySection = false;
  for (std::string_view section : kSetupSections) {
    // One header is enough, even with no keys below it.
    anySection = anySection || ini::hasSection(bytes, section);
    SetupSection& read = snapshot.emplace_back(SetupSection{std::string(section), {}});
    for (ini::KeyValue& kv : ini::sectionValues(bytes, section))
      if (ini::isStorableName(kv.key) && ini::isStorableValue(kv.value)) read.keys.push_back(std::move(kv));
  }
  if (!anySection) return std::nullopt;
  return snapshot;
}

bool restoreSetupSnapshot(Profile& profile, const SetupSnapshot& snapshot) {
  ProfileBatch batch(profile);
  bool stored = true;
  // The call stands left of &&, so a section that fails does not keep the later ones from being
  // replaced.
  for (const SetupSection& section : snapshot)
    stored = profile.ReplaceProfileSection(section.name, section.keys) && stored;
  // commit() also comes first, so it runs even when stored is already false.
  return batch.commit() && stored;
}

}  // namespace yirl
