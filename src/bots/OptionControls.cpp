/*
 * Turns stored numbers into the slider, spin and list positions of the bot options, and writes a
 * few list choices back. Sliders are clamped directly, spins lose their high bits first, and the
 * two list positions pass through unchecked for the caller to judge. The limit positions find
 * their keys in the table behind botOptionsFieldKeys, so those key names are not repeated here.
 */
#include "bots/OptionControls.h"

#include <algorithm>
#include <cstdint>

#include "settings/ProfileReadSession.h"

namespace yirl {
namespace {

constexpr std::string_view kBot = "Bot Options";
constexpr std::string_view kInternet = "Internet Bot Options";

// `first` is the position that the first name belongs to: grapple position 2 with first 1 gives
// index 1, "Double". A position without a name gives the prefix alone.
std::string named(std::string_view prefix, int position, std::initializer_list<std::string_view> names, int first) {
  const int at = position - first;
  if (at < 0 || at >= static_cast<int>(names.size())) return std::string(prefix);
  return std::string(prefix) + std::string(names.begin()[at]);
}

// Finds the key by comparing member pointers; false means a failed write or a field without a
// table row.
bool storeFieldKey(Profile& profile, int BotOptionsFields::*field, int value) {
  for (const BotOptionsFieldKey& k : botOptionsFieldKeys())
    if (k.field == field) return profile.WriteProfileInt(k.section, k.key, value);
  return false;
}

}  // namespace

int clampToRange(int value, SliderRange range) { return std::clamp(value, range.minimum, range.maximum); }

int spinPosition(int stored, SliderRange range) {
  // The cut to 16 bits comes before the range: 65537 becomes 1, while 40000 becomes -25536 and
  // then the range's minimum.
  const auto low = static_cast<std::int16_t>(static_cast<std::uint32_t>(stored) & 0xFFFFu);
  return clampToRange(low, range);
}

std::string handicapLabel(int position) { return "Bots: " + std::to_string(20 * position) + "% Handicap"; }
std::string fireVelocityLabel(int position) { return "Fire Velocity: " + std::to_string(position) + "x"; }
std::string weaponReloadLabel(int position) { return "Weapon Reload: " + std::to_string(position) + "x"; }
std::string homingLabel(int position) {
  return named("Homing In Assist: ", position, {"No Help", "Probable Hit", "Eyes Closed"}, 0);
}
std::string grappleLabel(int position) {
  return named("Grapple: ", position, {"Normal", "Double", "Triple", "Quad"}, 1);
}

RestoredPositions loadRestoredPositions(const Profile& profile) {
  const ProfileReadSession session(profile);
  RestoredPositions p;
  p.Handicap = clampToRange(profile.GetProfileInt(kInternet, "Handicap", 0), kHandicapRange);
  p.WeaponRepeatSpeed = clampToRange(profile.GetProfileInt(kInternet, "WeaponRepeatSpeed", 1), kWeaponRepeatSpeedRange);
  p.WeaponTravelSpeed = clampToRange(profile.GetProfileInt(kInternet, "WeaponTravelSpeed", 1), kWeaponTravelSpeedRange);
  p.Homing = clampToRange(profile.GetProfileInt(kInternet, "Homing", 0), kHomingRange);
  // A missing key reads 0, below the range: the slider shows 1, "Normal".
  p.GrappleSpeed = clampToRange(profile.GetProfileInt(kInternet, "GrappleSpeed", 0), kGrappleSpeedRange);
  p.FragLimit = spinPosition(profile.GetProfileInt(kBot, "FragLimit", 0), kFragLimitRange);
  p.CaptureLimit = spinPosition(profile.GetProfileInt(kBot, "CaptureLimit", 0), kCaptureLimitRange);
  p.TimeLimit = spinPosition(profile.GetProfileInt(kBot, "TimeLimit", 0), kTimeLimitRange);
  // Not clamped, so that loaderInputsFromProfile can still tell a position past the list and turn
  // it into -1.
  p.BotVelocity = profile.GetProfileInt(kBot, "BotVelocity", 0);
  p.Bot_Style = profile.GetProfileInt(kBot, "Bot_Style", 0);
  return p;
}

bool storeLimitPositions(Profile& profile, const BotOptionsFields& fields) {
  // Kept in a variable so that MaxClients is written even when MaxBots fails.
  const bool bots = storeFieldKey(profile, &BotOptionsFields::MaxBots, fields.MaxBots);
  return storeFieldKey(profile, &BotOptionsFields::MaxClients, fields.MaxClients) && bots;
}

bool storeBotStyle(Profile& profile, int position) { return profile.WriteProfileInt(kBot, "Bot_Style", position); }

}  // namespace yirl
