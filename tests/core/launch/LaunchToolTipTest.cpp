#include "launch/LaunchToolTip.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "launch/LaunchScript.h"

namespace {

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

std::string joinedAgain(std::string text) {
  for (std::size_t at; (at = text.find(" \\\n  ")) != std::string::npos;) text.replace(at, 5, " ");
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
  const std::string tip = yirl::launchToolTip(plan, "");
  EXPECT_EQ(joinedAgain(tip), yirl::commandPreview(*plan.start));
  const std::vector<std::string> shown = lines(tip);
  ASSERT_GT(shown.size(), 2u);
  const std::vector<std::string> words = yirl::commandPreviewWords(*plan.start);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const std::string& line = shown[i];
    const bool last = i + 1 == shown.size();
    EXPECT_EQ(line.ends_with(" \\"), !last) << line;
    // Only a word longer than a line by itself makes a longer line.
    const std::string word = line.substr(2, line.size() - (last ? 2 : 4));
    EXPECT_TRUE(line.size() <= yirl::kToolTipLineWidth || std::ranges::count(words, word) > 0) << line;
  }
  EXPECT_EQ(shown[0], "cd '" + deepFolder + "' && \\") << "the folder stays whole";
  EXPECT_EQ(shown[1], "  '" + deepFolder + "/quake2' \\") << "and so does the program";
  EXPECT_EQ(tip.find('<'), std::string::npos);
}

TEST(LaunchToolTip, TheServersAnswerComesFirstAndAProblemStandsForTheCommand) {
  yirl::LaunchPlan plan;
  plan.start =
      yirl::EnginePlan{"/usr/games/quake2", {"+set", "game", "yir", "+connect", "10.0.0.5"}, "/games/q2", "log"};
  EXPECT_EQ(yirl::launchToolTip(plan, "Host name: <b>Den</b>\nMap: q2dm1"),
            "Host name: <b>Den</b>\nMap: q2dm1\n\ncd /games/q2 && /usr/games/quake2 +set game yir +connect 10.0.0.5");
  plan.start.reset();
  plan.problem = "No Quake II engine was found.";
  EXPECT_EQ(yirl::launchToolTip(plan, ""), "No Quake II engine was found.");
}
