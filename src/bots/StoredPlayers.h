// What the bot options restore of the players when they open: the stored
// game mode, the seven containers, the human player's team in CTF and in
// TeamPlay, and the TeamPlay team names and skins. Nothing here re-checks
// the containers' rules: the lists come back as they were stored.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "bots/PlayerContainers.h"
#include "settings/Profile.h"

namespace yirl {

// The most entries a container loads. A roster lists at most 499 bots and a
// container holds each of them at most once, so every container the dialog
// can store fits; a damaged "total" of two thousand million stops here
// instead of filling the memory with empty names.
inline constexpr int kMaxLoadedContainerEntries = 512;

struct StoredPlayers {
  int mode = kModeDeathMatch;  // any stored number, also one that names no mode
  PlayerContainers containers;
  std::string ctfTeamText;       // "PlayersCTF"/"Choose Team"
  std::string teamPlayTeamText;  // "PlayersTEAM"/"Choose Team"
  std::array<std::string, 4> teamNames;
  // The stored skins; an empty stored skin reads as "default".
  std::array<std::string, 4> teamSkins;
};

// One container: positions 1 to its "total" (at most
// kMaxLoadedContainerEntries), a position without a stored key giving an
// empty name. Only the keys the section really holds are read.
std::vector<std::string> loadContainer(const Profile& profile, std::string_view section);

StoredPlayers loadStoredPlayers(const Profile& profile);

}  // namespace yirl
