/*
 * Checks the three values derived from GameSettings without any file: the dmflags number, the
 * server fragment and the address to connect to. The dmflags cases come from a table whose
 * settings are built by the small helpers below, each starting from a known state and changing one
 * box. The expected sums are written out by value, so they do not depend on the table in the code
 * under test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/GameSettings.h"

using yirl::GameSettings;

namespace {

GameSettings noBoxChecked() { return GameSettings{}; }

// Goes through ruleFlags(), so a flag added there is checked here too, and the "everything
// checked" sum then needs its value.
GameSettings everyBoxChecked() {
  GameSettings settings;
  for (const auto& flag : yirl::ruleFlags()) settings.*flag.field = true;
  return settings;
}

// The state of a first run. It differs from GameSettings{}, in which these four boxes are
// unchecked as well.
GameSettings defaults() {
  GameSettings settings;
  settings.FallingDamage = settings.AllowHealth = settings.AllowArmour = settings.FriendlyFire = true;
  return settings;
}

// Takes the settings by value, so the starting state passed in stays as it was and the changed
// copy is returned.
GameSettings with(GameSettings settings, bool GameSettings::*field, bool checked) {
  settings.*field = checked;
  return settings;
}

struct DMFlagsCase {
  const char* name;
  GameSettings settings;
  int expected;
};

// Unchecked, "Allow Health" adds 1 and "Allow Armour" 2048, so every box on
// its own, from nothing checked, shows its value on top of 2049.
const DMFlagsCase kDMFlagsCases[] = {
    {"defaults", defaults(), 264},
    {"nothing checked", noBoxChecked(), 2049},
    {"everything checked", everyBoxChecked(), 8 + 4 + 1024 + 256 + 4096 + 512 + 8192 + 16 + 16384 + 32768 + 2 +
                                                  131072 + 262144 + 524288},
    {"Falling Damage", with(noBoxChecked(), &GameSettings::FallingDamage, true), 2049 + 8},
    {"Weapons Stay", with(noBoxChecked(), &GameSettings::WeaponsStay, true), 2049 + 4},
    {"Allow Health", with(noBoxChecked(), &GameSettings::AllowHealth, true), 2048},
    {"Allow Armour", with(noBoxChecked(), &GameSettings::AllowArmour, true), 1},
    {"Force Respawn", with(noBoxChecked(), &GameSettings::ForceRespawn, true), 2049 + 1024},
    {"No Friendly Fire", with(noBoxChecked(), &GameSettings::FriendlyFire, true), 2049 + 256},
    {"Allow Exit", with(noBoxChecked(), &GameSettings::AllowExit, true), 2049 + 4096},
    {"Spawn Farthest", with(noBoxChecked(), &GameSettings::SpawnFarthest, true), 2049 + 512},
    {"Infinite Ammo", with(noBoxChecked(), &GameSettings::InfAmmo, true), 2049 + 8192},
    {"Instant Items", with(noBoxChecked(), &GameSettings::InstantItems, true), 2049 + 16},
    {"Quad Drop", with(noBoxChecked(), &GameSettings::QuadDrop, true), 2049 + 16384},
    {"Fixed FOV", with(noBoxChecked(), &GameSettings::FixedFOV, true), 2049 + 32768},
    {"No Items", with(noBoxChecked(), &GameSettings::NoItems, true), 2049 + 2},
    {"Force Join", with(noBoxChecked(), &GameSettings::ForceJoin, true), 2049 + 131072},
    {"Armour Protect", with(noBoxChecked(), &GameSettings::ArmourProtect, true), 2049 + 262144},
    {"No Techs", with(noBoxChecked(), &GameSettings::NoTech, true), 2049 + 524288},
    {"defaults without Falling Damage", with(defaults(), &GameSettings::FallingDamage, false), 256},
    {"defaults without Allow Health", with(defaults(), &GameSettings::AllowHealth, false), 265},
};

}  // namespace

// The defaults give 8 for Falling Damage and 256 for Friendly Fire, 264 together, as checked Allow
// Health and Allow Armour add nothing. Unchecking Allow Health then raises the number to 265.
TEST(DMFlags, followsTheRuleFlagTable) {
  for (const DMFlagsCase& c : kDMFlagsCases) EXPECT_EQ(yirl::computeDMFlags(c.settings), c.expected) << c.name;
}

TEST(DMFlags, ignoresEverythingButTheRuleFlags) {
  GameSettings settings = defaults();
  // The DMFlags field holds a number loaded or shown earlier. The result must be worked out from
  // the boxes alone, so this value may not leak into it.
  settings.DMFlags = 99999;
  settings.Dedicated = settings.IPConnect = true;
  settings.Port = "27910";
  EXPECT_EQ(yirl::computeDMFlags(settings), 264);
}

TEST(ServerFragment, isTheDedicatedSwitchOrNothing) {
  GameSettings settings;
  EXPECT_EQ(yirl::serverFragment(settings), "");
  settings.Dedicated = true;
  EXPECT_EQ(yirl::serverFragment(settings), "+set dedicated 1");
}

TEST(ConnectAddress, joinsThePartsAsTypedOnlyWhenConnecting) {
  GameSettings settings;
  settings.IP1 = "192";
  settings.IP2 = "168";
  settings.IP3 = "0";
  settings.IP4 = "1";
  EXPECT_EQ(yirl::connectAddress(settings), "");
  settings.IPConnect = true;
  EXPECT_EQ(yirl::connectAddress(settings), "192.168.0.1");
  // The parts are joined without any checking: an empty part leaves two dots side by side, and
  // "007" keeps its zeros.
  settings.IP2 = "";
  settings.IP4 = "007";
  EXPECT_EQ(yirl::connectAddress(settings), "192..0.007");
  // Four empty parts still leave the three dots between them.
  EXPECT_EQ(yirl::connectAddress(with(GameSettings{}, &GameSettings::IPConnect, true)), "...");
}
