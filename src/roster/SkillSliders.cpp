/*
 * Turns two integer slider positions into label text, each function on its own and without shared
 * state.
 */
#include "roster/SkillSliders.h"

#include <array>
#include <string_view>

namespace yirl {

std::string weaponName(int weaponPreference) {
  static constexpr std::array<std::string_view, 10> kWeapons{
      "Blaster",          "Shotgun",         "Super Shotgun", "Machine Gun", "Chain Gun",
      "Grenade Launcher", "Rocket Launcher", "Hyper Blaster", "Rail Gun",    "BFG"};
  // Position 1 is table entry 0, so 0 would index before the table.
  if (weaponPreference < 1 || weaponPreference > static_cast<int>(kWeapons.size())) return {};
  return std::string(kWeapons[weaponPreference - 1]);
}

std::string camperText(int camper) { return camper == 0 ? "No" : "Yes"; }

}  // namespace yirl
