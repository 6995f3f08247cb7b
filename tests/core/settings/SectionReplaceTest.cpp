/*
 * Checks the replacing of a whole ini section by a list of keys, at two levels. A table of cases
 * runs the text function on plain strings, with no file involved. The other tests go through a
 * Profile on a file in a temporary folder, with and without an open ProfileBatch, and compare both
 * what the profile answers and the bytes on disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/IniText.h"
#include "settings/Profile.h"
#include "settings/ProfileBatch.h"
#include "support/Native.h"
#include "support/TempDir.h"

using yirl::Profile;
using yirl::ProfileBatch;
using yirl::ini::KeyValue;

namespace {

// Builds one Change whose last member carries the complete new key list. The CR LF case expects
// its added line z=4 to end in CR LF although "\n" is passed here.
std::string replaced(const std::string& text, const std::string& section, std::vector<KeyValue> keys) {
  yirl::ini::Change change{section, {}, {}, std::move(keys)};
  return yirl::ini::withValues(text, {change}, "\n");
}

}  // namespace

TEST(SectionReplaceTest, KeysAreReplacedAndEveryOtherLineStays) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<KeyValue> keys;
    std::string expected;
  };
  // In the first case Y matches the line " y =2" in spite of its letter case, and just the part
  // after the equals sign changes, giving " y =20". x and z go, and w lands before the blank line
  // that separates [B].
  const std::vector<Case> cases = {
      {"listed keys keep their line, others go, new ones follow the last line",
       "; top\n[A]\nx=1\n; note\n y =2\nz=3\n\n[B]\nx=9\n",
       {{"Y", "20"}, {"w", "4"}},
       "; top\n[A]\n; note\n y =20\nw=4\n\n[B]\nx=9\n"},
      {"a repeated key line goes, only the first counts",
       "[A]\nx=1\nx=2\n",
       {{"x", "5"}},
       "[A]\nx=5\n"},
      {"a repeated listed key counts once, the first value",
       "[A]\n",
       {{"x", "1"}, {"X", "2"}},
       "[A]\nx=1\n"},
      {"no keys empties the section, its header stays",
       "[A]\nx=1\n[B]\ny=2\n",
       {},
       "[A]\n[B]\ny=2\n"},
      {"only the first header of a repeated section is its keys",
       "[A]\nx=1\n[a]\nx=7\n",
       {},
       "[A]\n[a]\nx=7\n"},
      {"a missing section is appended",
       "[B]\ny=2\n",
       {{"x", "1"}},
       "[B]\ny=2\n\n[A]\nx=1\n"},
      {"a missing section without keys adds nothing",
       "[B]\ny=2\n",
       {},
       "[B]\ny=2\n"},
      {"CR LF stays CR LF",
       "[A]\r\nx=1\r\ny=2\r\n",
       {{"y", "3"}, {"z", "4"}},
       "[A]\r\ny=3\r\nz=4\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(replaced(c.text, "A", c.keys), c.expected) << c.what;
}

TEST(SectionReplaceTest, ABatchReadsTheReplacementAndWritesAroundItInOrder) {
  TempDir dir;
  Profile profile(dir.file("yirl.ini"));
  profile.WriteProfileString("Bot Options", "Cheats", "1");
  profile.WriteProfileString("Bot Options", "Vwep", "1");
  profile.WriteProfileString("Setup", "Q2PATH", "/q2");
  const std::string before = dir.read("yirl.ini");
  {
    // Holds the writes back until this scope ends. The reads below must already see them while the
    // file keeps its old bytes.
    ProfileBatch batch(profile);
    profile.WriteProfileString("Bot Options", "AIM", "1");  // overridden by the replacement below
    EXPECT_TRUE(profile.ReplaceProfileSection("bot options", {{"Vwep", "0"}, {"Tech", "1"}}));
    profile.WriteProfileString("Bot Options", "Tech", "2");  // after it: counts
    EXPECT_EQ(profile.GetProfileString("Bot Options", "Cheats", "default"), "default");
    EXPECT_EQ(profile.GetProfileString("Bot Options", "AIM", "default"), "default");
    // The default 7 differs from both stored numbers, so a lost key would show up.
    EXPECT_EQ(profile.GetProfileInt("Bot Options", "Vwep", 7), 0);
    EXPECT_EQ(profile.GetProfileInt("Bot Options", "Tech", 7), 2);
    EXPECT_EQ(profile.GetProfileKeyNames("Bot Options"), (std::vector<std::string>{"Vwep", "Tech"}));
    EXPECT_EQ(dir.read("yirl.ini"), before);
  }
  EXPECT_EQ(dir.read("yirl.ini"), withNewFileLineEnds("[Bot Options]\nVwep=0\nTech=2\n\n[Setup]\nQ2PATH=/q2\n"));
}

TEST(SectionReplaceTest, AKeyOrValueThatCannotBeStoredChangesNothing) {
  TempDir dir;
  Profile profile(dir.file("yirl.ini"));
  profile.WriteProfileString("A", "x", "1");
  const std::string before = dir.read("yirl.ini");
  // The first pair is valid, so storing pairs one by one up to the bad one would leave y=1 behind.
  EXPECT_FALSE(profile.ReplaceProfileSection("A", {{"y", "1"}, {"[z]", "2"}}));
  EXPECT_FALSE(profile.ReplaceProfileSection("A", {{"y", "two\nlines"}}));
  EXPECT_FALSE(profile.ReplaceProfileSection("A", {{" ", "1"}}));
  EXPECT_EQ(dir.read("yirl.ini"), before);
  EXPECT_TRUE(profile.ReplaceProfileSection("A", {{"y", "1"}}));  // without a batch: at once
  EXPECT_EQ(dir.read("yirl.ini"), withNewFileLineEnds("[A]\ny=1\n"));
}
