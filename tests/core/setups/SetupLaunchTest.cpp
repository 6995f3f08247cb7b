/*
 * Checks that trying out a saved setup yields the launch plan that loading it would yield, while
 * the profile and loader.cfg stay as they were. The main test saves one setup, changes the profile
 * to another, tries the saved one, and then really loads it to compare both plans. The other tests
 * cover refusals, where loading and trying must agree on the message and leave no trace. All of
 * them start from the profile and Quake II folder that SetupFixture prepares.
 */
#include "setups/SetupLaunch.h"

#include <string>

#include "core/setups/SetupFixture.h"
#include "launch/LaunchPlan.h"
#include "setups/SetupLoad.h"
#include "support/TempDir.h"

namespace {

// An engine in the Quake II folder, so that the plan has something to
// start: on Windows the game cmd.BAT starts.
void addEngine(TempDir& dir) {
#ifdef _WIN32
  dir.write("Quake2/quake2.exe", "MZ");
#else
  dir.write("Quake2/quake2", "#!/bin/sh\n");
  // Makes the script executable, as a program to be started has to be.
  std::filesystem::permissions(dir.file("Quake2/quake2"), std::filesystem::perms::owner_all);
#endif
}

}  // namespace

TEST_F(SetupFixture, TriedSetupGivesTheLaunchItsLoadGivesAndChangesNothing) {
  addEngine(dir);
  profile.WriteProfileInt("Game Options", "Dedicated", 1);
  profile.WriteProfileString("Game Options", "ServerSets", "+set dedicated 1");
  profile.WriteProfileString("Game Options", "Port", "27911");
  confirm(shown(), "(CTF) MYCTF");
  ASSERT_TRUE(store.save("Server", yirl::takeSetupSnapshot(profile)));
  // The profile must now differ from the saved setup in map, port and server settings, so that
  // these can reach the plan only from the setup's file.
  profile.WriteProfileString("Game Options", "ServerSets", "");
  profile.WriteProfileString("Game Options", "Port", "");
  confirm(shown(), "(D_M) Q2DM1");
  const std::string profileBefore = profileText();
  const std::string loaderBefore = loaderCfg();

  const yirl::SetupLaunchTrial trial = yirl::trySetupLaunch(profile, store.pathOf("Server"), "");
  ASSERT_TRUE(trial.readable) << trial.message;
  EXPECT_EQ(trial.mapEntry, "(CTF) MYCTF");
  EXPECT_EQ(trial.q2Folder, dir.file("Quake2"));
  // The map entry loses its "(CTF) " mark on the way to the command line, and the port is the
  // saved 27911, not the profile's present empty one.
  EXPECT_NE(trial.plan.commandLine.find("+map MYCTF +set run_loader 1 +set port 27911"), std::string::npos)
      << trial.plan.commandLine;
  EXPECT_NE(trial.plan.commandLine.find("+set dedicated 1"), std::string::npos) << trial.plan.commandLine;
  ASSERT_TRUE(trial.plan.start) << trial.plan.problem;
  EXPECT_EQ(profileText(), profileBefore);
  EXPECT_EQ(loaderCfg(), loaderBefore);
  EXPECT_EQ(profile.GetProfileString("Map", "Q2MAP", ""), "(D_M) Q2DM1");  // reads see the file again

  // The real load changes the profile, so it comes after the checks that the trial did not.
  ASSERT_TRUE(yirl::loadSetupFile(profile, store.pathOf("Server"), "Server").loaded);
  const yirl::LaunchPlan loaded = yirl::planLaunch(profile, dir.file("Quake2"), "(CTF) MYCTF", "");
  EXPECT_EQ(loaded.commandLine, trial.plan.commandLine);
  EXPECT_EQ(loaded.start, trial.plan.start);
}

TEST_F(SetupFixture, TriedSetupThatCannotBeReadSaysWhyNamingTheFile) {
  const std::string before = profileText();
  // No setup was saved here, so the file does not exist.
  const std::string missing = dir.file("config/setups/Gone.ini");
  const yirl::SetupLaunchTrial trial = yirl::trySetupLaunch(profile, missing, "");
  EXPECT_FALSE(trial.readable);
  EXPECT_NE(trial.message.find(missing), std::string::npos) << trial.message;
  EXPECT_EQ(profileText(), before);
}

// A setup from elsewhere whose extra engine arguments the batch file would
// run is refused by name, before anything is loaded or tried.
TEST_F(SetupFixture, SetupWithRefusedExtraArgumentsIsNeitherLoadedNorTried) {
  confirm(shown(), "(D_M) Q2DM1");
  const std::string before = profileText();
  const std::string loaderBefore = loaderCfg();
  // The key is in lower case on purpose: it is recognised in any case, and the message repeats the
  // file's own spelling.
  const std::string file =
      dir.write("Evil.ini", "[Map]\nQ2MAP=(D_M) Q2DM2\n[Game Options]\nextraarguments=+set x 1 & calc\n");
  const std::string refusal =
      "The setup \"Evil\" cannot be used: its extraarguments in [Game Options] are refused. The extra engine "
      "arguments cannot hold & | < > ^ % or a line break: the batch file would run them as commands.";
  const yirl::SetupLoadResult loaded = yirl::loadSetupFile(profile, file, "Evil");
  EXPECT_FALSE(loaded.loaded);
  EXPECT_EQ(loaded.message, refusal);
  // Only a path is passed here, so the "Evil" in the message has to come from the file's name.
  const yirl::SetupLaunchTrial trial = yirl::trySetupLaunch(profile, file, "");
  EXPECT_FALSE(trial.readable);
  EXPECT_EQ(trial.message, refusal);
  EXPECT_EQ(profileText(), before);
  EXPECT_EQ(loaderCfg(), loaderBefore);

  // Replaces the refused file. Quotes and blanks are not among the forbidden characters.
  dir.write("Evil.ini", "[Game Options]\nExtraArguments=+set name 'Big Bob'\n");
  EXPECT_TRUE(yirl::loadSetupFile(profile, file, "Evil").loaded) << "usable arguments load";
  EXPECT_EQ(profile.GetProfileString("Game Options", "ExtraArguments", ""), "+set name 'Big Bob'");
}
