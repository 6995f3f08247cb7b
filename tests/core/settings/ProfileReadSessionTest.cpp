/*
 * Checks that a read session makes a profile answer from one picture of its file, kept until the
 * outermost session ends. The fixture's `profile` does the reading, while `writeElsewhere` changes
 * the same file through a second Profile object, which the open session does not notice. A write
 * through `profile` itself makes the next read go back to the file, and so also brings in what
 * others wrote meanwhile. A batch opened inside a session is visible to reads at once and has
 * reached the file by the time it ends.
 */
#include "settings/ProfileReadSession.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/Profile.h"
#include "settings/ProfileBatch.h"
#include "support/TempDir.h"

using yirl::Profile;
using yirl::ProfileReadSession;

class ProfileReadSessionTest : public ::testing::Test {
 protected:
  // The second header differs only in case, so it names the same section again; reads must find
  // Ranger, not Second.
  ProfileReadSessionTest() { dir.write("yirl.ini", "[Setup]\nClientName=Ranger\n[setup]\nClientName=Second\n"); }
  // Another YIRL writing the file.
  void writeElsewhere(const std::string& section, const std::string& key, const std::string& value) {
    Profile(path).WriteProfileString(section, key, value);
  }

  // The order of these members matters: `path` is made from `dir`, and `profile` from `path`.
  TempDir dir;
  std::string path = dir.file("yirl.ini");
  Profile profile{path};
};

TEST_F(ProfileReadSessionTest, ReadsTheFileOnceUntilTheSessionEnds) {
  {
    const ProfileReadSession session(profile);
    EXPECT_EQ(profile.GetProfileString("SETUP", " clientname ", ""), "Ranger") << "the file's rules: the first wins";
    writeElsewhere("Setup", "ClientName", "Scout");
    writeElsewhere("Players", "Mode", "2");
    EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "Ranger");
    EXPECT_EQ(profile.GetProfileInt("Players", "Mode", 1), 1);
    {
      const ProfileReadSession joined(profile);
      // Mode=2 is in the file by now, but the joined session shares the outer one's older picture,
      // which has no Players section.
      EXPECT_EQ(profile.GetProfileKeyNames("Players"), std::vector<std::string>());
    }
    EXPECT_EQ(profile.GetProfileInt("Players", "Mode", 1), 1) << "an inner session's end keeps the outer one";
  }
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "Scout");
  EXPECT_EQ(profile.GetProfileInt("Players", "Mode", 1), 2);
}

TEST_F(ProfileReadSessionTest, ANewSessionSeesWhatAnotherProcessWroteAfterTheLastEnded) {
  {
    const ProfileReadSession first(profile);
    EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "Ranger");
  }
  writeElsewhere("Setup", "ClientName", "Scout");
  const ProfileReadSession second(profile);
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "Scout");
}

TEST_F(ProfileReadSessionTest, SeesThisProfilesOwnWritesAndBatches) {
  const ProfileReadSession session(profile);
  EXPECT_EQ(profile.GetProfileString("Setup", "Q2PATH", "none"), "none");
  // Written before the profile's own store, so that reading Q2MAP afterwards proves the store
  // refreshed the whole picture and not just its own key.
  writeElsewhere("Map", "Q2MAP", "(D_M) Q2DM2");
  profile.WriteProfileString("Setup", "Q2PATH", "/q2");  // a store reads the file again for the next read
  EXPECT_EQ(profile.GetProfileString("Setup", "Q2PATH", ""), "/q2");
  EXPECT_EQ(profile.GetProfileString("Map", "Q2MAP", ""), "(D_M) Q2DM2");
  {
    yirl::ProfileBatch batch(profile);
    profile.WriteProfileInt("PlayersDM", "total", 1);
    profile.WriteProfileString("PlayersDM", "1", "Vixen");
    EXPECT_EQ(profile.GetProfileInt("PlayersDM", "total", 0), 1);
    EXPECT_EQ(profile.GetProfileKeyNames("PlayersDM"), (std::vector<std::string>{"total", "1"}));
  }
  EXPECT_EQ(profile.GetProfileString("PlayersDM", "1", ""), "Vixen");
  EXPECT_EQ(Profile(path).GetProfileString("PlayersDM", "1", ""), "Vixen") << "the batch reached the file";
}

TEST_F(ProfileReadSessionTest, AMissingFileReadsAsEmptyUntilWritten) {
  Profile fresh(dir.file("none/yirl.ini"));
  const ProfileReadSession session(fresh);
  EXPECT_EQ(fresh.GetProfileString("Setup", "ClientName", "player"), "player");
  EXPECT_TRUE(fresh.GetProfileKeyNames("Setup").empty());
  fresh.WriteProfileString("Setup", "ClientName", "Ranger");
  EXPECT_EQ(fresh.GetProfileString("Setup", "ClientName", "player"), "Ranger");
}
