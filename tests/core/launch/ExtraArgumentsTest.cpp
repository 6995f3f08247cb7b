#include "launch/ExtraArguments.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "launch/BatchFileLaunch.h"
#include "launch/CommandLine.h"
#include "launch/LaunchPlan.h"
#include "settings/Profile.h"
#include "support/BatchFileUnderCmd.h"
#include "support/TempDir.h"
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#endif

using Words = std::vector<std::string>;

namespace {

struct SplitCase {
  const char* text;
  Words words;
};

const SplitCase kSplits[] = {
    {"", {}},
    {"   \t ", {}},
    {"+set cl_maxfps 120", {"+set", "cl_maxfps", "120"}},
    {"  +set\tname   Bob  ", {"+set", "name", "Bob"}},
    {"+set name 'Big Bob'", {"+set", "name", "Big Bob"}},
    {"+set name \"Big Bob\"", {"+set", "name", "Big Bob"}},
    {"+set name Big\\ Bob", {"+set", "name", "Big Bob"}},
    {"a'b c'd", {"ab cd"}},
    {"'' x", {"", "x"}},
    {"\"it's\"", {"it's"}},
    {"'back\\slash' \"q\\\\x\\y\"", {"back\\slash", "q\\x\\y"}},
    {"it\\'s", {"it's"}},
    {"\"a\\`b \\$c\"", {"a`b $c"}},  // what a backslash keeps in double quotes
    {"a\\b end\\ ", {"ab", "end "}},  // also right before the last character
};

}  // namespace

TEST(ExtraArguments, SplitsAsAShellDoes) {
  for (const SplitCase& c : kSplits) {
    const yirl::ExtraArguments parsed = yirl::parseExtraArguments(c.text);
    EXPECT_TRUE(parsed.usable()) << c.text << ": " << parsed.refusal;
    EXPECT_EQ(parsed.words, c.words) << c.text;
  }
  // A backslash with nothing after it is kept (a shell would read on to
  // the next line, which the text has not).
  EXPECT_EQ(yirl::parseExtraArguments("x\\").words, Words{"x\\"});
}

// The same texts through /bin/sh itself: its words are ours. On Windows
// the words go into cmd.BAT, and cmd.exe hands the engine that line as it
// stands: a word with a blank in double quotes, which the game reads as one.
TEST(ExtraArguments, SplitsAsBinShSplits) {
  TempDir dir;
#ifdef _WIN32
  const std::string q2 = std::filesystem::path(dir.file("Quake2")).make_preferred().string();
  std::filesystem::create_directories(q2 + "\\yir\\yirl");
  std::filesystem::copy_file(standInEngine(), q2 + "\\quake2.exe");
  for (const SplitCase& c : kSplits) {
    const std::string line =
        yirl::withExtraArguments("quake2.exe +set game yir ", yirl::parseExtraArguments(c.text).words);
    ASSERT_TRUE(yirl::WriteBatchFile(q2, line)) << c.text;
    ASSERT_EQ(runWithCmd(yirl::batchFilePath(q2), dir.path()), 0) << c.text;
    std::string ours = "+set game yir";
    for (const std::string& word : c.words)
      ours += ' ' + (word.empty() || word.find_first_of(" \t") != std::string::npos ? '"' + word + '"' : word);
    const std::string ran = yirl::readFileBytes(q2 + "\\engine-ran.txt").value_or("");
    const size_t at = std::min(ran.find(ours), ran.size());  // after the program, as cmd.exe names it
    EXPECT_EQ(ran.substr(at, ran.find_last_not_of(' ') + 1 - at), ours) << c.text << " in " << ran;
  }
#else
  for (const SplitCase& c : kSplits) {
    const std::string script = dir.write(
        "split.sh", std::string("set -f\nset -- ") + c.text + "\nfor w in \"$@\"; do printf '%s|' \"$w\"; done\n");
    FILE* pipe = ::popen(("/bin/sh '" + script + "'").c_str(), "r");
    std::string out;
    char chunk[256];
    while (size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) out.append(chunk, n);
    ASSERT_EQ(WEXITSTATUS(::pclose(pipe)), 0) << c.text;
    std::string ours;
    for (const std::string& word : yirl::parseExtraArguments(c.text).words) ours += word + "|";
    EXPECT_EQ(ours, out) << c.text;
  }
#endif
}

