// The launch as shell text. cmd.sh is written on POSIX systems only; on
// Windows the preview is what cmd.BAT runs, as typed at a command prompt,
// and what a launch cannot start is told (tests/ui: no cmd.sh there).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "launch/LaunchScript.h"
#include "launch/LaunchToolTip.h"
#include "support/TempDir.h"

namespace {

// What the command prints, run by the system's shell (/bin/sh, cmd.exe),
// and its exit status.
std::pair<std::string, int> run(const std::string& command) {
#ifdef _WIN32
  FILE* pipe = ::_popen(command.c_str(), "r");
#else
  FILE* pipe = ::popen(command.c_str(), "r");
#endif
  std::string out;
  char chunk[256];
  while (size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) out.append(chunk, n);
#ifdef _WIN32
  return {out, ::_pclose(pipe)};
#else
  return {out, WEXITSTATUS(::pclose(pipe))};
#endif
}

// What /bin/sh makes of the quoted text.
[[maybe_unused]] std::string shellReads(const std::string& quoted) { return run("printf '%s' " + quoted).first; }

}  // namespace

TEST(LaunchScript, QuotingKeepsEveryTextOneWordAsItIs) {
#ifdef _WIN32
  // The folder as the preview writes it takes cmd.exe there, whatever its name holds.
  TempDir dir;
  for (const std::string name : {"plain", "two words", "it's", "Q&A(2)", "a,b;c=d", "x^y", "100%"}) {
    const std::string folder = std::filesystem::path(dir.file(name)).make_preferred().string();
    std::filesystem::create_directories(folder);
    yirl::LaunchPlan launch;
    launch.start = yirl::EnginePlan{"cmd.exe", {}, folder, ""};
    launch.commandLine = "quake2.exe";
    const std::string word = yirl::launchPreviewWords(launch).at(2);
    EXPECT_EQ(run("cd /d " + word + " && cd"), std::pair(folder + "\n", 0)) << word;
  }
#else
  for (const std::string text :
       {"plain", "", "two words", "it's", "''", "$HOME `id` $(id)", "back\\slash", "line\nbreak", "*?[a]~;&|<>"})
    EXPECT_EQ(shellReads(yirl::shellQuoted(text)), text) << text;
#endif
}

TEST(LaunchScript, APreviewWordIsQuotedOnlyWhereTheShellNeedsIt) {
#ifdef _WIN32
  // The game's words stand as cmd.BAT holds them; the folder is quoted
  // only where cmd.exe needs it.
  yirl::LaunchPlan launch;
  launch.commandLine = "quake2.exe +set game yir +set hostname \"Bob's den\"  ";
  for (const std::string folder : {"C:\\Quake2", "C:\\Quake 2"}) {
    launch.start = yirl::EnginePlan{"cmd.exe", {}, folder, ""};
    const std::string shown = folder.find(' ') == std::string::npos ? folder : "\"" + folder + "\"";
    EXPECT_EQ(yirl::launchPreview(launch),
              "cd /d " + shown + " && quake2.exe +set game yir +set hostname \"Bob's den\"");
  }
#else
  for (const std::string text : {"+set", "/usr/games/quake2", "q2dm1", "27910", "a,b:c@d%e_f-g.h"})
    EXPECT_EQ(yirl::shellWord(text), text);
  for (const std::string text :
       {"", "two words", "it's", "$HOME", "back\\slash", "~", "a=b", "*?[a];&|<>", "line\nbreak"}) {
    EXPECT_EQ(yirl::shellWord(text), yirl::shellQuoted(text)) << text;
    EXPECT_EQ(shellReads(yirl::shellWord(text)), text) << text;
  }
#endif
}

TEST(LaunchScript, PreviewAndScriptShowTheSameProgramFolderAndArguments) {
  yirl::LaunchPlan launch;
  launch.start = yirl::EnginePlan{"/usr/games/quake2", {"+set", "hostname", "Bob's server"}, "/games/Quake 2", "x"};
  launch.commandLine = "quake2.exe +set hostname \"Bob's server\"";
#ifdef _WIN32
  // The batch file's command, which is what runs; no cmd.sh is written.
  EXPECT_EQ(yirl::launchPreview(launch), "cd /d \"/games/Quake 2\" && quake2.exe +set hostname \"Bob's server\"");
#else
  EXPECT_EQ(yirl::commandPreview(*launch.start),
            "cd '/games/Quake 2' && /usr/games/quake2 +set hostname 'Bob'\\''s server'");
  EXPECT_EQ(yirl::launchScriptText(launch),
            "#!/bin/sh\n# Written by YIRL: starts the game it last prepared.\n"
            "cd '/games/Quake 2' || exit 1\n"
            "exec '/usr/games/quake2' '+set' 'hostname' 'Bob'\\''s server'\n");
#endif
}

TEST(LaunchScript, WithoutAnEngineTheScriptSaysWhyAndFails) {
  TempDir dir;
  dir.write("q2/yir/yirl/.keep", "");
#ifdef _WIN32
  // No script: the launch button's tooltip says why, and so does a launch.
  yirl::Profile profile(dir.file("yirl.ini"));
  const yirl::LaunchPlan launch = yirl::planLaunch(profile, dir.file("q2"), "(D_M) Q2DM1", "");
  ASSERT_FALSE(launch.start);
  EXPECT_NE(launch.problem.find(dir.file("q2")), std::string::npos) << launch.problem;
  EXPECT_EQ(yirl::launchToolTip(launch, ""), launch.problem);
#else
  yirl::LaunchPlan launch;
  // Backslashes of a folder name, which an echo of dash would take as escapes.
  launch.problem = "YIRL could not find a Quake II engine in C:\\games\\new\\quake2.\n\nIt's a pity: \\c \\0101 %s.";
  ASSERT_TRUE(yirl::writeLaunchScript(dir.file("q2"), launch));
  const std::string script = dir.file("q2/yir/yirl/cmd.sh");
  struct stat info {};
  ASSERT_EQ(::stat(script.c_str(), &info), 0);
  EXPECT_TRUE(info.st_mode & S_IXUSR) << "the script is executable";
  EXPECT_EQ(run("'" + script + "' 2>&1"), std::pair(launch.problem + "\n", 1));
#endif
}
