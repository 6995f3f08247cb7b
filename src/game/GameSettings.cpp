/*
 * Holds the table of rule flags and turns settings into launch values. The table drives the
 * dmflags sum here, and the decoder and the profile's loading and storing walk it too, so a
 * changed row reaches them all. The server fragment and the connect address do not use it; each is
 * empty unless its own switch is on.
 */
#include "game/GameSettings.h"

namespace yirl {

// The order of the rows matters: storeGameSettings writes the first nine, up to InfAmmo, before
// the multiplayer fields.
const std::array<RuleFlag, 16>& ruleFlags() {
  // The values are Quake II's dmflags bits; 32, 64, 128 and 65536 have no box.
  static const std::array<RuleFlag, 16> flags = {{
      {"FallingDamage", &GameSettings::FallingDamage, true, 8, true, "Falling Damage"},
      {"WeaponsStay", &GameSettings::WeaponsStay, false, 4, true, "Weapons Stay"},
      {"AllowHealth", &GameSettings::AllowHealth, true, 1, false, "Allow Health"},
      {"AllowArmour", &GameSettings::AllowArmour, true, 2048, false, "Allow Armour"},
      {"ForceRespawn", &GameSettings::ForceRespawn, false, 1024, true, "Force Respawn"},
      {"FriendlyFire", &GameSettings::FriendlyFire, true, 256, true, "No Friendly Fire"},
      {"AllowExit", &GameSettings::AllowExit, false, 4096, true, "Allow Exit"},
      {"SpawnFarthest", &GameSettings::SpawnFarthest, false, 512, true, "Spawn Farthest"},
      {"InfAmmo", &GameSettings::InfAmmo, false, 8192, true, "Infinite Ammo"},
      {"InstantItems", &GameSettings::InstantItems, false, 16, true, "Instant Items"},
      {"QuadDrop", &GameSettings::QuadDrop, false, 16384, true, "Quad Drop"},
      {"FixedFOV", &GameSettings::FixedFOV, false, 32768, true, "Fixed FOV"},
      {"NoItems", &GameSettings::NoItems, false, 2, true, "No Items"},
      {"ForceJoin", &GameSettings::ForceJoin, false, 131072, true, "Force Join"},
      {"ArmourProtect", &GameSettings::ArmourProtect, false, 262144, true, "Armour Protect"},
      {"NoTech", &GameSettings::NoTech, false, 524288, true, "No Techs"},
  }};
  return flags;
}

int computeDMFlags(const GameSettings& settings) {
  int number = 0;
  // Each row has a bit of its own, so adding equals or-ing. The defaults give 8 + 256 = 264; with
  // every box clear, Allow Health and Allow Armour still give 1 + 2048 = 2049.
  for (const RuleFlag& flag : ruleFlags())
    if (settings.*flag.field == flag.addsWhenChecked) number += flag.dmflagsValue;
  return number;
}

std::string serverFragment(const GameSettings& settings, const std::vector<std::string>& masters) {
  if (!settings.Dedicated) return "";
  std::string fragment = "+set dedicated 1";
  if (settings.MaxPlayers > 0) fragment += " +set maxclients " + std::to_string(settings.MaxPlayers);
  // A player limit applies to private servers too, so it is added before this return.
  if (!settings.Public) return fragment;
  fragment += " +set public 1";
  // One +setmaster takes the whole list, so it is left out when no address would follow it.
  if (!masters.empty()) fragment += " +setmaster";
  for (const std::string& master : masters) fragment += " " + master;
  return fragment;
}

std::string connectAddress(const GameSettings& settings) {
  if (!settings.IPConnect) return "";
  return settings.IP1 + "." + settings.IP2 + "." + settings.IP3 + "." + settings.IP4;
}

}  // namespace yirl
