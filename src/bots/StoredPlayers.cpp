#include "bots/StoredPlayers.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "bots/LoaderCfg.h"
#include "settings/ProfileReadSession.h"

namespace yirl {
namespace {

// The position a key names when it is written the way the commit writes
// them: decimal digits without sign or leading zero. 0 for any other key.
int positionOfKey(std::string_view key) {
  if (key.empty() || key.front() == '0') return 0;
  int position = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), position);
  if (error != std::errc() || end != key.data() + key.size()) return 0;
  return position;
}

constexpr std::string_view kDefaultTeamText = "default";

}  // namespace

std::vector<std::string> loadContainer(const Profile& profile, std::string_view section) {
  const ProfileReadSession session(profile);
  // One listing of the section instead of one file read per position: a
  // position whose key is missing reads as empty without asking the file.
  const std::vector<std::string> keys = profile.GetProfileKeyNames(section);
  const auto present = static_cast<int>(std::min<std::size_t>(keys.size(), INT_MAX));
  const int total = std::clamp(profile.GetProfileInt(section, "total", 0), 0, present);
  std::vector<std::string> names(static_cast<std::size_t>(total));
  for (const std::string& key : keys) {
    const int position = positionOfKey(key);
    // A hand-edited name may hold a lone CR, which no commit could store
    // again: the dialog, the profile and loader.cfg all take it without.
    if (position >= 1 && position <= total)
      names[position - 1] = withoutControlCharacters(profile.GetProfileString(section, key, ""));
  }
  return names;
}

StoredPlayers loadStoredPlayers(const Profile& profile) {
  const ProfileReadSession session(profile);
  StoredPlayers stored;
  stored.mode = profile.GetProfileInt("Players", "Mode", kModeDeathMatch);
  if (stored.mode != kModeDeathMatch && stored.mode != kModeCtf && stored.mode != kModeTeamPlay)
    stored.mode = kModeRandom;
  for (int i = 0; i < kContainerCount; ++i) {
    const auto container = static_cast<Container>(i);
    stored.containers.setNames(container, loadContainer(profile, containerSection(container)));
  }
  stored.ctfTeamText = profile.GetProfileString("PlayersCTF", "Choose Team", "");
  stored.teamPlayTeamText = profile.GetProfileString("PlayersTEAM", "Choose Team", "");
  stored.humanStrength = std::max(0, profile.GetProfileInt("Players", "HumanStrength", 0));
  for (int k = 0; k < 4; ++k) {
    const std::string_view section = containerSection(containersOf(ContainerGroup::TeamPlay)[k]);
    stored.teamNames[k] = withoutControlCharacters(profile.GetProfileString(section, "Name", kDefaultTeamText));
    stored.teamSkins[k] = withoutControlCharacters(profile.GetProfileString(section, "Skin", kDefaultTeamText));
    if (stored.teamSkins[k].empty()) stored.teamSkins[k] = kDefaultTeamText;
  }
  return stored;
}

}  // namespace yirl
