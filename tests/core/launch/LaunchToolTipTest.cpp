/*
 * Checks the launch button's tooltip: the launch command wrapped into lines that still form one
 * shell command, a server's answer placed above it, and a problem shown in its stead. The wrapped
 * text is checked by undoing it: joined again it must equal launchPreview, and its lines are
 * measured against the words of launchPreviewWords. The expected text differs by platform, since
 * Windows shows the plan's command line and other systems its program, folder and arguments.
 */
#include "launch/LaunchToolTip.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "launch/LaunchScript.h"

namespace {

// Starts with one empty line, so back() is valid from the first character and a text without a
// line break gives one line.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result(1);
  for (char c : text) {
    if (c == '\n')
      result.emplace_back();
    else
      result.back().push_back(c);
  }
  return result;
}

// Puts a single space where each wrap was. The break holds the continuation sign, the line end and
// the next line's indent, so all three vanish together.
std::string joinedAgain(std::string text) {
  const std::string lineBreak(yirl::kToolTipLineBreak);
  for (std::size_t at; (at = text.find(lineBreak)) != std::string::npos;) text.replace(at, lineBreak.size(), " ");
  return text;
}

}  // namespace

TEST(LaunchToolTip, ALongCommandBreaksOnlyBetweenWordsAndStaysOneShellCommand) {
  const std::string deepFolder = "/home/ranger/.local/share/Steam/steamapps/common/Quake 2 Enhanced/rerelease/kex";
  yirl::LaunchPlan plan;
  plan.start =
      yirl::EnginePlan{deepFolder + "/quake2",
                       {"+set",     "game",       "yir",      "+map",         "Q2DM1",  "+set",    "run_loader",
                        "1",        "+set",       "hostname", "Ranger's den", "+set",   "dmflags", "264",
                        "+set",     "deathmatch", "1",        "+set",         "cheats", "0",       "+set",
                        "max_bots", "12",         "+set",     "maxclients",   "4"},
                       deepFolder,
                       "log"};
  plan.commandLine =
      "quake2.exe +set game yir +map Q2DM1 +set run_loader 1 +set hostname \"Ranger's den\" +set dmflags 264 +set "
      "deathmatch 1 +set cheats 0 +set max_bots 12 +set maxclients 4 ";
  const std::string tip = yirl::launchToolTip(plan, "");
  EXPECT_EQ(joinedAgain(tip), yirl::launchPreview(plan));
  const std::vector<std::string> shown = lines(tip);
  // At least three lines are needed, as the first two are read by index below.
  ASSERT_GT(shown.size(), 2u);
  const std::vector<std::string> words = yirl::launchPreviewWords(plan);
  const std::string goesOn(yirl::kToolTipLineBreak.substr(0, 2));  // before the line break
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const std::string& line = shown[i];
    const bool last = i + 1 == shown.size();
    // Cuts off the two-character indent and, on all but the last line, the two characters of the
    // continuation. What remains equals a preview word only if that word stands alone on its line.
    // The first line has no indent, so there the width has to hold.
    EXPECT_EQ(line.ends_with(goesOn), !last) << line;
    // Only a word longer than a line by itself makes a longer line.
    const std::string word = line.substr(2, line.size() - (last ? 2 : 4));
    EXPECT_TRUE(line.size() <= yirl::kToolTipLineWidth || std::ranges::count(words, word) > 0) << line;
  }
#ifdef _WIN32
  // What cmd.BAT runs, as typed at a command prompt.
  EXPECT_EQ(shown[0], "cd /d \"" + deepFolder + "\" ^") << "the folder stays whole";
  EXPECT_TRUE(shown[1].starts_with("  && quake2.exe +set game yir +map Q2DM1 ")) << shown[1];
#else
  // Here the wrap comes after the &&, on Windows before it. The folder's name has spaces, so it is
  // quoted, and a break inside the quotes would change the path.
  EXPECT_EQ(shown[0], "cd '" + deepFolder + "' && \\") << "the folder stays whole";
  EXPECT_EQ(shown[1], "  '" + deepFolder + "/quake2' \\") << "and so does the program";
#endif
  // Nothing in the plan contains this sign, so finding one would mean the tooltip had added
  // markup.
  EXPECT_EQ(tip.find('<'), std::string::npos);
}

TEST(LaunchToolTip, TheServersAnswerComesFirstAndAProblemStandsForTheCommand) {
  yirl::LaunchPlan plan;
  plan.start =
      yirl::EnginePlan{"/usr/games/quake2", {"+set", "game", "yir", "+connect", "10.0.0.5"}, "/games/q2", "log"};
  plan.commandLine = "quake2.exe +set game yir +connect 10.0.0.5";
#ifdef _WIN32
  const std::string command = "cd /d /games/q2 && quake2.exe +set game yir +connect 10.0.0.5";
#else
  const std::string command = "cd /games/q2 && /usr/games/quake2 +set game yir +connect 10.0.0.5";
#endif
  // The answer is passed on as it is, its angle brackets included, with one blank line before the
  // command.
  EXPECT_EQ(yirl::launchToolTip(plan, "Host name: <b>Den</b>\nMap: q2dm1"),
            "Host name: <b>Den</b>\nMap: q2dm1\n\n" + command);
  // The command line stays set, yet the tooltip shows the problem alone once there is nothing to
  // start.
  plan.start.reset();
  plan.problem = "No Quake II engine was found.";
  EXPECT_EQ(yirl::launchToolTip(plan, ""), "No Quake II engine was found.");
}
