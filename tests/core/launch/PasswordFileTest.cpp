#include "launch/PasswordFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/FileIo.h"
#include "support/PrivateAccess.h"
#include "support/TempDir.h"

#ifndef _WIN32
#include "support/Unprivileged.h"
#endif

TEST(PasswordFile, IsWrittenForItsOwnerOnlyAndRemoved) {
  TempDir dir;
  dir.write("q2/yir/readme.txt", "");  // a fresh mod folder: YIRL has not made its own folder in it yet
  const std::string q2 = dir.file("q2");
  ASSERT_TRUE(yirl::writePasswordFile(q2, "s3cret word;$x"));
  const std::string path = yirl::passwordFilePath(q2);
  EXPECT_EQ(dir.read("q2/yir/yirl/password.cfg"), "set password \"s3cret word;$x\"\n");
  EXPECT_EQ(whyNotPrivate(path), "");
  EXPECT_EQ(yirl::passwordExecArguments(), (std::vector<std::string>{"+exec", "yirl/password.cfg"}))
      << "the engine finds it in the game folder";
  EXPECT_TRUE(yirl::removePasswordFile(q2));
  EXPECT_FALSE(yirl::fileExists(path));
  EXPECT_TRUE(yirl::removePasswordFile(q2)) << "a file that is gone already is gone";
}

// What would end the console line early, and what the game would not send
// to the server as typed, each refused with its own reason.
TEST(PasswordFile, APasswordTheGameCannotSendIsRefusedWithItsReasonAndNothingIsWritten) {
  TempDir dir;
  dir.write("q2/yir/yirl/.keep", "");
  const struct {
    std::string password;
    const char* reason;
  } refused[] = {{"a\"b", "double quote"},
                 {"a\nset rcon_password x", "line break"},
                 {"pasted\r\n", "line break"},
                 {"tab\there", "control character"},
                 {"del\x7F", "control character"},
                 {"back\\slash", "backslash"},
                 {"p\xC3\xA4ss", "letters without accents"},
                 {std::string(yirl::kPasswordLimit + 1, 'x'), "at most 63 characters"}};
  for (const auto& c : refused) {
    const yirl::WriteResult written = yirl::writePasswordFile(dir.file("q2"), c.password);
    EXPECT_FALSE(written) << c.password;
    EXPECT_NE(written.error.find(c.reason), std::string::npos) << c.password << ": " << written.error;
    EXPECT_FALSE(yirl::fileExists(yirl::passwordFilePath(dir.file("q2"))));
  }
  for (const std::string& password : {std::string(yirl::kPasswordLimit, 'x'), std::string(" ~!;$//{}")})
    EXPECT_EQ(yirl::passwordProblem(password), "") << password;
}

// Something at the file's place that cannot be taken away is told, and the
// password never goes where it points.
TEST(PasswordFile, WhatCannotBeRemovedIsToldAndNeverWrittenThrough) {
  TempDir dir;
  dir.write("q2/yir/yirl/password.cfg/left.txt", "");  // a folder: even root cannot remove it whole
  const yirl::WriteResult removed = yirl::removePasswordFile(dir.file("q2"));
  EXPECT_FALSE(removed);
  EXPECT_NE(removed.error.find(yirl::passwordFilePath(dir.file("q2"))), std::string::npos) << removed.error;
  EXPECT_FALSE(yirl::writePasswordFile(dir.file("q2"), "pw"));
#ifndef _WIN32
  // A link left in a folder this user may no longer change: the write is
  // refused, not carried through the link into a file others may read.
  std::filesystem::remove_all(dir.file("q2/yir/yirl/password.cfg"));
  const std::string elsewhere = dir.write("open/elsewhere.cfg", "keep me\n");
  std::filesystem::create_symlink(elsewhere, yirl::passwordFilePath(dir.file("q2")));
  openFolderToEveryone(dir.file("open"));
  ::chmod(elsewhere.c_str(), 0666);
  openFolderToEveryone(dir.file("q2/yir/yirl"));
  ::chmod(dir.file("q2/yir/yirl").c_str(), 0555);
  const int code = runUnprivileged([&] {
    if (yirl::removePasswordFile(dir.file("q2"))) return 1;
    return yirl::writePasswordFile(dir.file("q2"), "pw") ? 2 : 0;
  });
  ::chmod(dir.file("q2/yir/yirl").c_str(), 0755);
  EXPECT_EQ(code, 0) << "1: the link counted as removed, 2: the password was written";
  EXPECT_EQ(dir.read("open/elsewhere.cfg"), "keep me\n");
#endif
}

// A link in its place is replaced, never written through: a hard link, and
// on Linux a symbolic link. (On Windows making a symbolic link or a
// junction takes a right a player rarely has, and wine makes none; the
// file made anew takes its place as here.)
TEST(PasswordFile, ALinkInItsPlaceIsReplacedNotFollowed) {
  TempDir dir;
  dir.write("q2/yir/yirl/.keep", "");
  const std::string elsewhere = dir.write("elsewhere.txt", "keep me\n");
  const std::string path = yirl::passwordFilePath(dir.file("q2"));
  std::filesystem::create_hard_link(elsewhere, path);
  ASSERT_TRUE(yirl::writePasswordFile(dir.file("q2"), "pw"));
  EXPECT_EQ(dir.read("elsewhere.txt"), "keep me\n");
  EXPECT_EQ(whyNotPrivate(path), "");
#ifndef _WIN32
  std::filesystem::remove(path);
  std::filesystem::create_symlink(elsewhere, path);
  ASSERT_TRUE(yirl::writePasswordFile(dir.file("q2"), "pw"));
  EXPECT_EQ(dir.read("elsewhere.txt"), "keep me\n");
  EXPECT_FALSE(std::filesystem::is_symlink(path));
#endif
}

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
