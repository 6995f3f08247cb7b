// A Quake II folder with a roster in a fresh temporary folder, which also
// holds the profile and so the working copy beside it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "roster/BotRoster.h"
#include "settings/Profile.h"
#include "support/TempDir.h"

class RosterTest : public ::testing::Test {
 protected:
  RosterTest() : profile(dir.file("yirl.ini")), roster(profile) { useFolder("q2"); }

  // Points the profile's Quake II folder at `folder` inside the temp folder.
  void useFolder(const std::string& folder) { profile.WriteProfileString("Setup", "Q2PATH", dir.file(folder)); }
  std::string writeRoster(const std::string& bytes, const std::string& folder = "q2") {
    return dir.write(folder + "/yir/bots.cfg", bytes);
  }
  std::string rosterBytes(const std::string& folder = "q2") const { return dir.read(folder + "/yir/bots.cfg"); }
  std::string workingCopy() const { return dir.read("bots_tmp.q2g"); }

  TempDir dir;
  yirl::Profile profile;
  yirl::BotRoster roster;
};

// A failed write: the roster's own message first, then the writer's, which
// names the file.
inline ::testing::AssertionResult failedWriting(const yirl::RosterStatus& status, std::string_view message,
                                                const std::string& file) {
  if (status.message.starts_with(message) && status.message.find(file, message.size()) != std::string::npos)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << '"' << status.message << "\" is not \"" << message << "\" naming " << file;
}

// A record line in a loose layout of our own, unlike the written one, so a
// test can see whether a line was rewritten or kept.
inline std::string bot(const std::string& name, const std::string& modelSkin, int aggression = 3,
                       int weaponPreference = 7, int agility = 2) {
  return name + " " + modelSkin + " " + std::to_string(aggression) + " " + std::to_string(agility) + " 4 1 " +
         std::to_string(weaponPreference) + "\n";
}
