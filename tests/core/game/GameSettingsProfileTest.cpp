/*
 * Checks how game settings travel between a GameSettings and the "Game Options" section of an ini
 * file. Loading fills in defaults for missing keys; storing writes the fields and also derives
 * DMFlags, ServerSets and IPConnect4 from them. The tests read the stored keys one by one as well
 * as through loadGameSettings, so a mistake made alike in both directions still shows. A refused
 * value makes the store return false, yet the other keys are written.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "game/GameSettingsProfile.h"
#include "support/TempDir.h"

using yirl::GameSettings;
using yirl::Profile;

namespace {

class GameSettingsProfile : public ::testing::Test {
 protected:
  // The fallback tells an absent key from one stored empty, which the tests below treat as
  // different results.
  std::string text(const char* key) const { return profile.GetProfileString("Game Options", key, "<missing>"); }
  int number(const char* key) const { return profile.GetProfileInt("Game Options", key, -999); }

  // Must stay above `profile`: members are initialised in order of declaration, and the profile's
  // path comes from `dir`.
  TempDir dir;
  Profile profile{dir.file("yirl.ini")};
};

}  // namespace

TEST_F(GameSettingsProfile, firstRunStartsFromTheDefaults) {
  GameSettings expected;
  expected.FallingDamage = expected.AllowHealth = expected.AllowArmour = expected.FriendlyFire = true;
  expected.DMFlags = 264;  // what those boxes give, until a number is stored
  EXPECT_EQ(yirl::loadGameSettings(profile), expected);
}

TEST_F(GameSettingsProfile, readsEveryKey) {
  const std::string ini =
      "[Game Options]\n"
      "FallingDamage=0\nWeaponsStay=1\nAllowHealth=0\nAllowArmour=0\nForceRespawn=1\nFriendlyFire=0\n"
      "AllowExit=1\nSpawnFarthest=1\nInfAmmo=1\nInstantItems=1\nQuadDrop=1\nFixedFOV=1\nNoItems=1\n"
      "ForceJoin=1\nArmourProtect=1\nNoTech=2\nDedicated=1\nIPConnect=1\nDMFlags=-5\n"
      "IP1=10\nIP2=0\nIP3=0\nIP4=5\nPort=27910\nHost=My % Server\nExtraArguments=+set name 'Big Bob'\n";
  // The profile object exists already, so loading has to see a file written after its
  // construction.
  dir.write("yirl.ini", ini);

  const GameSettings settings = yirl::loadGameSettings(profile);
  // The text gives each rule the opposite of its default, so a key that was not read would keep
  // its default and fail here. NoTech=2 shows that a number other than 1 also counts as set.
  for (const auto& flag : yirl::ruleFlags()) EXPECT_EQ(settings.*flag.field, !flag.checkedByDefault) << flag.key;
  // A stored number is taken as it is, even a negative one, and not worked out again from the
  // boxes.
  EXPECT_EQ(settings.DMFlags, -5);
  EXPECT_TRUE(settings.Dedicated);
  EXPECT_TRUE(settings.IPConnect);
  EXPECT_EQ(settings.IP1 + "|" + settings.IP2 + "|" + settings.IP3 + "|" + settings.IP4, "10|0|0|5");
  EXPECT_EQ(settings.Port, "27910");
  EXPECT_EQ(settings.Host, "My % Server");
  EXPECT_EQ(settings.ExtraArguments, "+set name 'Big Bob'");
}

TEST_F(GameSettingsProfile, storesTheFieldsTheNumberAndTheFragments) {
  GameSettings settings = yirl::loadGameSettings(profile);
  settings.DMFlags = 777;  // the shown number is never stored back
  settings.WeaponsStay = true;
  settings.Dedicated = true;
  settings.IP1 = "192";
  settings.Port = "27910";
  settings.Host = "Frag Fest";
  settings.ExtraArguments = "+set cl_maxfps 120";

  ASSERT_TRUE(yirl::storeGameSettings(profile, settings));
  // Worked out from the boxes: 264 for the defaults loaded above plus 4 for WeaponsStay, the one
  // rule changed.
  EXPECT_EQ(number("DMFlags"), 268);
  EXPECT_EQ(text("ServerSets"), "+set dedicated 1");
  EXPECT_EQ(text("IPConnect4"), "");  // not connecting
  EXPECT_EQ(number("Dedicated"), 1);
  EXPECT_EQ(number("IPConnect"), 0);
  EXPECT_EQ(text("IP1"), "192");
  // An address part left blank is stored as an empty value, not left out.
  EXPECT_EQ(text("IP4"), "");
  EXPECT_EQ(text("Port"), "27910");
  EXPECT_EQ(text("Host"), "Frag Fest");
  EXPECT_EQ(text("ExtraArguments"), "+set cl_maxfps 120");
  EXPECT_EQ(number("WeaponsStay"), 1);
  EXPECT_EQ(number("NoTech"), 0);

  // All fields come back as set except the number, where 777 has given way to the stored 268.
  GameSettings reread = settings;
  reread.DMFlags = 268;
  EXPECT_EQ(yirl::loadGameSettings(profile), reread);
}

TEST_F(GameSettingsProfile, aNewProfileTakesTheKeysInTheDialogsOrder) {
  ASSERT_TRUE(yirl::storeGameSettings(profile, GameSettings{}));
  std::string keys;
  std::istringstream lines(dir.read("yirl.ini"));
  // Takes what stands before each "="; the section's header has none and is passed over. Keys with
  // empty values count too, so the list is complete even for settings left blank.
  for (std::string line; std::getline(lines, line);)
    if (const auto equals = line.find('='); equals != std::string::npos) keys += line.substr(0, equals) + " ";
  EXPECT_EQ(keys,
            "FallingDamage WeaponsStay AllowHealth AllowArmour ForceRespawn FriendlyFire AllowExit SpawnFarthest "
            "InfAmmo Dedicated IP1 IP2 IP3 IP4 IPConnect InstantItems QuadDrop FixedFOV NoItems ForceJoin "
            "ArmourProtect NoTech DMFlags ServerSets IPConnect4 Port Host ExtraArguments Public MaxPlayers ");
}

TEST_F(GameSettingsProfile, connectingStoresTheAddressAndNoServerFragment) {
  GameSettings settings;
  settings.IPConnect = true;
  settings.IP1 = "192";
  settings.IP2 = "168";
  settings.IP3 = "0";
  settings.IP4 = "1";
  ASSERT_TRUE(yirl::storeGameSettings(profile, settings));
  EXPECT_EQ(text("IPConnect4"), "192.168.0.1");
  EXPECT_EQ(text("ServerSets"), "");
  EXPECT_EQ(number("IPConnect"), 1);
  // A GameSettings made directly gives 2049, not the 264 of a first run, because loading an empty
  // profile turns four rules on.
  EXPECT_EQ(number("DMFlags"), 2049);
}

TEST_F(GameSettingsProfile, emptyValuesAreStoredEmpty) {
  // Old values that must be overwritten: if an empty field were skipped, the previous server
  // fragment and address would live on in the file.
  dir.write("yirl.ini", "[Game Options]\nServerSets=+set dedicated 1\nIPConnect4=1.2.3.4\nPort=1\nHost=x\n");
  ASSERT_TRUE(yirl::storeGameSettings(profile, GameSettings{}));
  for (const char* key : {"ServerSets", "IPConnect4", "Port", "Host", "IP1", "IP2", "IP3", "IP4"})
    EXPECT_EQ(text(key), "") << key;
}

TEST_F(GameSettingsProfile, reportsAValueThatCannotBeStored) {
  GameSettings settings;
  // An ini value ends with its line, so a text holding a line break cannot be stored as one.
  settings.Host = "two\nlines";
  EXPECT_FALSE(yirl::storeGameSettings(profile, settings));
  EXPECT_EQ(number("DMFlags"), 2049);  // the rest is stored all the same
}

TEST_F(GameSettingsProfile, aRefusedValueInTheMiddleLosesNoLaterKey) {
  GameSettings settings;
  // IP2 is written before the keys checked below, so they are there only if storing goes on after
  // the refusal.
  settings.IP2 = "two\nlines";
  settings.NoTech = true;
  settings.Port = "27910";
  settings.Host = "Frag Fest";
  EXPECT_FALSE(yirl::storeGameSettings(profile, settings));
  // The refused key is not written at all, not even empty.
  EXPECT_EQ(text("IP2"), "<missing>");
  EXPECT_EQ(number("IPConnect"), 0);
  EXPECT_EQ(number("NoTech"), 1);
  // NoTech adds 524288 to the 2049 of the untouched settings, 526337 in all, so the number is
  // still derived in full after the refusal.
  EXPECT_EQ(number("DMFlags"), 2049 + 524288);
  EXPECT_EQ(text("Port"), "27910");
  EXPECT_EQ(text("Host"), "Frag Fest");
}
