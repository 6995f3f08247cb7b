/*
 * Turns the settings into the dmflags number and pieces of text for starting or joining a game.
 * One table ties each rule flag to its member and its bit, and the sum is computed by walking it.
 */
#include "game/GameSettings.h"

namespace yirl {

const std::array<RuleFlag, 16>& ruleFlags() {
  // The values are Quake II's dmflags bits; 32, 64, 128 and 65536 have no box.
  static const std::array<RuleFlag, 16> flags = {{
      {"FallingDamage", &GameSettings::FallingDamage, true, 8, true},
      {"WeaponsStay", &GameSettings::WeaponsStay, false, 4, true},
      {"AllowHealth", &GameSettings::AllowHealth, true, 1, false},
      {"AllowArmour", &GameSettings::AllowArmour, true, 2048, false},
      {"ForceRespawn", &GameSettings::ForceRespawn, false, 1024, true},
      {"FriendlyFire", &GameSettings::FriendlyFire, true, 256, true},
      {"AllowExit", &GameSettings::AllowExit, false, 4096, true},
      {"SpawnFarthest", &GameSettings::SpawnFarthest, false, 512, true},
      {"InfAmmo", &GameSettings::InfAmmo, false, 8192, true},
      {"InstantItems", &GameSettings::InstantItems, false, 16, true},
      {"QuadDrop", &GameSettings::QuadDrop, false, 16384, true},
      {"FixedFOV", &GameSettings::FixedFOV, false, 32768, true},
      {"NoItems", &GameSettings::NoItems, false, 2, true},
      {"ForceJoin", &GameSettings::ForceJoin, false, 131072, true},
      {"ArmourProtect", &GameSettings::ArmourProtect, false, 262144, true},
      {"NoTech", &GameSettings::NoTech, false, 524288, true},
  }};
  return flags;
}

int computeDMFlags(const GameSettings& settings) {
  int number = 0;
  // Adding works like a bitwise or, as each value is a different power of two. With every flag
  // false the result is 1 + 2048 = 2049, from the two that add when unchecked; with the table's
  // defaults it is 8 + 256 = 264.
  for (const RuleFlag& flag : ruleFlags())
    if (settings.*flag.field == flag.addsWhenChecked) number += flag.dmflagsValue;
  return number;
}

std::string serverFragment(const GameSettings& settings) {
  return settings.Dedicated ? "+set dedicated 1" : "";
}

std::string connectAddress(const GameSettings& settings) {
  if (!settings.IPConnect) return "";
  // The parts are not checked: four empty ones give "...".
  return settings.IP1 + "." + settings.IP2 + "." + settings.IP3 + "." + settings.IP4;
}

}  // namespace yirl
