// A profile with a Quake II folder and a player, and helpers that leave it
// as a confirmed bot options run does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "bots/BotFlags.h"
#include "bots/BotOptionsCommit.h"
#include "bots/LoaderInputsFromProfile.h"
#include "bots/OptionControls.h"
#include "settings/Profile.h"
#include "settings/ProfileBatch.h"
#include "setups/SetupStore.h"
#include "support/TempDir.h"

class SetupFixture : public ::testing::Test {
 protected:
  SetupFixture() {
    yirl::ProfileBatch batch(profile);
    dir.write("Quake2/yir/autoexec.cfg", "");
    profile.WriteProfileString("Setup", "Q2PATH", dir.file("Quake2"));
    profile.WriteProfileString("Setup", "ClientName", "Ranger");
    profile.WriteProfileString("CUSTOMMAPS", "NOCUSTOMMAPS", "1");
    profile.WriteProfileString("CUSTOMMAPS", "NOCUSTOMMAPS1", "(CTF) MYCTF");
  }

  // What the bot options show on this profile, to be changed and confirmed.
  yirl::LoaderInputs shown() const { return yirl::loaderInputsFromProfile(profile); }

  // The bot options' OK with these inputs and the main dialog's storing of
  // the fields and the fragment after it, on the map `map`.
  void confirm(const yirl::LoaderInputs& inputs, const std::string& map) {
    yirl::ProfileBatch batch(profile);
    profile.WriteProfileString("Map", "Q2MAP", map);
    yirl::storeBotStyle(profile, inputs.botStyleIndex);  // stored as soon as it is chosen
    yirl::commitBotOptions(profile, inputs);
    yirl::storeBotOptionsFields(profile, inputs.fields);
    profile.WriteProfileString("Bot Options", "BOTFlags", yirl::composeBotFlags(inputs.fields, inputs.mode));
  }

  std::string loaderCfg() const { return dir.read("Quake2/yir/loader.cfg"); }
  std::string profileText() const { return dir.read("config/yirl.ini"); }

  TempDir dir;
  yirl::Profile profile{dir.file("config/yirl.ini")};
  yirl::SetupStore store{yirl::setupsFolderFor(profile.path())};
};
