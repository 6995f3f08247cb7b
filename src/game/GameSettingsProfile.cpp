#include "game/GameSettingsProfile.h"

#include <span>

#include "net/BrowserSettings.h"
#include "settings/ProfileBatch.h"
#include "settings/ProfileReadSession.h"

namespace yirl {
namespace {

constexpr std::string_view kSection = "Game Options";

// "Falling Damage" to "Infinite Ammo" come before the multiplayer fields.
constexpr std::size_t kFlagsBeforeMultiplayer = 9;

struct TextKey {
  std::string_view key;
  std::string GameSettings::*field;
};

constexpr TextKey kAddressKeys[] = {
    {"IP1", &GameSettings::IP1}, {"IP2", &GameSettings::IP2}, {"IP3", &GameSettings::IP3}, {"IP4", &GameSettings::IP4}};

bool readFlag(const Profile& profile, std::string_view key, bool checkedByDefault) {
  return profile.GetProfileInt(kSection, key, checkedByDefault ? 1 : 0) != 0;
}

}  // namespace

GameSettings loadGameSettings(const Profile& profile) {
  const ProfileReadSession session(profile);
  GameSettings settings;
  for (const RuleFlag& flag : ruleFlags()) settings.*flag.field = readFlag(profile, flag.key, flag.checkedByDefault);
  // Before the first confirmation no number is stored; the boxes then show
  // their defaults, and the number is the one those give (264), so what the
  // dialog shows is what a launch uses.
  settings.DMFlags = profile.GetProfileString(kSection, "DMFlags", "").empty()
                         ? computeDMFlags(settings)
                         : profile.GetProfileInt(kSection, "DMFlags", 0);
  settings.Dedicated = readFlag(profile, "Dedicated", false);
  settings.Public = readFlag(profile, "Public", false);
  settings.IPConnect = readFlag(profile, "IPConnect", false);
  for (const TextKey& text : kAddressKeys) settings.*text.field = profile.GetProfileString(kSection, text.key, "");
  settings.Port = profile.GetProfileString(kSection, "Port", "");
  settings.Host = profile.GetProfileString(kSection, "Host", "");
  settings.ExtraArguments = profile.GetProfileString(kSection, "ExtraArguments", "");
  // A hand-edited limit the game would not keep reads as the game's own.
  const int maxPlayers = profile.GetProfileInt(kSection, "MaxPlayers", 0);
  settings.MaxPlayers = maxPlayers >= kMinMaxPlayers && maxPlayers <= kMaxMaxPlayers ? maxPlayers : 0;
  return settings;
}

bool storeGameSettings(Profile& profile, const GameSettings& settings) {
  ProfileBatch batch(profile);  // one replacement of the file for all of them
  bool stored = true;
  const auto writeInt = [&](std::string_view key, int value) {
    stored = profile.WriteProfileInt(kSection, key, value) && stored;
  };
  const auto writeText = [&](std::string_view key, const std::string& value) {
    stored = profile.WriteProfileString(kSection, key, value) && stored;
  };

  // The fields in the dialog's order, which a new profile's keys keep: the
  // rule flags up to "Infinite Ammo", the multiplayer choices with the
  // address between them, then the rest of the rule flags.
  const auto writeFlags = [&](std::span<const RuleFlag> flags) {
    for (const RuleFlag& flag : flags) writeInt(flag.key, settings.*flag.field ? 1 : 0);
  };
  const std::span<const RuleFlag> flags(ruleFlags());
  writeFlags(flags.first(kFlagsBeforeMultiplayer));
  writeInt("Dedicated", settings.Dedicated ? 1 : 0);
  for (const TextKey& text : kAddressKeys) writeText(text.key, settings.*text.field);
  writeInt("IPConnect", settings.IPConnect ? 1 : 0);
  writeFlags(flags.subspan(kFlagsBeforeMultiplayer));
  writeInt("DMFlags", computeDMFlags(settings));
  writeText("ServerSets", serverFragment(settings, udpMasters(loadBrowserSettings(profile).masters)));
  writeText("IPConnect4", connectAddress(settings));
  writeText("Port", settings.Port);
  writeText("Host", settings.Host);
  writeText("ExtraArguments", settings.ExtraArguments);
  writeInt("Public", settings.Public ? 1 : 0);
  writeInt("MaxPlayers", settings.MaxPlayers);
  return batch.commit() && stored;
}

}  // namespace yirl
