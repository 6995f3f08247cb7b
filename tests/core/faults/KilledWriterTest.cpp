// Writes that add to a file, killed at random moments: afterwards the file
// holds exactly the writes that returned, or those and the one in flight.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/faults/KillLoop.h"
#include "roster/RosterText.h"
#include "settings/Profile.h"
#include "support/TempDir.h"

using yirl::Profile;

namespace {

constexpr int kKills = 100;

// Must give the same names as the writer program, since the test looks up each key by number.
std::string keyName(int n) { return "K" + std::to_string(n); }

TEST(KilledWriter, ProfileHoldsExactlyTheAcknowledgedKeys) {
  TempDir dir;
  const std::string path = dir.file("yirl.ini");
  Profile(path).WriteProfileString("Setup", "ClientName", "Ranger");
  // The fixed seed repeats the same waits and pauses in each run, though where a kill lands still
  // depends on timing.
  std::mt19937 random(7);
  int stored = 0;  // keys K0 .. K(stored - 1) are in the file
  for (int kill = 0; kill < kKills; ++kill) {
    const int acknowledged = writeUntilKilled({"keys-until-killed", path, "Loop", std::to_string(stored)}, random);
    const Profile profile(path);
    const std::vector<std::string> keys = profile.GetProfileKeyNames("Loop");
    // With 10 keys stored and 2 more reported, 12 are expected. 13 is allowed too, for a write
    // that reached the file before its report got out.
    const int expected = stored + acknowledged;
    ASSERT_TRUE(keys.size() == static_cast<size_t>(expected) || keys.size() == static_cast<size_t>(expected + 1))
        << "kill " << kill << ": " << keys.size() << " keys, " << expected << " acknowledged";
    for (int n = 0; n < static_cast<int>(keys.size()); ++n) {
      ASSERT_EQ(keys[static_cast<size_t>(n)], keyName(n)) << "kill " << kill;
      ASSERT_EQ(profile.GetProfileInt("Loop", keyName(n), -1), n) << "kill " << kill;
    }
    ASSERT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "Ranger");
    // Counted from the file, not from the reports: an in-flight key that landed is already there,
    // so the next writer has to start after it.
    stored = static_cast<int>(keys.size());
  }
}

TEST(KilledWriter, RosterHoldsExactlyTheAcknowledgedBots) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("q2/yir"));
  Profile(dir.file("yirl.ini")).WriteProfileString("Setup", "Q2PATH", dir.file("q2"));
  dir.write("q2/yir/bots.cfg", "[BOTS]\nAl male/grunt 1 1 1 1 1\n");
  std::mt19937 random(11);
  int stored = 0;  // bots B0 .. B(stored - 1) follow Al
  for (int kill = 0; kill < kKills; ++kill) {
    const int acknowledged = writeUntilKilled(
        {"bots-until-killed", dir.file("yirl.ini"), dir.file("bots_tmp.q2g"), std::to_string(stored)}, random);
    // Every line, not only the 499 that the bot list shows.
    const std::string bytes = dir.read("q2/yir/bots.cfg");
    // The header and Al take the first two places, hence the 2 subtracted for the count below and
    // added again to find B0.
    std::vector<std::string> names;
    for (const yirl::rostertext::Line& line : yirl::rostertext::splitLines(bytes))
      names.emplace_back(yirl::rostertext::firstWord(line.text));
    const int expected = stored + acknowledged;
    const int bots = static_cast<int>(names.size()) - 2;
    ASSERT_TRUE(bots == expected || bots == expected + 1)
        << "kill " << kill << ": " << bots << " bots, " << expected << " acknowledged";
    ASSERT_EQ(names[0], "[BOTS]");
    ASSERT_EQ(names[1], "Al");
    // Compared in order, so a lost, doubled or moved bot fails even where the count is right.
    for (int n = 0; n < bots; ++n) ASSERT_EQ(names[static_cast<size_t>(n) + 2], "B" + std::to_string(n));
    stored = bots;
  }
}

}  // namespace
