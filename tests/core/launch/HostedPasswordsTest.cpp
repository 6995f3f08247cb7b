// A hosted server's player limit and passwords: the limit is a plain value
// of the command line, the passwords reach the server only through the
// private file that +exec runs before the map starts.
#include <gtest/gtest.h>

#include "game/GameSettings.h"
#include "game/GameSettingsProfile.h"
#include "launch/CommandLine.h"
#include "launch/PasswordFile.h"
#include "settings/Profile.h"
#include "support/PrivateAccess.h"
#include "support/TempDir.h"

TEST(HostedServer, APlayerLimitGoesOnTheDedicatedServersCommandLineOnly) {
  struct Case {
    bool dedicated;
    int maxPlayers;
    const char* fragment;
  } cases[] = {
      {true, 0, "+set dedicated 1"},
      {true, 12, "+set dedicated 1 +set maxclients 12"},
      {false, 12, ""},
  };
  for (const Case& c : cases) {
    yirl::GameSettings settings;
    settings.Dedicated = c.dedicated;
    settings.MaxPlayers = c.maxPlayers;
    EXPECT_EQ(yirl::serverFragment(settings), c.fragment) << c.maxPlayers;
  }

  // Stored, it reaches the command line; a hand-edited limit the game would
  // not keep reads as the game's own.
  TempDir dir;
  yirl::Profile profile(dir.file("yirl.ini"));
  yirl::GameSettings settings;
  settings.Dedicated = true;
  settings.MaxPlayers = 16;
  ASSERT_TRUE(yirl::storeGameSettings(profile, settings));
  EXPECT_EQ(yirl::loadGameSettings(profile).MaxPlayers, 16);
  EXPECT_NE(yirl::ComposeCommandLine(yirl::readCommandLineInputs(profile)).find(" +set maxclients 16 "),
            std::string::npos);
  for (const char* stored : {"1", "257", "-4", "lots"}) {
    profile.WriteProfileString("Game Options", "MaxPlayers", stored);
    EXPECT_EQ(yirl::loadGameSettings(profile).MaxPlayers, 0) << stored;
  }
}

TEST(HostedServer, PasswordFileSetsEachPasswordGivenAndRefusesWhatTheConsoleWouldMisread) {
  struct Case {
    yirl::ServerPasswords passwords;
    const char* text;
  } cases[] = {
      {{"join me", ""}, "set password \"join me\"\n"},
      {{"", "r;c//on"}, "set rcon_password \"r;c//on\"\n"},
      {{"a", "b"}, "set password \"a\"\nset rcon_password \"b\"\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(yirl::serverPasswordsProblem(c.passwords), "");
    EXPECT_EQ(yirl::serverPasswordFileText(c.passwords), c.text);
  }
  EXPECT_TRUE(yirl::serverPasswordsProblem({"two\nlines", ""}).starts_with("Server password: "));
  EXPECT_TRUE(yirl::serverPasswordsProblem({"", "quote\"d"}).starts_with("RCON password: "));

  TempDir dir;
  dir.write("q2/yir/readme.txt", "");
  ASSERT_TRUE(yirl::writeServerPasswordFile(dir.file("q2"), {"join me", "admin"}));
  EXPECT_EQ(dir.read("q2/yir/yirl/password.cfg"), "set password \"join me\"\nset rcon_password \"admin\"\n");
  EXPECT_EQ(whyNotPrivate(yirl::passwordFilePath(dir.file("q2"))), "");
  EXPECT_FALSE(yirl::writeServerPasswordFile(dir.file("q2"), {"", std::string(64, 'x')}));
}

// The engine runs what follows +map only when the first player joins: a
// password set there would leave the server open until then.
TEST(HostedServer, TheFilesExecComesBeforeTheMapOrTheConnect) {
  struct Case {
    std::vector<std::string> arguments, planned;
  } cases[] = {
      {{"+set", "dedicated", "1", "+map", "q2dm1", "+set", "x", "1"},
       {"+set", "dedicated", "1", "+exec", "yirl/password.cfg", "+map", "q2dm1", "+set", "x", "1"}},
      {{"+set", "game", "yir", "+connect", "1.2.3.4"},
       {"+set", "game", "yir", "+exec", "yirl/password.cfg", "+connect", "1.2.3.4"}},
      {{"+set", "game", "yir"}, {"+set", "game", "yir", "+exec", "yirl/password.cfg"}},
  };
  const auto line = [](const std::vector<std::string>& words) {
    std::string text = "quake2.exe";
    for (const std::string& word : words) text += " " + word;
    return text;
  };
  for (const Case& c : cases) {
    yirl::LaunchPlan plan;
    plan.commandLine = line(c.arguments);
    plan.start = yirl::EnginePlan{"quake2", c.arguments, "q2", "log"};
    yirl::addPasswordExec(plan);
#ifdef _WIN32
    EXPECT_EQ(plan.commandLine, line(c.planned));  // cmd.BAT's line starts the engine there
#else
    EXPECT_EQ(plan.start->arguments, c.planned);
#endif
  }
}
