// The bot options' sliders, spins and lists that are restored straight from
// the profile: their ranges, how a stored number becomes a position, what
// the slider labels read, and the keys the dialog writes at once.
#pragma once

#include <string>

#include "bots/BotOptionsFields.h"
#include "roster/SkillSliders.h"
#include "settings/Profile.h"

namespace yirl {

inline constexpr SliderRange kHandicapRange{0, 4};
inline constexpr SliderRange kWeaponTravelSpeedRange{1, 3};
inline constexpr SliderRange kWeaponRepeatSpeedRange{1, 3};
inline constexpr SliderRange kHomingRange{0, 2};
inline constexpr SliderRange kGrappleSpeedRange{1, 4};
inline constexpr SliderRange kFragLimitRange{0, 300};
inline constexpr SliderRange kCaptureLimitRange{0, 300};
inline constexpr SliderRange kTimeLimitRange{0, 240};

// A number outside the range goes to the nearer end.
int clampToRange(int value, SliderRange range);
// A spin takes only the low 16 bits of the stored number, as a signed
// value, and then the nearer end of its range.
int spinPosition(int stored, SliderRange range);

// The slider labels for a position.
std::string handicapLabel(int position);      // "Bots: 40% Handicap"
std::string fireVelocityLabel(int position);  // "Fire Velocity: 2x"
std::string weaponReloadLabel(int position);  // "Weapon Reload: 2x"
std::string homingLabel(int position);        // "Homing In Assist: Probable Hit"
std::string grappleLabel(int position);       // "Grapple: Double"

// Positions as the dialog shows them when it opens, each within its range.
struct RestoredPositions {
  int Handicap = 0;
  int WeaponTravelSpeed = 1;
  int WeaponRepeatSpeed = 1;
  int Homing = 0;
  int GrappleSpeed = 1;
  int FragLimit = 0;
  int CaptureLimit = 0;
  int TimeLimit = 0;
  int BotVelocity = 0;  // list positions as stored; one past the list selects nothing
  int Bot_Style = 0;
};
RestoredPositions loadRestoredPositions(const Profile& profile);

// Written as soon as the user picks an entry, so they survive a Cancel.
bool storeLimitPositions(Profile& profile, const BotOptionsFields& fields);  // MaxBots, MaxClients
bool storeBotStyle(Profile& profile, int position);                          // Bot_Style

}  // namespace yirl
