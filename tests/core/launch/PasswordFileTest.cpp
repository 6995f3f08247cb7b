#include "launch/PasswordFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/FileIo.h"
#include "support/TempDir.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

TEST(PasswordFile, IsWrittenForItsOwnerOnlyAndRemoved) {
  TempDir dir;
  dir.write("q2/yir/yirl/.keep", "");
  const std::string q2 = dir.file("q2");
  ASSERT_TRUE(yirl::writePasswordFile(q2, "s3cret word;$x"));
  const std::string path = yirl::passwordFilePath(q2);
  EXPECT_EQ(dir.read("q2/yir/yirl/password.cfg"), "set password \"s3cret word;$x\"\n");
#ifndef _WIN32
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
#endif
  EXPECT_EQ(yirl::passwordExecArguments(), (std::vector<std::string>{"+exec", "yirl/password.cfg"}))
      << "the engine finds it in the game folder";
  EXPECT_TRUE(yirl::removePasswordFile(q2));
  EXPECT_FALSE(yirl::fileExists(path));
  EXPECT_TRUE(yirl::removePasswordFile(q2)) << "a file that is gone already is gone";
}

TEST(PasswordFile, APasswordThatWouldEndItsLineIsRefusedAndNothingIsWritten) {
  TempDir dir;
  dir.write("q2/yir/yirl/.keep", "");
  for (const char* password : {"a\"b", "a\nset rcon_password x", "tab\there"}) {
    const yirl::WriteResult written = yirl::writePasswordFile(dir.file("q2"), password);
    EXPECT_FALSE(written) << password;
    EXPECT_FALSE(written.error.empty());
    EXPECT_FALSE(yirl::fileExists(yirl::passwordFilePath(dir.file("q2"))));
  }
}

#ifndef _WIN32
TEST(PasswordFile, ALinkInItsPlaceIsReplacedNotFollowed) {
  TempDir dir;
  dir.write("q2/yir/yirl/.keep", "");
  const std::string elsewhere = dir.write("elsewhere.txt", "keep me\n");
  std::filesystem::create_symlink(elsewhere, yirl::passwordFilePath(dir.file("q2")));
  ASSERT_TRUE(yirl::writePasswordFile(dir.file("q2"), "pw"));
  EXPECT_EQ(dir.read("elsewhere.txt"), "keep me\n");
  EXPECT_FALSE(std::filesystem::is_symlink(yirl::passwordFilePath(dir.file("q2"))));
}
#endif

// The +exec reaches what starts the engine: cmd.BAT's line (what runs on
// Windows) and, elsewhere, the engine's own words; before the +connect.
TEST(PasswordFile, TheExecGoesIntoTheBatchLineAndTheEnginesWordsBeforeTheConnect) {
  struct Case {
    std::string line;
    std::string expected;
  } cases[] = {
      {"quake2.exe +set game yir +connect 10.0.0.5:27910",
       "quake2.exe +set game yir +exec yirl/password.cfg +connect 10.0.0.5:27910"},
      {"quake2.exe +set game yir", "quake2.exe +set game yir +exec yirl/password.cfg"},
  };
  for (const Case& c : cases) {
    yirl::LaunchPlan plan;
    plan.commandLine = c.line;
    plan.start = yirl::EnginePlan{"quake2", {"+set", "game", "yir", "+connect", "10.0.0.5:27910"}, "q2", "log"};
    yirl::addPasswordExec(plan);
    EXPECT_EQ(plan.commandLine, c.expected);
#ifndef _WIN32
    EXPECT_EQ(plan.start->arguments, (std::vector<std::string>{"+set", "game", "yir", "+exec", "yirl/password.cfg",
                                                               "+connect", "10.0.0.5:27910"}));
#else
    EXPECT_EQ(plan.start->arguments.size(), 5u) << "what starts cmd.exe is left alone";
#endif
  }
}
