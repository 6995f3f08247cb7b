/*
 * Checks how changes to the bot roster pass through its working copy, bots_tmp.q2g, which lies
 * beside the profile. The tests share the RosterTest fixture: writeRoster puts bytes into a game
 * folder, a call on roster changes them, and rosterBytes and workingCopy read both files back for
 * a comparison byte by byte. A save or delete has to start from the roster as it stands now, not
 * from a copy left by an earlier refresh. The other tests force failures, such as a missing
 * roster, a full disk or a protected file, and expect a message and an unchanged roster.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/roster/RosterFixture.h"
#include "support/Native.h"
#include "support/WriteFaults.h"

namespace msg = yirl::rostermessages;
using yirl::BotRecord;

namespace {

const BotRecord kBob{"Bob", "male", "grunt", 3, 2, 4, 1, 7};
const std::string kBobLine = "Bob                            male/grunt  3  2  4  1  7\n";

// The names count from zero, so manyBots(50) holds Bot0 to Bot49 and a save or delete of Bot3
// finds its line.
std::string manyBots(int count) {
  std::string bytes = "[BOTS]\n";
  for (int i = 0; i < count; ++i) bytes += bot("Bot" + std::to_string(i), "male/grunt");
  return bytes;
}

}  // namespace

TEST_F(RosterTest, RefreshMakesAnExactCopy) {
  // CR LF and bare LF ends, bytes that are not UTF-8, a line of 100000 characters and an
  // unterminated last line: a copy made as text or through a fixed line buffer would change at
  // least one of them.
  const std::string bytes = "text\r\n[BOTS]\n\xff\xfe\r\n" + std::string(100000, 'x') + "\nlast";
  writeRoster(bytes);
  ASSERT_TRUE(roster.RefreshWorkingCopy());
  EXPECT_EQ(workingCopy(), bytes);
  EXPECT_TRUE(std::filesystem::exists(dir.file("bots_tmp.q2g")));  // beside the profile
}

// Started from a desktop menu, YIRL's current directory is the home folder:
// the working copy goes beside the profile all the same.
TEST_F(RosterTest, TheWorkingCopyLiesBesideTheProfileWhereverYirlStarted) {
  writeRoster("[BOTS]\n" + bot("Bob", "male/viper"));
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::create_directories(dir.file("home"));
  std::filesystem::current_path(dir.file("home"));
  const yirl::Profile elsewhere(dir.file("config/yirl/yirl.ini"));
  yirl::Profile(elsewhere.path()).WriteProfileString("Setup", "Q2PATH", dir.file("q2"));
  // The result is kept in a variable because the current directory belongs to the whole process:
  // it has to be put back before anything else in this test or a later one runs.
  const bool saved = yirl::BotRoster(elsewhere).SaveBot(kBob).ok();
  std::filesystem::current_path(previous);
  EXPECT_TRUE(saved);
  EXPECT_EQ(dir.read("config/yirl/bots_tmp.q2g"), rosterBytes());
  EXPECT_FALSE(std::filesystem::exists(dir.file("home/bots_tmp.q2g")));
}

// A refresh that finds no roster also empties the copy left from before, so the old text cannot
// pass for the current roster.
TEST_F(RosterTest, RefreshFailures) {
  dir.write("bots_tmp.q2g", "old copy\n");
  EXPECT_EQ(roster.RefreshWorkingCopy().message, msg::kCantFindFile);  // no roster
  EXPECT_EQ(workingCopy(), "");

  writeRoster("[BOTS]\n");
  std::filesystem::remove(dir.file("bots_tmp.q2g"));
  // A directory under the copy's name blocks the file without relying on permissions, which would
  // not stop a privileged user.
  std::filesystem::create_directory(dir.file("bots_tmp.q2g"));  // cannot be created as a file
  EXPECT_TRUE(failedWriting(roster.RefreshWorkingCopy(), msg::kCantFindFile, "bots_tmp.q2g"));
}

TEST_F(RosterTest, SaveAndDeleteRefuseWithoutARosterOrAWorkingCopy) {
  // No roster: nothing is created.
  EXPECT_EQ(roster.SaveBot(kBob).message, msg::kCantFindFile);
  EXPECT_EQ(roster.DeleteBot("Bob").message, msg::kCantFindFile);
  EXPECT_FALSE(std::filesystem::exists(dir.file("q2/yir/bots.cfg")));

  // A working copy that cannot be made: the roster stays as it is.
  const std::string original = "[BOTS]\n" + bot("Bob", "male/viper");
  writeRoster(original);
  std::filesystem::create_directory(dir.file("bots_tmp.q2g"));
  // The copy is made before the roster is touched, so this failure names bots_tmp.q2g and ends the
  // change early.
  EXPECT_TRUE(failedWriting(roster.SaveBot(kBob), msg::kCantFindFile, "bots_tmp.q2g"));
  EXPECT_TRUE(failedWriting(roster.DeleteBot("Bob"), msg::kCantFindFile, "bots_tmp.q2g"));
  EXPECT_EQ(rosterBytes(), original);
}

TEST_F(RosterTest, AFullDiskLeavesTheOldRosterWhole) {
  const std::string original = manyBots(50);
  writeRoster(original);
  // Refreshed before the faults begin, so that the copy holds the whole roster and the check after
  // the block can show that the failed calls did not damage it.
  ASSERT_TRUE(roster.RefreshWorkingCopy());
  {
    const std::string rosterPath = dir.file("q2/yir/bots.cfg");
    const FullDiskOrHeldFile rosterFault(rosterPath, 100);
    const FullDiskOrHeldFile workingCopyFault(dir.file("bots_tmp.q2g"), 100);
    EXPECT_TRUE(
        failedWriting(roster.SaveBot({"Bot3", "male", "grunt", 1, 1, 1, 1, 1}), msg::kCantFindFile, rosterPath));
    EXPECT_TRUE(failedWriting(roster.DeleteBot("Bot3"), msg::kCantFindFile, rosterPath));
    // A failed add reports kUnableToRead, while a failed save or delete reports kCantFindFile.
    EXPECT_TRUE(failedWriting(roster.AddBot("Bob"), msg::kUnableToRead, rosterPath));
  }
  // Read back after the block has ended and both faults are gone.
  EXPECT_EQ(rosterBytes(), original);
  EXPECT_EQ(workingCopy(), original);
  // No temporary file is left beside the roster (its lock file stays).
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.file("q2/yir")))
    left.push_back(entry.path().filename().string());
  // A directory iterator gives its entries in no fixed order, so the names are sorted before they
  // are compared.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"bots.cfg", "bots.cfg.lock"}));
}

// AddBot creates a missing roster file but not a missing yir folder, and the error names the game
// folder instead of the file.
TEST_F(RosterTest, AddFailsWhereTheRosterCannotBeWritten) {
  const yirl::RosterStatus added = roster.AddBot("Bob");  // no yir folder
  EXPECT_TRUE(failedWriting(added, msg::kUnableToRead, dir.file("q2")));
  EXPECT_NE(added.message.find("holds no yir folder"), std::string::npos) << added.message;
  EXPECT_FALSE(std::filesystem::exists(dir.file("q2/yir/bots.cfg")));
}

TEST_F(RosterTest, AWorkingCopyThatFailedIsNeverUsed) {
  EXPECT_FALSE(roster.RefreshWorkingCopy());  // no roster yet: the copy is empty
  const std::string others = "[BOTS]\n" + bot("Al", "male/grunt") + bot("Zed", "male/grunt");
  writeRoster(others + bot("Bob", "male/viper"));
  // The save has to make a new copy here. Worked from the empty one, it would find no line for
  // Bob, and Al and Zed would be missing from the result.
  ASSERT_TRUE(roster.SaveBot(kBob));
  EXPECT_EQ(rosterBytes(), others + kBobLine);
  EXPECT_EQ(workingCopy(), others + kBobLine);
}

// Both game folders share the one working copy beside the profile. Deleting Bob from the copy of
// the first folder would leave a bare header, and writing that to the second would lose Al and
// Zed.
TEST_F(RosterTest, AWorkingCopyOfAnotherFolderIsNeverUsed) {
  writeRoster("[BOTS]\n" + bot("Bob", "male/viper"), "first");
  useFolder("first");
  ASSERT_TRUE(roster.RefreshWorkingCopy());

  const std::string second = "[BOTS]\n" + bot("Al", "male/grunt") + bot("Bob", "male/grunt") + bot("Zed", "male/grunt");
  writeRoster(second, "second");
  useFolder("second");
  ASSERT_TRUE(roster.DeleteBot("Bob"));
  EXPECT_EQ(rosterBytes("second"), "[BOTS]\n" + bot("Al", "male/grunt") + bot("Zed", "male/grunt"));
  EXPECT_EQ(rosterBytes("first"), "[BOTS]\n" + bot("Bob", "male/viper"));
}

TEST_F(RosterTest, AChangeMadeByAnotherProgramSinceTheRefreshIsKept) {
  writeRoster("[BOTS]\n" + bot("Bob", "male/viper"));
  ASSERT_TRUE(roster.RefreshWorkingCopy());
  // Stands for another program's write after the refresh: the copy on disk now lacks Newcomer, and
  // a save built on it would drop that line.
  writeRoster("[BOTS]\n" + bot("Bob", "male/viper") + bot("Newcomer", "female/athena"));
  ASSERT_TRUE(roster.SaveBot(kBob));
  EXPECT_EQ(rosterBytes(), "[BOTS]\n" + kBobLine + bot("Newcomer", "female/athena"));
}

TEST_F(RosterTest, ARosterThisUserMayNotReadOrWriteIsNeverReplaced) {
  const std::string original = "[BOTS]\n" + bot("Bob", "male/viper") + bot("Zed", "male/grunt");
  const std::string path = writeRoster(original);
  // In a writable folder a file can often be replaced by renaming another over it, whatever its
  // own permissions say, so the refusal has to come from the roster code.
  letEveryoneWrite(dir.file("q2/yir"));  // the folders may be written: only the roster is protected
  // Each row pairs a way to protect the file with the call to try and the start of the message
  // expected. Both helpers need the same signature to fit the one pointer type.
  struct Case {
    const char* what;
    decltype(&runWithFileUnreadable) protect;
    std::function<yirl::RosterStatus()> run;
    std::string_view message;
  } cases[] = {
      {"add to an unreadable roster", runWithFileUnreadable, [&] { return roster.AddBot("Newbie"); },
       msg::kUnableToRead},
      {"save into a read-only roster", runWithFileWriteProtected, [&] { return roster.SaveBot(kBob); },
       msg::kCantFindFile},
      {"delete from a read-only roster", runWithFileWriteProtected, [&] { return roster.DeleteBot("Zed"); },
       msg::kCantFindFile},
  };
  for (const auto& c : cases) {
    const int code = c.protect(path, [&] {
      const yirl::RosterStatus status = c.run();
      if (status) return 1;
      // Only the start is compared, so the message may go on with details of the failure.
      return status.message.starts_with(c.message) ? 0 : 2;
    });
    EXPECT_EQ(code, 0) << c.what << " (1: it succeeded, 2: another message)";
    EXPECT_EQ(rosterBytes(), original) << c.what;
  }
}
