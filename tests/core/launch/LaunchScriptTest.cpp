#include <gtest/gtest.h>

#ifndef _WIN32  // cmd.sh is written on POSIX systems only
#include <sys/stat.h>

#include <cstdio>

#include "launch/LaunchScript.h"
#include "support/TempDir.h"

namespace {

// What the shell command prints, and its exit status.
std::pair<std::string, int> run(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char chunk[256];
  while (size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) out.append(chunk, n);
  return {out, WEXITSTATUS(::pclose(pipe))};
}

// What /bin/sh makes of the quoted text.
std::string shellReads(const std::string& quoted) { return run("printf '%s' " + quoted).first; }

}  // namespace

TEST(LaunchScript, QuotingKeepsEveryTextOneWordAsItIs) {
  for (const std::string text :
       {"plain", "", "two words", "it's", "''", "$HOME `id` $(id)", "back\\slash", "line\nbreak", "*?[a]~;&|<>"})
    EXPECT_EQ(shellReads(yirl::shellQuoted(text)), text) << text;
}

TEST(LaunchScript, APreviewWordIsQuotedOnlyWhereTheShellNeedsIt) {
  for (const std::string text : {"+set", "/usr/games/quake2", "q2dm1", "27910", "a,b:c@d%e_f-g.h"})
    EXPECT_EQ(yirl::shellWord(text), text);
  for (const std::string text :
       {"", "two words", "it's", "$HOME", "back\\slash", "~", "a=b", "*?[a];&|<>", "line\nbreak"}) {
    EXPECT_EQ(yirl::shellWord(text), yirl::shellQuoted(text)) << text;
    EXPECT_EQ(shellReads(yirl::shellWord(text)), text) << text;
  }
}

TEST(LaunchScript, PreviewAndScriptShowTheSameProgramFolderAndArguments) {
  yirl::LaunchPlan launch;
  launch.start = yirl::EnginePlan{"/usr/games/quake2", {"+set", "hostname", "Bob's server"}, "/games/Quake 2", "x"};
  EXPECT_EQ(yirl::commandPreview(*launch.start),
            "cd '/games/Quake 2' && /usr/games/quake2 +set hostname 'Bob'\\''s server'");
  EXPECT_EQ(yirl::launchScriptText(launch),
            "#!/bin/sh\n# Written by YIRL: starts the game it last prepared.\n"
            "cd '/games/Quake 2' || exit 1\n"
            "exec '/usr/games/quake2' '+set' 'hostname' 'Bob'\\''s server'\n");
}

TEST(LaunchScript, WithoutAnEngineTheScriptSaysWhyAndFails) {
  TempDir dir;
  dir.write("q2/yir/yirl/.keep", "");
  yirl::LaunchPlan launch;
  // Backslashes of a folder name, which an echo of dash would take as escapes.
  launch.problem = "YIRL could not find a Quake II engine in C:\\games\\new\\quake2.\n\nIt's a pity: \\c \\0101 %s.";
  ASSERT_TRUE(yirl::writeLaunchScript(dir.file("q2"), launch));
  const std::string script = dir.file("q2/yir/yirl/cmd.sh");
  struct stat info {};
  ASSERT_EQ(::stat(script.c_str(), &info), 0);
  EXPECT_TRUE(info.st_mode & S_IXUSR) << "the script is executable";
  EXPECT_EQ(run("'" + script + "' 2>&1"), std::pair(launch.problem + "\n", 1));
}
#endif
