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

struct StoredPlayers {
  // The mode the dialog opens in: a stored number that names no mode opens
  // in Random, as the dialog shows it, so that OK stores what was shown.
  int mode = kModeDeathMatch;
  PlayerContainers containers;
  std::string ctfTeamText;       // "PlayersCTF"/"Choose Team"
  std::string teamPlayTeamText;  // "PlayersTEAM"/"Choose Team"
  std::array<std::string, 4> teamNames;
  // The stored skins; an empty stored skin reads as "default".
  std::array<std::string, 4> teamSkins;
  // "Players"/`HumanStrength`: the strength "Your strength:" was given; 0
  // when none was (or the stored one is no positive number), so it follows
  // the roster's median.
  int humanStrength = 0;
};

// One container: positions 1 to its "total", a position without a stored
// key giving an empty name. Every commit stores the keys "1" to "total"
// beside "total", so a total above the number of keys the section holds is
// damaged and counts as that number: the memory an opening takes follows
// the keys actually present, whatever the total says.
std::vector<std::string> loadContainer(const Profile& profile, std::string_view section);

StoredPlayers loadStoredPlayers(const Profile& profile);

}  // namespace yirl
