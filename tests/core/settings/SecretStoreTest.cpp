// Passwords kept for the run, and in YIRL's private file only when the
// player asks to remember them.
#include "settings/SecretStore.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/PrivateAccess.h"
#include "support/TempDir.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

TEST(SecretStore, APasswordIsKeptForTheRunAndWrittenOnlyWhenRemembered) {
  TempDir dir;
  const std::string path = yirl::secretFilePathFor(dir.file("yirl.ini"));
  EXPECT_EQ(yirl::toFsPath(path), yirl::toFsPath(dir.file("passwords"))) << "beside the profile";
  yirl::SecretStore store(path);

  ASSERT_TRUE(store.keep("rcon 1.2.3.4:27910", "for now", false));
  EXPECT_EQ(store.find("rcon 1.2.3.4:27910"), "for now");
  EXPECT_FALSE(yirl::fileExists(path)) << "nothing was asked to be remembered";
  EXPECT_EQ(yirl::SecretStore(path).find("rcon 1.2.3.4:27910"), std::nullopt) << "the next run knows nothing";

  ASSERT_TRUE(store.keep("rcon 1.2.3.4:27910", "kept", true));
  ASSERT_TRUE(store.keep(yirl::kHostedRconPasswordName, "admin", true));
  EXPECT_EQ(dir.read("passwords"), "hosted rcon_password=admin\nrcon 1.2.3.4:27910=kept\n");
  EXPECT_EQ(whyNotPrivate(path), "");
  const yirl::SecretStore nextRun(path);
  EXPECT_EQ(nextRun.find("rcon 1.2.3.4:27910"), "kept");
  EXPECT_TRUE(nextRun.remembered(yirl::kHostedRconPasswordName));

  // Unticking "Remember" forgets it in the file, but not for this run.
  ASSERT_TRUE(store.keep("rcon 1.2.3.4:27910", "kept", false));
  EXPECT_EQ(dir.read("passwords"), "hosted rcon_password=admin\n");
  EXPECT_EQ(store.find("rcon 1.2.3.4:27910"), "kept");
  ASSERT_TRUE(store.keep(yirl::kHostedRconPasswordName, "", true));
  EXPECT_EQ(store.find(yirl::kHostedRconPasswordName), std::nullopt) << "an emptied password is no password";
  EXPECT_EQ(dir.read("passwords"), "");
}

// On Windows a file others may read is one with the folder's access list,
// which in the temporary folder lets everyone read.
TEST(SecretStore, AFileOthersCouldReadIsMadePrivateAndALinkIsNeverWrittenThrough) {
  TempDir dir;
  const std::string path = dir.write("passwords", "old=1\n");
#ifndef _WIN32
  ::chmod(path.c_str(), 0644);
#endif
  ASSERT_NE(whyNotPrivate(path), "");
  yirl::SecretStore store(path);
  ASSERT_TRUE(store.keep("new", "2", true));
  EXPECT_EQ(whyNotPrivate(path), "");
  EXPECT_EQ(dir.read("passwords"), "new=2\nold=1\n");

  // A hard link in its place is replaced, never written through.
  std::filesystem::remove(path);
  const std::string shared = dir.write("shared", "old=1\n");
  std::filesystem::create_hard_link(shared, path);
  ASSERT_TRUE(store.keep("new", "3", true));
  EXPECT_EQ(dir.read("shared"), "old=1\n");
  EXPECT_EQ(dir.read("passwords"), "new=3\nold=1\n");
  EXPECT_EQ(whyNotPrivate(path), "");

  // Anything else but a file of its own in its place is refused, and this
  // run keeps the password: a folder, and on Linux a symbolic link. (On
  // Windows a symbolic link or a junction is a reparse point, refused the
  // same way; making one takes a right a player rarely has, and wine makes
  // none.)
  std::filesystem::remove(path);
  dir.write("passwords/inside", "");
  const yirl::WriteResult intoFolder = store.keep("new", "4", true);
  EXPECT_FALSE(intoFolder);
  EXPECT_NE(intoFolder.error.find(path), std::string::npos) << intoFolder.error;
  EXPECT_EQ(store.find("new"), "4") << "this run still has it";
#ifndef _WIN32
  std::filesystem::remove_all(path);
  const std::string elsewhere = dir.write("elsewhere", "old=1\n");
  ::chmod(elsewhere.c_str(), 0644);
  std::filesystem::create_symlink(elsewhere, path);
  const yirl::WriteResult kept = store.keep("new", "5", true);
  EXPECT_FALSE(kept);
  EXPECT_NE(kept.error.find(path), std::string::npos) << kept.error;
  EXPECT_EQ(dir.read("elsewhere"), "old=1\n");
  EXPECT_EQ(store.find("new"), "5") << "this run still has it";
#endif
}
