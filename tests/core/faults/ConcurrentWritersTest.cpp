// Two YIRL instances at work on the same files at once, as two threads with
// objects of their own (each takes its own file handles, so the file locks
// between them work as between processes, on Linux and on Windows).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "maps/CustomMaps.h"
#include "net/ServerProfile.h"
#include "roster/BotRoster.h"
#include "roster/ModelSkinLists.h"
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

// Two instances add and remove custom maps, models and skins and remember
// recent servers at once: each
// change reads the list under the lock it writes under, so none is lost and
// no removed entry comes back.
TEST(ConcurrentWriters, ListChangesOfTwoInstancesAreAllKept) {
  TempDir dir;
  const std::string path = dir.file("yirl.ini");
  constexpr int kChanges = 40;
  {
    Profile profile(path);
    for (int i = 0; i < kChanges; ++i) {
      yirl::addCustomMap(profile, "old" + std::to_string(i), false);
      std::vector<std::string> items;
      yirl::addUserEntry(profile, yirl::UserEntryKind::Skin, items, "old" + std::to_string(i));
    }
  }
  const auto instance = [&](const std::string& prefix, bool removesOld) {
    Profile profile(path);
    for (int i = 0; i < kChanges; ++i) {
      const std::string name = prefix + std::to_string(i);
      EXPECT_TRUE(yirl::addCustomMap(profile, name, false).saved);
      std::vector<std::string> models = yirl::modelListItems(profile);
      EXPECT_TRUE(yirl::addUserEntry(profile, yirl::UserEntryKind::Model, models, name).changed);
      if (i < 5) {
        EXPECT_TRUE(yirl::rememberRecentServer(profile, {{10, removesOld ? 1 : 2, 0, i}}));
      }
      if (!removesOld) continue;
      const std::string old = "old" + std::to_string(i);
      EXPECT_TRUE(yirl::removeCustomMap(profile, "(D_M) " + old).saved);
      std::vector<std::string> skins = yirl::skinListItems(profile, "male");
      EXPECT_TRUE(yirl::removeUserEntry(profile, yirl::UserEntryKind::Skin, skins, old).changed);
    }
  };
  std::thread first(instance, "a", true);
  std::thread second(instance, "b", false);
  first.join();
  second.join();

  std::set<std::string> expectedMaps, expectedModels;
  for (int i = 0; i < kChanges; ++i)
    for (const char* prefix : {"a", "b"}) {
      expectedMaps.insert("(D_M) " + (prefix + std::to_string(i)));
      expectedModels.insert(prefix + std::to_string(i));
    }
  const Profile profile(path);
  const std::vector<std::string> maps = yirl::loadCustomMaps(profile);
  const std::vector<std::string> models = yirl::readUserEntries(profile, yirl::UserEntryKind::Model);
  EXPECT_EQ(std::set<std::string>(maps.begin(), maps.end()), expectedMaps);
  EXPECT_EQ(maps.size(), expectedMaps.size());
  EXPECT_EQ(std::set<std::string>(models.begin(), models.end()), expectedModels);
  EXPECT_EQ(models.size(), expectedModels.size());
  EXPECT_TRUE(yirl::readUserEntries(profile, yirl::UserEntryKind::Skin).empty());
  EXPECT_EQ(yirl::loadRecentServers(profile).size(), 10u);
}
