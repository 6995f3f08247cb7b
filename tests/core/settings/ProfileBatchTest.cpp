/*
 * Checks that a ProfileBatch gathers the writes made through one Profile and stores them together,
 * at commit or at the end of its scope. Until then that Profile reads its own pending values,
 * while the file and other Profile objects on the same path still show the old ones. The tests
 * cover nesting, discarding, a failed commit, and batches run by child processes that compete or
 * get killed. One compares a batch with the same writes made singly, and the last shows how
 * Profile::update works with read sessions and batches.
 */
#include "settings/ProfileBatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "settings/Profile.h"
#include "settings/ProfileReadSession.h"
#include "support/ChildProcess.h"
#include "support/Native.h"
#include "support/TempDir.h"

using yirl::Profile;
using yirl::ProfileBatch;

// The order of the members matters: path is built from dir and profile from path, and the
// constructor's body then stores the first key. Destruction runs the other way, so the folder
// outlives the profile that writes into it.
class ProfileBatchTest : public ::testing::Test {
 protected:
  ProfileBatchTest() { profile.WriteProfileString("Setup", "ClientName", "Ranger"); }
  std::string file() const { return dir.read("yirl.ini"); }

  TempDir dir;
  std::string path = dir.file("yirl.ini");
  Profile profile{path};
};

TEST_F(ProfileBatchTest, ReadsSeeTheBatchAndTheFileGetsEveryChangeInOrderAtTheEnd) {
  const std::string before = file();
  {
    ProfileBatch batch(profile);
    EXPECT_TRUE(profile.WriteProfileString("Setup", "ClientName", "Scout"));
    EXPECT_TRUE(profile.WriteProfileInt("Players", "Mode", 2));
    // Section and key names match without regard to case or outer blanks, so this replaces the 2
    // with 5. The file keeps the first spelling, "Players" and "Mode".
    EXPECT_TRUE(profile.WriteProfileString("players", " mode ", "5"));  // the same key, written again
    EXPECT_TRUE(profile.WriteProfileString("Setup", "Q2PATH", "/q2"));
    // A value with a line break is refused at once, not at commit, and the batch goes on without
    // it.
    EXPECT_FALSE(profile.WriteProfileString("Setup", "Bad", "two\nlines"));
    EXPECT_EQ(profile.GetProfileString("setup", "clientname", ""), "Scout");
    EXPECT_EQ(profile.GetProfileInt("Players", "Mode", 1), 5);
    EXPECT_EQ(profile.GetProfileString("Setup", "Bad", "none"), "none");
    EXPECT_EQ(profile.GetProfileKeyNames("Setup"), (std::vector<std::string>{"ClientName", "Q2PATH"}));
    EXPECT_EQ(Profile(path).GetProfileString("Setup", "ClientName", ""), "Ranger");  // another reader: the file
    EXPECT_EQ(file(), before);
  }  // the end of the scope commits
  // Q2PATH was written after the Players key but goes into the existing Setup section, while the
  // new section follows at the end.
  EXPECT_EQ(file(), withNewFileLineEnds("[Setup]\nClientName=Scout\nQ2PATH=/q2\n\n[Players]\nMode=5\n"));
  EXPECT_TRUE(profile.WriteProfileString("Setup", "ClientName", "Later"));  // straight to the file again
  EXPECT_EQ(Profile(path).GetProfileString("Setup", "ClientName", ""), "Later");
}

TEST_F(ProfileBatchTest, NestedBatchesJoinTheOutermost) {
  const std::string before = file();
  ProfileBatch outer(profile);
  profile.WriteProfileInt("A", "k", 1);
  {
    ProfileBatch inner(profile);
    profile.WriteProfileInt("B", "k", 2);
    // An inner commit returns true without storing anything, as the file check after it shows. Its
    // success does not mean that the data is on disk; that is up to the outermost batch.
    EXPECT_TRUE(inner.commit());
    EXPECT_EQ(file(), before);
  }
  profile.WriteProfileInt("A", "k", 3);
  EXPECT_EQ(file(), before);
  EXPECT_TRUE(outer.commit());
  // The last value of k in A wins, yet A keeps its place before B from the first write.
  EXPECT_EQ(file(), before + withNewFileLineEnds("\n[A]\nk=3\n\n[B]\nk=2\n"));
  EXPECT_TRUE(outer.commit());  // once only
}

