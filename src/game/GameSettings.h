// The game settings: Quake II's sixteen rule flags and the multiplayer
// choices, as plain values, with the rules that turn them into the dmflags
// number, the server fragment of the command line and the connect address.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace yirl {

struct GameSettings {
  // Rule flags, one per check box.
  bool FallingDamage = false;
  bool WeaponsStay = false;
  bool AllowHealth = false;
  bool AllowArmour = false;
  bool ForceRespawn = false;
  bool FriendlyFire = false;  // labelled "No Friendly Fire"
  bool AllowExit = false;
  bool SpawnFarthest = false;
  bool InfAmmo = false;
  bool InstantItems = false;
  bool QuadDrop = false;
  bool FixedFOV = false;
  bool NoItems = false;
  bool ForceJoin = false;
  bool ArmourProtect = false;
  bool NoTech = false;

  // The number stored at the last confirmation; shown, never edited.
  int DMFlags = 0;

  // Multiplayer: a dedicated server, or a client connecting to IP1.IP2.IP3.IP4.
  bool Dedicated = false;
  bool Public = false;  // a dedicated server listed on the master servers
  bool IPConnect = false;
  std::string IP1, IP2, IP3, IP4;
  std::string Port;
  std::string Host;
  // The dedicated server's player limit; 0 leaves the game's own.
  int MaxPlayers = 0;

  // Free text appended to the command line ("Game Options"/ExtraArguments),
  // as typed; launch/ExtraArguments splits and checks it.
  std::string ExtraArguments;

  bool operator==(const GameSettings&) const = default;
};

// One rule flag: where it is stored, how it starts and what it adds to dmflags.
struct RuleFlag {
  std::string_view key;  // profile key in "Game Options"
  bool GameSettings::*field;
  bool checkedByDefault;
  int dmflagsValue;
  bool addsWhenChecked;      // "Allow Health" and "Allow Armour" add theirs when unchecked
  std::string_view caption;  // the check box's text
};

const std::array<RuleFlag, 16>& ruleFlags();

// The Quake II dmflags number for the rule flags of `settings`.
int computeDMFlags(const GameSettings& settings);

// The player limits a dedicated server takes: Quake II keeps at least 2 in
// deathmatch and at most 256.
constexpr int kMinMaxPlayers = 2;
constexpr int kMaxMaxPlayers = 256;

// "+set dedicated 1" for a dedicated server, else empty; the command line
// puts the blank before it. A player limit adds "+set maxclients N"; a
// public one adds "+set public 1" and "+setmaster" with the `masters`
// ("host:port" each), when there are any.
std::string serverFragment(const GameSettings& settings, const std::vector<std::string>& masters = {});

// IP1.IP2.IP3.IP4 as typed when connecting, else empty.
std::string connectAddress(const GameSettings& settings);

}  // namespace yirl
