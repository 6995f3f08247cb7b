/*
 * Takes setups through saving, loading, importing and exporting, and compares the profile, the
 * setup files and loader.cfg with what a confirmed bot options run leaves. The helper functions
 * turn the inputs shown for the current profile into one game mode each, and the fixture's
 * `confirm` stores them as the dialogs would. From there a snapshot of the profile goes to the
 * store, and loading its file must bring back both the snapshot and the loader script. The
 * remaining tests load files written by hand, to show which keys are kept, dropped, built anew or
 * refused, and with which words.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "core/setups/SetupFixture.h"
#include "setups/SetupLoad.h"
#include "setups/SetupSnapshot.h"
#include "support/Native.h"

using yirl::LoaderInputs;

namespace {

struct ModeSetup {
  const char* name;
  const char* map;
  // Takes the inputs by value and returns them changed, so whatever a mode does not set stays as
  // the profile shows it.
  LoaderInputs (*make)(LoaderInputs);
};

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
  // The player's own team is kept as text, apart from the two lists of bots.
  in.ctfTeamText = "Blue";
  // Switched on together with a value, so that both the switch and the number have to come back
  // from the file.
  in.fields.HandicapEnable = 1;
  in.Handicap = 3;
  in.GrappleSpeed = 2;
  in.fields.MaxBots = 30;
  return in;
}

LoaderInputs teamPlay(LoaderInputs in) {
  in.mode = yirl::kModeTeamPlay;
  // The third team is empty between two filled ones, so a load that closed the gap would put D
  // into the wrong team.
  in.teams = {{{"A", "B"}, {"C"}, {}, {"D"}}};
  // Covers a name of its own, the word "default" and an empty name, which must stay distinct after
  // a load.
  in.teamNames = {"Alpha", "default", "", "Delta"};
  in.teamSkins = {"kw_red", "default", "kw_blue", "kw_green"};
  in.teamPlayTeamText = "team2";
  in.velocityIndex = 2;
  in.globalSkillText = "-1";
  in.fields.Skill = 3;
  return in;
}

LoaderInputs randomBots(LoaderInputs in) {
  in.mode = yirl::kModeRandom;
  // The number of bots is held both in the fields and beside them; the two are set alike.
  in.fields.BotNum = 7;
  in.randomBotCount = 7;
  in.botStyleIndex = 2;
  return in;
}

LoaderInputs fourTeams(LoaderInputs in) {
  in = teamPlay(in);
  // Here every team has players, unlike in teamPlay, whose skins, velocity and skill settings are
  // kept.
  in.teams = {{{"A"}, {"B", "C"}, {"E"}, {"D", "F"}}};
  in.teamNames = {"Alpha", "Bravo", "Charlie", "Delta"};
  in.teamPlayTeamText = "team4";
  return in;
}

const ModeSetup kModes[] = {
    {"Deathmatch", "(D_M) Q2DM3", deathmatch}, {"CTF 2 on 1", "(CTF) MYCTF", ctf},
    {"Teams", "(D_M) Q2DM8", teamPlay},        {"Four teams", "(D_M) Q2DM7", fourTeams},
    {"Random", "(D_M) Q2DM1", randomBots},
};

}  // namespace

// Each mode's setup is saved after its confirmation; then every other
// mode's run changes the profile and loader.cfg; loading the setup brings
// back its sections and the very loader.cfg its confirmation wrote.
TEST_F(SetupFixture, EachGameModeLoadsBackItsSectionsAndItsLoaderCfg) {
  for (const ModeSetup& mode : kModes) {
    // The inputs start from what earlier rounds left in the profile, so each mode is also
    // confirmed on top of another mode's leftovers.
    confirm(mode.make(shown()), mode.map);
    const yirl::SetupSnapshot saved = yirl::takeSetupSnapshot(profile);
    const std::string savedLoaderCfg = loaderCfg();
    ASSERT_TRUE(store.save(mode.name, saved)) << mode.name;

    // Goes by the element's address, so the one mode left out is the very entry being tested.
    for (const ModeSetup& other : kModes)
      if (&other != &mode) confirm(other.make(shown()), other.map);
    // A rule flag is changed as well, so the load has something to restore in Game Options too.
    profile.WriteProfileString("Game Options", "DMFlags", "1234");
    // Makes sure the script really differs before the load; if it did not, the comparison after it
    // would prove nothing.
    ASSERT_NE(loaderCfg(), savedLoaderCfg) << mode.name;

    const yirl::SetupLoadResult loaded = yirl::loadSetupFile(profile, store.pathOf(mode.name), mode.name);
    EXPECT_TRUE(loaded.loaded) << mode.name << ": " << loaded.message;
    // A message may come with a successful load too, so its absence is checked separately.
    EXPECT_EQ(loaded.message, "") << mode.name;
    EXPECT_EQ(loaded.mapEntry, mode.map);
    // Compares the contents of the sections a setup keeps, whatever else the profile holds.
    EXPECT_EQ(yirl::takeSetupSnapshot(profile), saved) << mode.name;
    EXPECT_EQ(loaderCfg(), savedLoaderCfg) << mode.name;
  }
  // The names come back in alphabetical order, not in the order of saving, which began with
  // Deathmatch.
  EXPECT_EQ(store.names(), (std::vector<std::string>{"CTF 2 on 1", "Deathmatch", "Four teams", "Random", "Teams"}));
}

TEST_F(SetupFixture, LoadingKeepsUnknownKeysDropsWhatTheSetupLacksAndLeavesTheRestByteForByte) {
  // Fills the profile with CTF settings that the file below lacks: a team, a handicap of 3, a
  // grapple speed of 2 and 30 bots. Any of them still there after the load would be a leftover.
  confirm(ctf(shown()), "(CTF) Q2CTF2");
  profile.WriteProfileInt("Game Options", "DMFlags", 16);
  profile.WriteProfileString("Setup", "EditorFile", "\\yir\\chat.cfg");
  // The map list shows the setup's map already: the load need not select it.
  profile.WriteProfileInt("CUSTOMMAPS", "LASTUSEDINDEX", 1);
  // FutureOption is a key this program does not know and has to keep. The last two sections do not
  // belong to a setup, and their values must not replace those of this machine.
  const std::string file = dir.write("friend.ini",
                                     "; from a newer YIRL\n"
                                     "[Map]\nQ2MAP=(D_M) Q2DM2\n"
                                     "[Bot Options]\nCheats=1\nFutureOption=on\n"
                                     "[Players]\nMode=1\n"
                                     "[PlayersDM]\ntotal=1\n1=Vixen\n"
                                     "[Setup]\nQ2PATH=C:\\Elsewhere\nClientName=Friend\n"
                                     "[CUSTOMMAPS]\nNOCUSTOMMAPS=0\n");
  // The fixture writes Setup and CUSTOMMAPS before the first confirmation adds Map, so everything
  // up to that header is text the load must not touch.
  const std::string setupAndMaps = profileText().substr(0, profileText().find("\n[Map]"));

  const yirl::SetupLoadResult loaded = yirl::loadSetupFile(profile, file, "friend");
  ASSERT_TRUE(loaded.loaded) << loaded.message;
  EXPECT_EQ(profile.GetProfileString("Bot Options", "FutureOption", ""), "on");
  EXPECT_EQ(profile.GetProfileInt("Bot Options", "Cheats", 0), 1);
  // The default is a text no real value would have, so getting it back means the key is gone and
  // not merely empty.
  EXPECT_EQ(profile.GetProfileString("Game Options", "DMFlags", "<default>"), "<default>");
  EXPECT_EQ(profile.GetProfileString("PlayersCTF", "Choose Team", "<default>"), "<default>");
  // The confirmed handicap was 3; a result of 0 shows that it was dropped.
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
  dir.write("folder.ini/inside", "");
  struct Case {
    const char* what;
    std::string path;
  };
  // The junk text holds a zero byte, so its length of 12 is passed along; without it the string
  // would end after "ELF". The literal is split after "\x7f" because the E would otherwise be read
  // as another hex digit.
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
    // The player may have picked the file from anywhere, so each refusal has to give the full
    // path.
    EXPECT_NE(loaded.message.find(c.path), std::string::npos) << c.what << ": " << loaded.message;
  }
  EXPECT_EQ(profileText(), before);
  EXPECT_EQ(loaderCfg(), loaderBefore);
}

// A setup is made to be shared: whatever it holds, the batch file that
// starts the game runs nothing but the game.
TEST_F(SetupFixture, ASetupWhoseValuesTheBatchFileWouldRunIsRefusedNamingTheSetupAndTheKey) {
  confirm(deathmatch(shown()), "(D_M) Q2DM3");
  const std::string before = profileText();
  // The ampersands would split the line of a batch file into several commands, and the closing
  // `rem` would turn the rest into a remark.
  const std::string attack = "x & echo INJECTED> %TEMP%\\x.txt & rem";
  struct Case {
    std::string file;
    std::string key;
    std::string says;
  };
  // Keys are named as the file spells them, as "port" shows. The map must also be a single word
  // that does not begin with + or -, since the engine would take "+QUIT" or "+exec evil" as
  // commands of its own. In the last case the carriage return stands inside a line that ends in
  // LF, so it is part of the team's name and is refused as a line break.
  const std::vector<Case> cases = {
      {"[Game Options]\nHost=" + attack + "\n", "Host in [Game Options]", "& | < > ^ %"},
      {"[Game Options]\nServerSets=+set dedicated 1 | calc\n", "ServerSets in [Game Options]", "& | < > ^ %"},
      {"[Bot Options]\nBOTFlags= +set ctf 1 > out\n", "BOTFlags in [Bot Options]", "& | < > ^ %"},
      {"[Game Options]\nIPConnect=1\nIP1=10^&calc\n", "IP1 in [Game Options]", "& | < > ^ %"},
      {"[Game Options]\nport=%PATH%\n", "port in [Game Options]", "& | < > ^ %"},
      {"[Map]\nQ2MAP=(D_M) a<b\n", "Q2MAP in [Map]", "& | < > ^ %"},
      {"[Map]\nQ2MAP=(D_M) +QUIT\n", "Q2MAP in [Map]", "begin with + or -"},
      {"[Map]\nQ2MAP=(D_M) dm1 +exec evil\n", "Q2MAP in [Map]", "blanks"},
      {"[PlayersTEAM]\nTeam1Name=Red\rsv bnum 20\n", "Team1Name in [PlayersTEAM]", "line break"},
  };
  for (const Case& c : cases) {
    const std::string path = dir.write("shared.ini", c.file);
    const yirl::SetupLoadResult loaded = yirl::loadSetupFile(profile, path, "Shared");
    EXPECT_FALSE(loaded.loaded) << c.file;
    EXPECT_NE(loaded.message.find("The setup \"Shared\" cannot be used: its " + c.key), std::string::npos)
        << loaded.message;
    EXPECT_NE(loaded.message.find(c.says), std::string::npos) << loaded.message;
    // Importing applies the same test, so a refused file does not get into the store either, as
    // the empty list of names below confirms.
    EXPECT_FALSE(store.importFile(path, "Shared")) << c.file;
  }
  EXPECT_EQ(profileText(), before);
  EXPECT_EQ(store.names(), std::vector<std::string>{});
  // The same characters where no batch file reads them are a team's name.
  const yirl::SetupLoadResult named =
      yirl::loadSetupFile(profile, dir.write("named.ini", "[PlayersTEAM]\nTeam1Name=R&D\n"), "named");
  EXPECT_TRUE(named.loaded) << named.message;
}

// The fragments and the connect address are what the confirmations build
// from the loaded fields, never the file's own text.
TEST_F(SetupFixture, LoadingBuildsTheFragmentsAgainFromTheLoadedFields) {
  confirm(ctf(shown()), "(CTF) Q2CTF2");
  ASSERT_TRUE(store.save("Mine", yirl::takeSetupSnapshot(profile)));
  // Kept as text, to be compared after another setup has overwritten it.
  const std::string botFlags = profile.GetProfileString("Bot Options", "BOTFlags", "");
  // ServerSets, IPConnect4 and BOTFlags hold finished pieces of a command line that contradict the
  // fields beside them. Dedicated=0 and IPConnect=0 ask for neither server settings nor an
  // address.
  const std::string file = dir.write("odd.ini",
                                     "[Game Options]\nDedicated=0\nServerSets=+exec evil.cfg\nDMFlags=99\n"
                                     "IPConnect=0\nIPConnect4=+exec evil.cfg\n"
                                     "[Players]\nMode=2\n"
                                     "[Bot Options]\nCheats=1\nMaxBots=3\nBOTFlags=+exec evil.cfg +set max_bots 3\n");
  const yirl::SetupLoadResult loaded = yirl::loadSetupFile(profile, file, "odd");
  ASSERT_TRUE(loaded.loaded) << loaded.message;
  // The default "?" tells an empty value from a missing key: the load has to store an empty
  // fragment, not leave the key out.
  EXPECT_EQ(profile.GetProfileString("Game Options", "ServerSets", "?"), "");
  EXPECT_EQ(profile.GetProfileString("Game Options", "IPConnect4", "?"), "");
  // The file's 99 is not taken over either.
  EXPECT_EQ(profile.GetProfileInt("Game Options", "DMFlags", 0), 264) << "the default rule flags";
  // Built from Mode=2, Cheats=1 and MaxBots=3; the `+exec` of the file's own fragment is gone.
  EXPECT_EQ(profile.GetProfileString("Bot Options", "BOTFlags", ""),
            " +set ctf 1 +set deathmatch 1 +set cheats 1 +set view_weapons 0 +set dmtech 0 +set dmgrapple 0 "
            "+set dmid 0 +set max_bots 3 +set maxclients 4");

  // A setup saved here loads back its own fragment, a raised bot limit
  // (the count itself, below the limit shown) included.
  const yirl::SetupLoadResult mine = yirl::loadSetupFile(profile, store.pathOf("Mine"), "Mine");
  ASSERT_TRUE(mine.loaded) << mine.message;
  EXPECT_EQ(profile.GetProfileString("Bot Options", "BOTFlags", ""), botFlags);
  yirl::BotOptionsFields fields = yirl::loadBotOptionsFields(profile);
  // The limit shown is 20 but 30 bots are confirmed, and the callback agrees to whatever it is
  // asked. The fragment then says 30 while the field still says 20, so building it again from that
  // field alone would give the wrong limit.
  fields.MaxBots = 20;
  yirl::confirmBotOptions(profile, fields, 30, [](const std::string&) { return true; });
  const std::string raised = profile.GetProfileString("Bot Options", "BOTFlags", "");
  ASSERT_NE(raised.find("+set max_bots 30 "), std::string::npos) << raised;
  ASSERT_TRUE(store.save("Raised", yirl::takeSetupSnapshot(profile)));
  // Emptied, so that the raised fragment can only come from the load.
  profile.WriteProfileString("Bot Options", "BOTFlags", "");
  ASSERT_TRUE(yirl::loadSetupFile(profile, store.pathOf("Raised"), "Raised").loaded);
  EXPECT_EQ(profile.GetProfileString("Bot Options", "BOTFlags", ""), raised);
}

TEST_F(SetupFixture, ASetupFileHasEverySectionWithABlankLineBetweenThem) {
  yirl::SetupSnapshot snapshot = yirl::takeSetupSnapshot(profile);
  // The places in the snapshot follow the order of the sections in the file: 0 is Map and 4 is
  // Players.
  snapshot[0].keys = {{"Q2MAP", "(D_M) Q2DM1"}};
  snapshot[4].keys = {{"Mode", "5"}, {"Later", ""}};
  // Sections without keys still get their header, and a key with an empty value is written as
  // "Later=". The blank line stands between sections only, so none follows the last one.
  EXPECT_EQ(yirl::composeSetupFile(snapshot, yirl::LineEnd::CrLf),
            "[Map]\r\nQ2MAP=(D_M) Q2DM1\r\n\r\n[Game Options]\r\n\r\n[Bot Options]\r\n\r\n"
            "[Internet Bot Options]\r\n\r\n[Players]\r\nMode=5\r\nLater=\r\n\r\n[PlayersDM]\r\n\r\n"
            "[PlayersCTFRED]\r\n\r\n[PlayersCTFBLUE]\r\n\r\n[PlayersCTF]\r\n\r\n[PlayersTEAM]\r\n\r\n"
            "[PlayersTEAM1]\r\n\r\n[PlayersTEAM2]\r\n\r\n[PlayersTEAM3]\r\n\r\n[PlayersTEAM4]\r\n");
}

// What the player reads when a setup cannot be loaded, saved, imported,
// exported or deleted, word for word.
TEST_F(SetupFixture, EachMessageOfLoadingAndStoringSetups) {
  namespace fs = std::filesystem;
  const std::string missing = dir.file("missing.ini");
  dir.write("folder.ini/inside", "");
  const std::string notASetup = dir.write("notes.ini", "[Other]\n");
  const std::pair<std::string, std::string> loads[] = {
      {missing, "The setup file\n" + missing + "\ncannot be found."},
      {dir.file("folder.ini"), "YIRL cannot read the setup file\n" + dir.file("folder.ini") +
                                   "\n\nIt is no regular file, or YIRL may not read it."},
      {notASetup, "The file\n" + notASetup + "\nis no YIRL setup: it holds none of the sections a setup keeps."},
  };
  // Loading and importing must explain an unusable file in the same words.
  for (const auto& [path, message] : loads) {
    EXPECT_EQ(yirl::loadSetupFile(profile, path, "x").message, message);
    EXPECT_EQ(store.importFile(path, "x").message, message);
  }
  // The message names the setup's own file in the store, not the place it should have gone to,
  // because the source is what is missing.
  EXPECT_EQ(store.exportTo("Nothing", dir.file("usb/x.ini")).message,
            "The setup file\n" + store.pathOf("Nothing") + "\ncannot be found.");

  // A folder where the setup's file or the export would go.
  dir.write("config/setups/Blocked.ini/inside", "");
  const yirl::SetupResult saved = store.save("Blocked", {});
  // What follows this beginning is a reason whose wording depends on the system, so the next check
  // asks only that there is one.
  EXPECT_TRUE(saved.message.starts_with("YIRL could not save the setup \"Blocked\".\n\n")) << saved.message;
  EXPECT_GT(saved.message.size(), std::string("YIRL could not save the setup \"Blocked\".\n\n").size());
  const yirl::SetupResult imported = store.importFile(dir.write("s.ini", "[Map]\n"), "Blocked");
  EXPECT_TRUE(imported.message.starts_with("YIRL could not import the setup \"Blocked\".\n\n")) << imported.message;
  ASSERT_TRUE(store.save("Mine", yirl::takeSetupSnapshot(profile)));
  // The export's target is itself a folder with something in it, so no file can take its place.
  dir.write("usb/taken/inside", "");
  const yirl::SetupResult exported = store.exportTo("Mine", dir.file("usb/taken"));
  EXPECT_TRUE(exported.message.starts_with("YIRL could not export the setup \"Mine\".\n\n")) << exported.message;
  // The entry is a folder that is not empty, which cannot be deleted like a file.
  const yirl::SetupResult removed = store.remove("Blocked");
  EXPECT_TRUE(
      removed.message.starts_with("YIRL could not delete the setup \"Blocked\":\n" + store.pathOf("Blocked") + "\n\n"))
      << removed.message;
}

// The setup is loaded, and the player hears that its bots will not come.
TEST_F(SetupFixture, ALoadWhoseLoaderCfgCannotBeWrittenSaysSo) {
  confirm(deathmatch(shown()), "(D_M) Q2DM3");
  ASSERT_TRUE(store.save("Mine", yirl::takeSetupSnapshot(profile)));
  // The confirmation has written loader.cfg, so the file has to go before a folder can block its
  // place.
  std::filesystem::remove(dir.file("Quake2/yir/loader.cfg"));
  dir.write("Quake2/yir/loader.cfg/inside", "");
  const yirl::SetupLoadResult loaded = yirl::loadSetupFile(profile, store.pathOf("Mine"), "Mine");
  // Loaded and message are independent: the profile has taken over the setup, yet there is
  // something to tell. A caller that shows messages only after a failed load would hide this one.
  EXPECT_TRUE(loaded.loaded);
  const std::string path = dir.file("Quake2") + nativePath("/yir/loader.cfg");
  // The beginning and the end are checked apart, because the system's reason stands between them.
  EXPECT_TRUE(loaded.message.starts_with("YIRL could not write the bot loader script\n" + path + "\n\n"))
      << loaded.message;
  EXPECT_TRUE(loaded.message.ends_with("\n\nThe bots will not load as chosen until it can be written."))
      << loaded.message;
}
