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

// The +exec reaches what starts the engine, before the +connect: on Windows
// cmd.BAT's line, elsewhere the engine's own words (cmd.BAT, which only
// records the launch there, is left as it was).
TEST(PasswordFile, TheExecGoesWhereTheEngineIsStartedBeforeTheConnect) {
  const std::string join = "quake2.exe +set game yir +connect 10.0.0.5:27910";
  yirl::LaunchPlan plan;
  plan.commandLine = join;
  plan.start = yirl::EnginePlan{"quake2", {"+set", "game", "yir", "+connect", "10.0.0.5:27910"}, "q2", "log"};
  const yirl::EnginePlan before = *plan.start;
  yirl::addPasswordExec(plan);
#ifdef _WIN32
  EXPECT_EQ(plan.commandLine, "quake2.exe +set game yir +exec yirl/password.cfg +connect 10.0.0.5:27910");
  EXPECT_EQ(*plan.start, before) << "what starts cmd.exe is left alone";
  plan.commandLine = "quake2.exe +set game yir";
  yirl::addPasswordExec(plan);
  EXPECT_EQ(plan.commandLine, "quake2.exe +set game yir +exec yirl/password.cfg") << "no +connect: at the end";
#else
  EXPECT_EQ(plan.commandLine, join);
  EXPECT_EQ(plan.start->arguments, (std::vector<std::string>{"+set", "game", "yir", "+exec", "yirl/password.cfg",
                                                             "+connect", "10.0.0.5:27910"}));
#endif
}