TEST_F(ProfileBatchTest, DiscardedBatchStoresNothingAndReadsSeeTheFileAgain) {
  const std::string before = file();
  {
    ProfileBatch batch(profile);
    profile.WriteProfileString("Setup", "ClientName", "Scout");
    EXPECT_TRUE(profile.ReplaceProfileSection("Setup", {{"Q2PATH", "/q2"}}));
    EXPECT_EQ(profile.GetProfileString("Setup", "Q2PATH", ""), "/q2");
    // Takes effect at once, with the batch object still alive: the pending key and the replaced
    // section are both gone, and reads come from the file again.
    batch.discard();
    EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "Ranger");
    EXPECT_EQ(profile.GetProfileString("Setup", "Q2PATH", "none"), "none");
  }  // a discarded batch stores nothing at its end either
  EXPECT_EQ(file(), before);
  EXPECT_TRUE(profile.WriteProfileString("Setup", "ClientName", "Later"));
  EXPECT_EQ(file(), withNewFileLineEnds("[Setup]\nClientName=Later\n"));
}

TEST_F(ProfileBatchTest, FailureIsToldOnceAndLeavesTheFileAsItWas) {
  dir.write("blocker", "a file where the folder should be");
  // The parent of this path is a regular file, so the profile can be neither created nor written.
  Profile blocked(dir.file("blocker/yirl.ini"));
  int reports = 0;
  blocked.setWriteFailureHandler([&](const std::string&, const std::string&) { ++reports; });
  {
    ProfileBatch batch(blocked);
    // These writes return true because they are only gathered. The error first shows at commit, so
    // a caller who batches has to check that result.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(blocked.WriteProfileInt("S", "K" + std::to_string(i), i));
    EXPECT_FALSE(batch.commit());
    // A second commit still returns false but does not call the handler again, and neither does
    // the end of the scope.
    EXPECT_FALSE(batch.commit());
  }
  EXPECT_EQ(reports, 1);
  // The failed values are not kept for later reads: K0 gives the default.
  EXPECT_EQ(blocked.GetProfileInt("S", "K0", -1), -1);
}

// Each child writes 20 batches of 50 keys into a section of its own. If a commit replaced the file
// from a copy read before the other child's last commit, keys would vanish and a count would fall
// below 1000.
TEST_F(ProfileBatchTest, TwoProcessesBatchingDifferentKeysAtOnceLoseNothing) {
  constexpr int kBatches = 20;
  constexpr int kKeys = 50;
  {
    ChildProcess first(testWriterProgram(), {"batches", path, "P0", std::to_string(kBatches), std::to_string(kKeys)});
    ChildProcess second(testWriterProgram(), {"batches", path, "P1", std::to_string(kBatches), std::to_string(kKeys)});
    // Both are started before either is waited for, so that their batches overlap.
    ASSERT_TRUE(first.started() && second.started());
    EXPECT_EQ(first.wait(), 0);
    EXPECT_EQ(second.wait(), 0);
  }
  for (int child = 0; child < 2; ++child)
    EXPECT_EQ(profile.GetProfileKeyNames("P" + std::to_string(child)).size(), size_t{kBatches * kKeys});
  // K999 is the last key of the last batch, and batches number their values from 0, so it holds
  // 19.
  EXPECT_EQ(profile.GetProfileInt("P1", "K999", -1), kBatches - 1);
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "Ranger");
}

TEST_F(ProfileBatchTest, KillDuringABatchLeavesTheOldOrTheNewFile) {
  constexpr int kKeys = 200;
  ChildProcess writer(testWriterProgram(), {"batches-until-killed", path, "Batch", std::to_string(kKeys)});
  ASSERT_TRUE(writer.started());
  // Killed while it batches again, once a first batch is stored.
  ASSERT_TRUE(writer.readByte()) << "no batch was stored";
  // Gives the child time to go on with further rounds, so that the kill can land at any point of a
  // batch or a commit.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  writer.kill();
  EXPECT_EQ(writer.wait(), std::nullopt) << "killed, not ended on its own";
  // Every key of the section holds the round of one whole batch.
  const int round = profile.GetProfileInt("Batch", "K0", 0);
  EXPECT_GT(round, 0);
  // Each round writes its number into all 200 keys. Two different numbers in the section would
  // mean that a part of one batch had reached the file.
  for (int k = 0; k < kKeys; ++k) EXPECT_EQ(profile.GetProfileInt("Batch", "K" + std::to_string(k), -1), round) << k;
  EXPECT_EQ(profile.GetProfileKeyNames("Batch").size(), size_t{kKeys});
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "Ranger");
}

