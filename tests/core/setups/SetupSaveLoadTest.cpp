/*
 * Checks that a saved setup brings a profile and its loader.cfg back to the state of an earlier
 * confirmation. Small functions change the inputs the profile shows into those of one game mode;
 * the fixture's confirm stores them and loader.cfg gets written, and takeSetupSnapshot captures
 * the sections to save. The first test goes round the modes with setups of its own making, the
 * second loads a hand-written file from elsewhere, and the third feeds in paths that must be
 * refused without a trace in either file.
 */
#include <string>
#include <vector>

#include "core/setups/SetupFixture.h"
#include "setups/SetupLoad.h"
#include "setups/SetupSnapshot.h"
#include "support/Native.h"

using yirl::LoaderInputs;

namespace {

// One round of the mode test: the name to save under, the map to confirm on, and a function that
// takes the shown inputs by value and returns them changed.
struct ModeSetup {
  const char* name;
  const char* map;
  LoaderInputs (*make)(LoaderInputs);
};

// Fields not set here keep what the profile showed, as in the other makers below.
LoaderInputs deathmatch(LoaderInputs in) {
  in.mode = yirl::kModeDeathMatch;
  in.deathmatch = {"Ranger", "Vixen", "Grunt"};
  in.fields.Vwep = 1;
  in.fields.map_change = 1;
  in.FragLimit = 25;
  return in;
}

LoaderInputs ctf(LoaderInputs in) {
  in.mode = yirl::kModeCtf;
  in.red = {"Ranger", "Vixen"};
  in.blue = {"Grunt"};
  in.ctfTeamText = "Blue";
  in.fields.HandicapEnable = 1;
  in.Handicap = 3;
  in.GrappleSpeed = 2;
  in.fields.MaxBots = 30;
  return in;
}

// The third team is left without players and without a name, and "default" stands among the names
// and skins, so gaps between filled teams have to survive saving and loading as well.
LoaderInputs teamPlay(LoaderInputs in) {
  in.mode = yirl::kModeTeamPlay;
  in.teams = {{{"A", "B"}, {"C"}, {}, {"D"}}};
  in.teamNames = {"Alpha", "default", "", "Delta"};
  in.teamSkins = {"kw_red", "default", "kw_blue", "kw_green"};
  in.teamPlayTeamText = "team2";
  in.velocityIndex = 2;
  in.globalSkillText = "-1";
  in.fields.Skill = 3;
  return in;
}

// The count of 7 is held in two places, a stored field and the input beside it, and both are set
// alike.
LoaderInputs randomBots(LoaderInputs in) {
  in.mode = yirl::kModeRandom;
  in.fields.BotNum = 7;
  in.randomBotCount = 7;
  in.botStyleIndex = 2;
  return in;
}

const ModeSetup kModes[] = {
    {"Deathmatch", "(D_M) Q2DM3", deathmatch},
    {"CTF 2 on 1", "(CTF) MYCTF", ctf},
    {"Teams", "(D_M) Q2DM8", teamPlay},
    {"Random", "(D_M) Q2DM1", randomBots},
};

}  // namespace

// Each mode's setup is saved after its confirmation; then every other
// mode's run changes the profile and loader.cfg; loading the setup brings
// back its sections and the very loader.cfg its confirmation wrote.
TEST_F(SetupFixture, EachGameModeLoadsBackItsSectionsAndItsLoaderCfg) {
  for (const ModeSetup& mode : kModes) {
    // shown() reads the profile as the previous round left it, so from the second mode on the
    // inputs start from a loaded setup rather than a fresh profile.
    confirm(mode.make(shown()), mode.map);
    // Snapshot and loader.cfg have to be taken before the other modes run, since those overwrite
    // both.
    const yirl::SetupSnapshot saved = yirl::takeSetupSnapshot(profile);
    const std::string savedLoaderCfg = loaderCfg();
    ASSERT_TRUE(store.save(mode.name, saved)) << mode.name;

    // Comparing addresses skips the table entry under test.
    for (const ModeSetup& other : kModes)
      if (&other != &mode) confirm(other.make(shown()), other.map);
    // Written past the confirmation, so the snapshot comparison below also covers a setting
    // changed directly in the profile.
    profile.WriteProfileString("Game Options", "DMFlags", "1234");
    // If the other modes had left the same loader.cfg, the final comparison would pass without the
    // load having done anything.
    ASSERT_NE(loaderCfg(), savedLoaderCfg) << mode.name;

    const yirl::SetupLoadResult loaded = yirl::loadSetupFile(profile, store.pathOf(mode.name), mode.name);
    EXPECT_TRUE(loaded.loaded) << mode.name << ": " << loaded.message;
    EXPECT_EQ(loaded.message, "") << mode.name;
    EXPECT_EQ(loaded.mapEntry, mode.map);
    EXPECT_EQ(yirl::takeSetupSnapshot(profile), saved) << mode.name;
    EXPECT_EQ(loaderCfg(), savedLoaderCfg) << mode.name;
  }
  // Four saves give four setups, listed by name and not in the order of kModes.
  EXPECT_EQ(store.names(), (std::vector<std::string>{"CTF 2 on 1", "Deathmatch", "Random", "Teams"}));
}

