// The bot setup dialog's seven skill sliders: their ranges and what the
// value label beside each one reads. The first five are the roster's skill
// values; "Camper" and "Efficiency" are kept hidden and never stored.
#pragma once

#include <string>

namespace yirl {

struct SliderRange {
  int minimum;
  int maximum;
};

inline constexpr SliderRange kSkillRange{1, 5};  // Aggression, Agility, Accuracy, Cunning
inline constexpr SliderRange kWeaponPreferenceRange{1, 10};
inline constexpr SliderRange kCamperRange{0, 1};
inline constexpr SliderRange kEfficiencyRange{0, 999};

// "Blaster" for 1 to "BFG" for 10; empty for any other value.
std::string weaponName(int weaponPreference);

// "No" for 0, "Yes" otherwise.
std::string camperText(int camper);

}  // namespace yirl