TEST_F(ProfileBatchTest, BatchWritesTheSameFileAsTheWritesOneByOne) {
  // Awkward starting files: empty, a byte order mark alone, a repeated key with no final line end,
  // a lone CR at the end, and one section twice in different case.
  const std::string fixtures[] = {
      "",
      "\xEF\xBB\xBF",
      "; note\r\n[Setup]\r\nClientName=First\r\nClientName=Second\r\n\r\n[Other]\r\nx=1",
      "[Players]\nMode=1\n[Setup]\nQ2PATH=/q2\r",
      "[setup]\n\n\n[SETUP]\nEngine=/e\n",
  };
  // Writes ClientName twice, reaches the New section under two spellings and ends with an empty
  // value, so the order and the merging of writes both count.
  auto writeAll = [](Profile& target) {
    target.WriteProfileString("Setup", "ClientName", "A");
    target.WriteProfileString("New", "one", "1");
    target.WriteProfileString("Setup", "Q2PATH", "/games");
    target.WriteProfileString("Other", "x", "2");
    target.WriteProfileString("new", "two", "2");
    target.WriteProfileString("Setup", "ClientName", "B");
    target.WriteProfileString("Players", "Mode", "");
  };
  for (const std::string& fixture : fixtures) {
    dir.write("single.ini", fixture);
    dir.write("batch.ini", fixture);
    Profile single(dir.file("single.ini"));
    Profile batched(dir.file("batch.ini"));
    writeAll(single);
    {
      ProfileBatch batch(batched);
      writeAll(batched);
    }
    // The file written singly is the reference, so this test asks for equal results without fixing
    // what they are.
    EXPECT_EQ(dir.read("batch.ini"), dir.read("single.ini")) << fixture;
  }
}

// An update reads the file as it stands under the lock, not an open
// session's older copy, and stores its writes at once; a refused one stores
// nothing; inside a batch it takes the batch's writes so far along.
TEST_F(ProfileBatchTest, AnUpdateReadsTheFileUnderTheLockAndStoresAtOnce) {
  profile.WriteProfileInt("List", "count", 1);
  const yirl::ProfileReadSession session(profile);
  EXPECT_EQ(profile.GetProfileInt("List", "count", 0), 1);
  Profile(path).WriteProfileInt("List", "count", 5);  // another instance
  EXPECT_EQ(profile.GetProfileInt("List", "count", 0), 1) << "the session's copy";

  // The callback has to see the 5 from the other instance and store 6. Taken from the session's
  // copy, the count would be 1 + 1 = 2 and the other write would be lost.
  EXPECT_TRUE(profile.update([&] {
    const int count = profile.GetProfileInt("List", "count", 0);
    profile.WriteProfileInt("List", "count", count + 1);
    return profile.GetProfileInt("List", "count", 0) == count + 1;  // its own write reads back
  }));
  EXPECT_EQ(Profile(path).GetProfileInt("List", "count", 0), 6);
  EXPECT_EQ(profile.GetProfileInt("List", "count", 0), 6) << "the session reads the file again";

  const std::string before = file();
  // Returning false from the callback drops its writes, yet update itself returns true: its result
  // does not tell a refusal from a stored change.
  EXPECT_TRUE(profile.update([&] {
    profile.WriteProfileInt("List", "count", 99);
    return false;
  }));
  EXPECT_EQ(file(), before);
  EXPECT_EQ(profile.GetProfileInt("List", "count", 0), 6);

  {
    ProfileBatch batch(profile);
    profile.WriteProfileString("Setup", "ClientName", "Scout");
    // The update stores Scout along with its own 7 while the batch is still open, so a later
    // discard could not take Scout back.
    EXPECT_TRUE(profile.update([&] { return profile.WriteProfileInt("List", "count", 7); }));
    EXPECT_EQ(Profile(path).GetProfileString("Setup", "ClientName", ""), "Scout");
    EXPECT_EQ(Profile(path).GetProfileInt("List", "count", 0), 7);
    // The batch stays in use after the update, and this write waits for the end of the scope as
    // usual.
    profile.WriteProfileString("Map", "Q2MAP", "(D_M) Q2DM2");
  }
  EXPECT_EQ(Profile(path).GetProfileString("Map", "Q2MAP", ""), "(D_M) Q2DM2");
}