TEST_F(SetupFixture, LoadingKeepsUnknownKeysDropsWhatTheSetupLacksAndLeavesTheRestByteForByte) {
  confirm(ctf(shown()), "(CTF) Q2CTF2");
  profile.WriteProfileInt("Game Options", "DMFlags", 16);
  profile.WriteProfileString("Setup", "EditorFile", "\\yir\\chat.cfg");
  // Besides the setup's own sections the file carries a foreign Setup and CUSTOMMAPS; neither may
  // reach the profile.
  const std::string file = dir.write("friend.ini",
                                     "; from a newer YIRL\n"
                                     "[Map]\nQ2MAP=(D_M) Q2DM2\n"
                                     "[Bot Options]\nCheats=1\nFutureOption=on\n"
                                     "[Players]\nMode=1\n"
                                     "[PlayersDM]\ntotal=1\n1=Vixen\n"
                                     "[Setup]\nQ2PATH=C:\\Elsewhere\nClientName=Friend\n"
                                     "[CUSTOMMAPS]\nNOCUSTOMMAPS=0\n");
  // Takes the text in front of [Map]. The fixture wrote Setup and CUSTOMMAPS before confirm added
  // Map, so this prefix holds both, including the EditorFile just stored.
  const std::string setupAndMaps = profileText().substr(0, profileText().find("\n[Map]"));

  const yirl::SetupLoadResult loaded = yirl::loadSetupFile(profile, file, "friend");
  ASSERT_TRUE(loaded.loaded) << loaded.message;
  EXPECT_EQ(profile.GetProfileString("Bot Options", "FutureOption", ""), "on");
  EXPECT_EQ(profile.GetProfileInt("Bot Options", "Cheats", 0), 1);
  // "<default>" comes back when the key is absent, which tells a dropped key from one that was
  // reset to some value.
  EXPECT_EQ(profile.GetProfileString("Game Options", "DMFlags", "<default>"), "<default>");
  EXPECT_EQ(profile.GetProfileString("PlayersCTF", "Choose Team", "<default>"), "<default>");
  EXPECT_EQ(profile.GetProfileInt("Internet Bot Options", "Handicap", 0), 0);
  EXPECT_EQ(profile.GetProfileString("Bot Options", "MaxBots", "<default>"), "<default>");
  EXPECT_EQ(profile.GetProfileString("Setup", "Q2PATH", ""), dir.file("Quake2"));
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "Ranger");
  EXPECT_EQ(profile.GetProfileString("Setup", "EditorFile", ""), "\\yir\\chat.cfg");
  EXPECT_EQ(profileText().substr(0, setupAndMaps.size()), setupAndMaps) << "Setup and CUSTOMMAPS come first";
  EXPECT_EQ(loaded.mapEntry, "(D_M) Q2DM2");
  // The defaults of everything the file lacks, and the player of this machine.
  const std::string expected = withNewFileLineEnds(
      "name Ranger\nradio 0\nchatcentre 1\ngrapple_speed 1\ncamera 1\nbot_grapple 1\n"
      "auto_grapple 0\nbot_spiderman 1\nbot_velocity 0\nbot_gloat_glow 1\nbot_aim 0\n"
      "bot_skill 0\nbot_mode 0\nbot_chat 1\nclient_commands 1\nshow_banner 1\n"
      "bot_dynamic 0\nmap_change 0\nsv bload Vixen\n");
  EXPECT_EQ(loaderCfg(), expected);
}

TEST_F(SetupFixture, AFileThatCannotBeReadIsRefusedNamingItAndChangesNothing) {
  confirm(deathmatch(shown()), "(D_M) Q2DM3");
  const std::string before = profileText();
  const std::string loaderBefore = loaderCfg();
  // Writing a file below it turns folder.ini into a folder, so a path with the right ending still
  // cannot be read as a file.
  dir.write("folder.ini/inside", "");
  struct Case {
    const char* what;
    std::string path;
  };
  // The junk needs its length of 12 spelled out, because a plain literal would end at the NUL
  // after four bytes. It is split after \x7f because the E that follows would otherwise be read as
  // another hex digit.
  const std::vector<Case> cases = {
      {"missing", dir.file("missing.ini")},
      {"a folder", dir.file("folder.ini")},
      {"no setup section", dir.write("notes.ini", "[Other]\nx=1\nsome text\n")},
      {"binary junk", dir.write("junk.ini", std::string("\x7f"
                                                        "ELF\0\x01\x02[\xff]=\n",
                                                        12))},
      {"empty", dir.write("empty.ini", "")},
  };
  for (const Case& c : cases) {
    const yirl::SetupLoadResult loaded = yirl::loadSetupFile(profile, c.path, "x");
    EXPECT_FALSE(loaded.loaded) << c.what;
    EXPECT_NE(loaded.message.find(c.path), std::string::npos) << c.what << ": " << loaded.message;
  }
  // Compared once after the loop, so a change left by whichever case would fail here.
  EXPECT_EQ(profileText(), before);
  EXPECT_EQ(loaderCfg(), loaderBefore);
}
