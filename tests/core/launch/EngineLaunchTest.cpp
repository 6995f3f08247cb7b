/*
 * Covers the way from a composed command line to an engine start: findEngine picks a program from
 * an EngineLookup, and planEngineStart splits the line and swaps its first word for that program.
 * When a search finds nothing, noEngineMessage words the reason from the same kind of lookup. The
 * search table runs against a set of made-up paths, while the last test uses real files and, on
 * Windows, goes through planLaunch.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "launch/EngineLaunch.h"
#include "launch/LaunchPlan.h"
#include "support/Native.h"
#include "support/TempDir.h"

using yirl::EngineLookup;
using yirl::findEngine;

namespace {
// The returned check owns its set, so it outlives the argument. It compares whole strings, so a
// search must build exactly the listed path to get a match.
auto existing(std::set<std::string> files) {
  return [files = std::move(files)](const std::string& path) { return files.count(path) > 0; };
}
}  // namespace

// A quoted value stays one word, quotes and all: the game reads its
// arguments as console text.
TEST(EngineLaunch, SplitsOnBlanksOutsideQuotes) {
  // Runs of blanks, also at the end, give no empty words, whereas "" is kept as a word so that an
  // empty value keeps its place.
  EXPECT_EQ(yirl::splitCommandLine("quake2.exe +set game yir +map  Q2DM1 +set dmflags 0   "),
            (std::vector<std::string>{"quake2.exe", "+set", "game", "yir", "+map", "Q2DM1", "+set", "dmflags", "0"}));
  EXPECT_EQ(yirl::splitCommandLine("quake2.exe +set hostname \"RJ Hosted\" +set x \"\" +set y Frag%Fest"),
            (std::vector<std::string>{"quake2.exe", "+set", "hostname", "\"RJ Hosted\"", "+set", "x", "\"\"", "+set", "y",
                                      "Frag%Fest"}));
  EXPECT_TRUE(yirl::splitCommandLine("   ").empty());
}

TEST(EngineLaunch, PlanReplacesTheFirstWordAndRunsInTheGameFolder) {
  // The braces hold the engine, the program to run and the arguments that go before the line's
  // own; an engine run directly is its own program and needs none of those.
  const auto plan = yirl::planEngineStart({"/usr/games/quake2", "/usr/games/quake2", {}},
                                          "quake2.exe +set game yir +connect 10.0.0.5", "/q2");
  EXPECT_EQ(plan.program, "/usr/games/quake2");
  EXPECT_EQ(plan.arguments, (std::vector<std::string>{"+set", "game", "yir", "+connect", "10.0.0.5"}));
  EXPECT_EQ(plan.workingFolder, "/q2");
  EXPECT_EQ(plan.logFile, "/q2" + nativePath("/yir/yirl/engine.log"));
}

TEST(EngineLaunch, FindsTheEngine) {
  struct Case {
    const char* name;
    std::string setting;
    std::set<std::string> files;
    std::optional<std::string> expected;
  } cases[] = {
      {"game folder before PATH", "", {"/q2/quake2", "/usr/bin/quake2"}, "/q2/quake2"},
      {"known names in order", "", {"/usr/bin/q2pro", "/usr/games/yquake2"}, "/usr/games/yquake2"},
      {"PATH order", "", {"/usr/games/quake2", "/usr/bin/quake2"}, "/usr/bin/quake2"},
      {"setting with a path", "/opt/q2/q2pro", {"/opt/q2/q2pro", "/q2/quake2"}, "/opt/q2/q2pro"},
      {"setting with a path that is missing", "/opt/q2/q2pro", {"/q2/quake2"}, std::nullopt},
      {"bare setting looked up on PATH", "myengine", {"/usr/games/myengine", "/q2/quake2"}, "/usr/games/myengine"},
      {"nothing found", "", {}, std::nullopt},
  };
  // Name order outranks PATH order: yquake2 in /usr/games beats q2pro in /usr/bin, though /usr/bin
  // stands first. PATH order decides between files of the same name. A set engine that is missing
  // gives no result even with /q2/quake2 present, so a wrong setting is not hidden by another
  // engine.
  for (const auto& c : cases) {
    // The empty entry between the two colons must not end the search: yquake2 lies in the folder
    // after it.
    EngineLookup lookup{c.setting, "/q2", "/usr/bin::/usr/games", existing(c.files)};
    const auto found = findEngine(lookup);
    EXPECT_EQ(found ? std::optional(found->engine) : std::nullopt, c.expected) << c.name;
  }
}

TEST(EngineLaunch, NoEngineMessageSaysWhatWasLookedForAndHowToSetIt) {
  const std::string profilePath = "/home/u/.config/yirl/yirl.ini";
  struct Case {
    const char* setting;
    std::vector<const char*> parts;
    const char* absent;
  } cases[] = {
      {"", {"quake2", "yquake2", "q2pro", "/games/q2", "PATH", "Engine=", "[Setup]"}, "remove it"},
      {"/opt/q2/myengine", {"engine /opt/q2/myengine.", "Engine=", "[Setup]", "remove it"}, "q2pro"},
      {"myengine", {"engine myengine on the PATH.", "Engine=", "remove it"}, "q2pro"},
  };
  // The words "remove it" are about the setting, so they are absent when none is set; q2pro is
  // absent when one is, since the known names do not apply then.
  for (const auto& c : cases) {
    const std::string text = yirl::noEngineMessage({c.setting, "/games/q2", "/usr/bin", nullptr}, profilePath);
    EXPECT_NE(text.find(profilePath), std::string::npos) << text;
    for (const char* part : c.parts) EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
  }
}

TEST(EngineLaunch, AFileThatMayNotBeRunIsNoEngine) {
  TempDir dir;
#ifdef _WIN32
  // Windows files carry no execute bit: the launch's engine is the folder's
  // quake2.exe, which neither a file without .exe nor a folder of that name is.
  dir.write("q2/quake2", "#!/bin/sh\n");
  std::filesystem::create_directories(dir.file("q2/quake2.exe"));
  yirl::Profile profile(dir.file("yirl.ini"));
  const yirl::LaunchPlan plan = yirl::planLaunch(profile, dir.file("q2"), "(D_M) Q2DM1", "");
  EXPECT_FALSE(plan.start);
  EXPECT_NE(plan.problem.find("could not find the Quake II engine quake2.exe in the Quake II folder (" +
                              dir.file("q2") + ")"),
            std::string::npos)
      << plan.problem;
#else
  // If existing were enough, this quake2 could be chosen although the system refuses to start it;
  // the search has to pass on to yquake2.
  const std::string notRunnable = dir.write("q2/quake2", "#!/bin/sh\n");
  const std::string runnable = dir.write("q2/yquake2", "#!/bin/sh\n");
  ::chmod(notRunnable.c_str(), 0644);  // not even root may run a file without an execute bit
  ::chmod(runnable.c_str(), 0755);
  std::filesystem::create_directory(dir.file("q2/q2pro"));  // a folder may be "executable" too
  EXPECT_FALSE(yirl::isExecutableFile(notRunnable));
  EXPECT_FALSE(yirl::isExecutableFile(dir.file("q2/q2pro")));
  // The real isExecutableFile is the file check here, and the empty PATH limits the search to the
  // folder.
  const auto found = findEngine({"", dir.file("q2"), "", yirl::isExecutableFile});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->engine, runnable);
#endif
}