TEST(ExtraArguments, RefusesWhatTheBatchFileWouldRunAndWhatItCannotPass) {
  const std::string batchCommand =
      "The extra engine arguments cannot hold & | < > ^ % or a line break: the batch file would run them as commands.";
  struct Case {
    const char* text;
    std::string refusal;
  };
  const Case cases[] = {
      {"+set x 1 & calc", batchCommand},
      {"a|b", batchCommand},
      {"> out.txt", batchCommand},
      {"<in", batchCommand},
      {"^", batchCommand},
      {"'%TEMP%'", batchCommand},  // cmd.exe expands it inside quotes too
      {"+set x 1\nquit", batchCommand},
      {"+set x 1\r", batchCommand},
      {"bell\a", "The extra engine arguments cannot hold control characters."},
      {"rub\x7fout", "The extra engine arguments cannot hold control characters."},
      {"'open", "The extra engine arguments have a quote that is not closed."},
      {"\"open", "The extra engine arguments have a quote that is not closed."},
      {"'say \"hi\"'",
       "The extra engine arguments cannot pass a double quote on to the engine: use quotes only "
       "around words."},
      {"a\\\"b",
       "The extra engine arguments cannot pass a double quote on to the engine: use quotes only "
       "around words."},
  };
  for (const Case& c : cases) {
    const yirl::ExtraArguments parsed = yirl::parseExtraArguments(c.text);
    EXPECT_EQ(parsed.refusal, c.refusal) << c.text;
    EXPECT_TRUE(parsed.words.empty()) << c.text;
  }
}

TEST(ExtraArguments, FollowTheCommandLineWordsWithBlanksInDoubleQuotes) {
  EXPECT_EQ(yirl::withExtraArguments("quake2.exe +map Q2DM1 ", {"+set", "name", "Big Bob", ""}),
            "quake2.exe +map Q2DM1 +set name \"Big Bob\" \"\"");
  // cmd.exe splits at a tab as at a blank.
  EXPECT_EQ(yirl::withExtraArguments("quake2.exe ", {"+set", "name", "Big\tBob"}),
            "quake2.exe +set name \"Big\tBob\"");
  EXPECT_EQ(yirl::withExtraArguments("quake2.exe +set game yir +connect 10.0.0.5", {"+set", "rate", "25000"}),
            "quake2.exe +set game yir +connect 10.0.0.5 +set rate 25000");
  EXPECT_EQ(yirl::withExtraArguments("quake2.exe +map Q2DM1 ", {}), "quake2.exe +map Q2DM1 ");
}

// The launch takes them from the profile: the batch file's line ends with
// them, and the engine gets them as the batch file holds them, a word with a
// blank in double quotes, which the game reads as one value; refused ones
// start nothing.
TEST(ExtraArguments, ReachTheBatchFileAndTheEngineOrStopTheLaunch) {
  TempDir dir;
  yirl::Profile profile(dir.file("yirl.ini"));
  const std::string q2 = dir.file("Quake2");
#ifdef _WIN32
  dir.write("Quake2/quake2.exe", "MZ");
#else
  const std::string engine = dir.write("Quake2/quake2", "#!/bin/sh\n");
  chmod(engine.c_str(), 0755);
#endif
  profile.WriteProfileString("Game Options", "ExtraArguments", "+set name 'Big Bob' +set rate 25000");
  yirl::LaunchPlan plan = yirl::planLaunch(profile, q2, "(D_M) Q2DM1", "");
  EXPECT_EQ(plan.commandLine,
            "quake2.exe +set game yir +map Q2DM1 +set run_loader 1 +set dmflags 264   +set name \"Big Bob\" +set rate "
            "25000");
  ASSERT_TRUE(plan.start) << plan.problem;
#ifdef _WIN32
  EXPECT_EQ(*plan.start, yirl::planBatchFileStart(q2)) << "cmd.BAT, whose line is the one above";
#else
  const Words tail(plan.start->arguments.end() - 6, plan.start->arguments.end());
  EXPECT_EQ(tail, (Words{"+set", "name", "\"Big Bob\"", "+set", "rate", "25000"}));
  EXPECT_EQ(plan.start->arguments.at(0), "+set");
#endif

  profile.WriteProfileString("Game Options", "ExtraArguments", "+set x 1 & del *.*");
  plan = yirl::planLaunch(profile, q2, "(D_M) Q2DM1", "");
  EXPECT_EQ(plan.commandLine, "quake2.exe +set game yir +map Q2DM1 +set run_loader 1 +set dmflags 264   ");
  EXPECT_FALSE(plan.start);
  EXPECT_EQ(plan.problem,
            "The extra engine arguments cannot hold & | < > ^ % or a line break: the batch file would run them as "
            "commands. Change them under \"Game Options\".");
}
