/*
 * Checks which engine a launch ends up with, in what order candidates are tried, and when wine
 * steps in. The searching tests hand findEngines and findEngine an EngineLookup of setting,
 * folder, PATH and file check; the launching ones go through planLaunch, which takes the setting
 * from the profile. On Windows the launch is expected to run cmd.BAT for the folder's own
 * quake2.exe, whatever engine is set or on the PATH. Real files are made in a TempDir where the
 * code looks at the disk itself.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "launch/BatchFileLaunch.h"
#include "launch/EngineLaunch.h"
#include "launch/LaunchPlan.h"
#include "support/TempDir.h"

using yirl::EngineCommand;
using yirl::EngineLookup;

namespace {

auto existing(std::set<std::string> files) {
  return [files = std::move(files)](const std::string& path) { return files.count(path) > 0; };
}

// An engine run directly is both engine and program, with no arguments ahead of the line's own.
EngineCommand native(const std::string& engine) { return {engine, engine, {}}; }

// The mode is set after the write, since a newly written file need not be runnable; 0644 gives a
// file that exists but may not be run.
std::string makeProgram(const TempDir& dir, const std::string& relative, mode_t mode = 0755) {
  const std::string path = dir.write(relative, "#!/bin/sh\n");
  chmod(path.c_str(), mode);
  return path;
}

}  // namespace

TEST(EngineSearch, TheQuakeIIFolderComesBeforeThePath) {
  // /usr/games/quake2 is missing from the result because /usr/bin comes first on the PATH and
  // gives that name its one entry.
  const EngineLookup lookup{"", "/q2", "/usr/bin:/usr/games",
                            existing({"/usr/bin/quake2", "/q2/yquake2", "/usr/games/q2pro", "/usr/games/quake2"})};
  EXPECT_EQ(yirl::findEngines(lookup),
            (std::vector<EngineCommand>{native("/q2/yquake2"), native("/usr/bin/quake2"), native("/usr/games/q2pro")}))
      << "the folder's engine, then each known name as the PATH finds it first";
  EXPECT_EQ(yirl::findEngine(lookup), native("/q2/yquake2"));
}

TEST(EngineSearch, ReadsAHandWrittenSettingWithBlanksAroundIt) {
  TempDir dir;
  yirl::Profile profile(dir.file("yirl.ini"));
  // The file is written after the Profile was made, so the value must be read when it is asked
  // for. Left untrimmed, the blank and tab after the path would keep it from matching the file.
  dir.write("yirl.ini", "[Setup]\nEngine = /usr/games/quake2 \t\n");
  EXPECT_EQ(yirl::engineSetting(profile), "/usr/games/quake2");
  const EngineLookup lookup{yirl::engineSetting(profile), "/q2", "", existing({"/usr/games/quake2"})};
  EXPECT_EQ(yirl::findEngine(lookup), native("/usr/games/quake2"));
}

TEST(EngineSearch, TheWindowsGameRunsThroughWineOnlyWhenNoLinuxEngineIsFound) {
  TempDir dir;
  // The name is spelt unlike the usual quake2.exe, so a search by exact name would miss it on a
  // case-sensitive disk.
  const std::string exe = dir.write("Quake2/Quake2.EXE", "MZ");
  const std::string folder = dir.file("Quake2");
#ifdef _WIN32
  // Windows runs its own game through cmd.BAT, whatever wine or Linux
  // engine the PATH holds.
  makeProgram(dir, "bin/wine.exe");
  makeProgram(dir, "bin/yquake2.exe");
  yirl::Profile profile(dir.file("yirl.ini"));
  const yirl::LaunchPlan plan = yirl::planLaunch(profile, folder, "(D_M) Q2DM1", dir.file("bin"));
  ASSERT_TRUE(plan.start) << plan.problem;
  EXPECT_EQ(*plan.start, yirl::planBatchFileStart(folder));
  EXPECT_TRUE(yirl::windowsGame(folder)) << exe << " found in any letter case";
#else
  // The engine stays the .exe while the program becomes wine, which gets the .exe as its first
  // argument.
  const EngineCommand viaWine{exe, "/usr/bin/wine", {exe}};
  struct Case {
    const char* name;
    std::set<std::string> programs;
    std::optional<EngineCommand> expected;
  } cases[] = {
      {"wine installed", {"/usr/bin/wine"}, viaWine},
      {"a Linux engine wins", {"/usr/bin/wine", "/usr/games/yquake2"}, native("/usr/games/yquake2")},
      {"no wine", {}, std::nullopt},
  };
  // The sets do not list Quake2.EXE, so it has to be found on the disk and not through the file
  // check. With both wine and yquake2 present the result is yquake2: wine is the last resort.
  for (const auto& c : cases)
    EXPECT_EQ(yirl::findEngine({"", folder, "/usr/bin:/usr/games", existing(c.programs)}), c.expected) << c.name;

  // The folder is empty here, so the .exe can come only from the setting.
  const EngineLookup setToTheExe{exe, "", "/usr/bin", existing({"/usr/bin/wine"})};
  EXPECT_EQ(yirl::findEngine(setToTheExe), viaWine) << "a setting naming a .exe runs it through wine";

  // With the game found but no wine, the message names the .exe and the command that installs
  // wine.
  const std::string noWine = yirl::noEngineMessage({"", folder, "/usr/bin", existing({})}, "/cfg/yirl.ini");
  EXPECT_NE(noWine.find(exe), std::string::npos) << noWine;
  EXPECT_NE(noWine.find("sudo apt install wine"), std::string::npos) << noWine;
  const std::string setNoWine = yirl::noEngineMessage({exe, folder, "/usr/bin", existing({})}, "/cfg/yirl.ini");
  EXPECT_NE(setNoWine.find("which is not installed"), std::string::npos) << setNoWine;
#endif
}

TEST(EngineSearch, PlanThroughWinePutsTheGameBeforeTheArguments) {
  // wine takes its first argument as the program to run, so the .exe must stand before the +set
  // words.
  const auto plan =
      yirl::planEngineStart({"/q2/quake2.exe", "/usr/bin/wine", {"/q2/quake2.exe"}}, "quake2.exe +set game yir", "/q2");
  EXPECT_EQ(plan.program, "/usr/bin/wine");
  EXPECT_EQ(plan.arguments, (std::vector<std::string>{"/q2/quake2.exe", "+set", "game", "yir"}));
}

TEST(EngineSearch, AChosenEngineFileIsChecked) {
  TempDir dir;
#ifdef _WIN32
  // Windows offers no engine to choose: an Engine= written on Linux plays no
  // part in the launch, which starts cmd.BAT, and is kept as it is.
  dir.write("Quake2/quake2.exe", "MZ");
  yirl::Profile profile(dir.file("yirl.ini"));
  // One path is a real file, one is missing and one is a Linux path; all three lead to the same
  // start and stay in the profile unchanged.
  for (const std::string& setting :
       {makeProgram(dir, "engines/q2pro.exe"), dir.file("engines/gone"), std::string("/usr/games/quake2")}) {
    profile.WriteProfileString("Setup", "Engine", setting);
    const yirl::LaunchPlan plan = yirl::planLaunch(profile, dir.file("Quake2"), "(D_M) Q2DM1", "");
    ASSERT_TRUE(plan.start) << setting << ": " << plan.problem;
    EXPECT_EQ(*plan.start, yirl::planBatchFileStart(dir.file("Quake2"))) << setting;
    EXPECT_EQ(profile.GetProfileString("Setup", "Engine", ""), setting);
  }
#else
  const std::string engine = makeProgram(dir, "engines/q2pro");
  const std::string notRunnable = makeProgram(dir, "engines/notes.txt", 0644);
  // This file is not given run permission here: for a .exe, what counts is whether wine is found
  // on the search path.
  const std::string exe = dir.write("engines/quake2.exe", "MZ");
  const std::string wineFolder = dir.file("wine-bin");
  makeProgram(dir, "wine-bin/wine");
  struct Case {
    std::string path;
    std::string searchPath;
    std::string problemHolds;  // empty: no problem
  } cases[] = {
      {engine, "", ""},
      {dir.file("engines/gone"), "", "does not exist"},
      {dir.file("engines"), "", "is not a program file"},
      {notRunnable, "", "chmod +x"},
      {exe, wineFolder, ""},
      {exe, dir.file("nowhere"), "sudo apt install wine"},
  };
  for (const auto& c : cases) {
    const std::string problem = yirl::engineFileProblem(c.path, c.searchPath);
    // An empty string is found in every text, so the case without a problem needs an exact
    // comparison; find would accept any message.
    if (c.problemHolds.empty())
      EXPECT_EQ(problem, "") << c.path;
    else
      EXPECT_NE(problem.find(c.problemHolds), std::string::npos) << c.path << ": " << problem;
  }
#endif
}

// No engine in the Quake II folder and none set: the launch starts the one
// the PATH finds, skipping a file of that name that may not be run; a bare
// name as the setting is looked up on the PATH too. On Windows cmd.BAT
// starts the folder's own quake2.exe, so one only on the PATH starts
// nothing, and the player is told before anything starts.
TEST(EngineSearch, AnEngineFoundOnlyThroughThePathIsTheOneLaunched) {
  TempDir dir;
  dir.write("Quake2/baseq2/pak0.pak", "PACK");
#ifdef _WIN32
  makeProgram(dir, "bin/quake2.exe");
  yirl::Profile profile(dir.file("yirl.ini"));
  const yirl::LaunchPlan plan = yirl::planLaunch(profile, dir.file("Quake2"), "(D_M) Q2DM1", dir.file("bin"));
  EXPECT_FALSE(plan.start);
  EXPECT_EQ(plan.problem, yirl::missingWindowsGameProblem(dir.file("Quake2")).value_or(""));
#else
  // bin1 comes first on the PATH and holds a quake2 without run permission, so the search has to
  // go past it to bin2.
  makeProgram(dir, "bin1/quake2", 0644);
  const std::string found = makeProgram(dir, "bin2/quake2");
  const std::string named = makeProgram(dir, "bin2/myengine");
  const std::string path = dir.file("bin1") + ":" + dir.file("bin2");
  yirl::Profile profile(dir.file("yirl.ini"));

  yirl::LaunchPlan plan = yirl::planLaunch(profile, dir.file("Quake2"), "(D_M) Q2DM1", path);
  ASSERT_TRUE(plan.start) << plan.problem;
  EXPECT_EQ(plan.start->program, found);
  // The Quake II folder stays the working folder even though the program lies elsewhere.
  EXPECT_EQ(plan.start->workingFolder, dir.file("Quake2"));

  // bin2 also holds a runnable quake2, so the next plan shows that the setting outranks the known
  // names.
  profile.WriteProfileString("Setup", "Engine", "myengine");
  plan = yirl::planLaunch(profile, dir.file("Quake2"), "(D_M) Q2DM1", path);
  ASSERT_TRUE(plan.start) << plan.problem;
  EXPECT_EQ(plan.start->program, named);

  // The setting still names myengine, which bin1 lacks, and the quake2 there may not be run, so
  // nothing starts.
  EXPECT_FALSE(yirl::planLaunch(profile, dir.file("Quake2"), "(D_M) Q2DM1", dir.file("bin1")).start);
#endif
}
