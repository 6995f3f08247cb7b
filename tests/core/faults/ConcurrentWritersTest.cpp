// Two YIRL instances at work on the same files at once, as two threads with
// objects of their own (each takes its own file handles, so the file locks
// between them work as between processes, on Linux and on Windows).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "roster/BotRoster.h"
#include "settings/Profile.h"
#include "support/TempDir.h"

using yirl::BotRoster;
using yirl::Profile;

TEST(ConcurrentWriters, TwoWritersOfOneProfileLoseNoKey) {
  TempDir dir;
  const std::string path = dir.file("cfg/yirl.ini");
  Profile(path).WriteProfileString("Setup", "ClientName", "Ranger");
  constexpr int kKeys = 150;
  std::vector<std::thread> writers;
  for (int writer = 0; writer < 2; ++writer)
    writers.emplace_back([&, writer] {
      Profile own(path);
      for (int i = 0; i < kKeys; ++i) own.WriteProfileInt("W" + std::to_string(writer), "K" + std::to_string(i), i);
    });
  for (std::thread& writer : writers) writer.join();

  const Profile profile(path);
  for (int writer = 0; writer < 2; ++writer)
    for (int i = 0; i < kKeys; ++i)
      EXPECT_EQ(profile.GetProfileInt("W" + std::to_string(writer), "K" + std::to_string(i), -1), i);
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "Ranger");
}

// One instance adds bots while the other deletes others: no rewrite may
// bring back a deleted bot or drop one just added.
TEST(ConcurrentWriters, AddsAndDeletesOnOneRosterAreAllKept) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("q2/yir"));
  Profile(dir.file("yirl.ini")).WriteProfileString("Setup", "Q2PATH", dir.file("q2"));
  constexpr int kBots = 40;
  std::string roster = "[BOTS]\n";
  for (int i = 0; i < kBots; ++i) roster += "Del" + std::to_string(i) + " male/grunt 1 1 1 1 1\n";
  dir.write("q2/yir/bots.cfg", roster);

  const auto instance = [&](bool adds) {
    const Profile profile(dir.file("yirl.ini"));
    const BotRoster own(profile, dir.file("bots_tmp.q2g"));  // both run in one folder
    for (int i = 0; i < kBots; ++i) {
      const yirl::RosterStatus status =
          adds ? own.AddBot("Add" + std::to_string(i)) : own.DeleteBot("Del" + std::to_string(i));
      EXPECT_TRUE(status) << status.message;
    }
  };
  std::thread adder(instance, true);
  std::thread deleter(instance, false);
  adder.join();
  deleter.join();

  const Profile profile(dir.file("yirl.ini"));
  std::vector<std::string> names = BotRoster(profile, dir.file("bots_tmp.q2g")).ListBots().names;
  std::vector<std::string> expected;
  for (int i = 0; i < kBots; ++i) expected.push_back("Add" + std::to_string(i));
  EXPECT_EQ(names, expected);
}
