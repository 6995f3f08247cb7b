#include "files/FileIo.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>

#include "support/TempDir.h"
#include "support/Unprivileged.h"

#ifndef _WIN32  // file modes, symlinks, FIFOs and users are POSIX
namespace fs = std::filesystem;
using yirl::readFileBytes;
using yirl::writeFileAtomically;

namespace {

mode_t modeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(AtomicWrite, ReplacesThroughASymlinkAndKeepsTheTargetsMode) {
  TempDir dir;
  const std::string real = dir.write("real.cfg", "old");
  fs::create_symlink("real.cfg", dir.file("link.cfg"));
  ASSERT_TRUE(writeFileAtomically(dir.file("link.cfg"), "through the link"));
  EXPECT_TRUE(fs::is_symlink(dir.file("link.cfg")));
  EXPECT_EQ(dir.read("real.cfg"), "through the link");

  ::chmod(real.c_str(), 0600);
  ASSERT_TRUE(writeFileAtomically(real, "private"));
  EXPECT_EQ(modeOf(real), 0600u);
}

TEST(AtomicWrite, NewFileGetsTheUsualModeUnderTheUmask) {
  TempDir dir;
  for (const mode_t mask : {022, 002, 077}) {
    const mode_t previous = ::umask(mask);
    const std::string path = dir.file("new" + std::to_string(mask));
    const bool written = writeFileAtomically(path, "x").ok;
    ::umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(modeOf(path), 0666u & ~mask) << "umask " << mask;
  }
}

TEST(AtomicWrite, FailedRenameLeavesNoTemporaryFile) {
  TempDir dir;
  dir.write("in-the-way/keep", "");  // a folder with something in it cannot be renamed over
  const auto result = writeFileAtomically(dir.file("in-the-way"), "bytes");
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find(dir.file("in-the-way")), std::string::npos) << result.error;
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"in-the-way"});
}

TEST(AtomicWrite, WriteProtectedFileIsRefusedAsADirectWriteWouldBe) {
  TempDir dir;
  const std::string path = dir.write("autoexec.cfg", "protected");
  ::chmod(path.c_str(), 0444);
  openFolderToEveryone(dir.path());  // the rename alone would be allowed
  // Whoever runs the writer gets what a direct open for writing gets: root
  // may write the file, anybody else may not.
  auto writerMatchesDirectOpen = [&] {
    const int fd = ::open(path.c_str(), O_WRONLY);
    const bool directOpenWorks = fd >= 0;
    if (fd >= 0) ::close(fd);
    const auto result = writeFileAtomically(path, "replaced");
    if (result.ok != directOpenWorks) return 1;
    if (!result.ok && result.error.find(path) == std::string::npos) return 2;
    return 0;
  };
  EXPECT_EQ(runUnprivileged(writerMatchesDirectOpen), 0);
  EXPECT_EQ(dir.read("autoexec.cfg"), "protected");
  EXPECT_EQ(writerMatchesDirectOpen(), 0);
}

TEST(AtomicWrite, RemovesOnlyItsOwnStaleTemporaryFiles) {
  TempDir dir;
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  struct Case {
    const char* name;
    bool old;
    bool removed;
  } cases[] = {
      {".bots.cfg.Ab12Cd", true, true},   {".bots.cfg.zzzzzz", true, true},
      {".bots.cfg.Ab12Cd", false, false},  // young: another writer may be at work
      {".bots.cfg.Ab12C", true, false},   {".bots.cfg.Ab12Cde", true, false},
      {".bots.cfg.Ab-2Cd", true, false},  {".chat.cfg.Ab12Cd", true, false},
      {"bots.cfg.Ab12Cd", true, false},   {".bots.cfg.backup~", true, false},
  };
  for (const auto& c : cases) {
    const std::string folder = dir.file(std::string(c.old ? "old" : "young") + std::to_string(&c - cases));
    const std::string leftover = dir.write(folder.substr(dir.path().size() + 1) + "/" + c.name, "partial");
    if (c.old) fs::last_write_time(leftover, old);
    ASSERT_TRUE(writeFileAtomically(folder + "/bots.cfg", "new"));
    EXPECT_EQ(fs::exists(leftover), !c.removed) << c.name << (c.old ? " old" : " young");
  }
  // A folder of that name is no leftover of ours.
  fs::create_directories(dir.file("f/.bots.cfg.Dir123"));
  fs::last_write_time(dir.file("f/.bots.cfg.Dir123"), old);
  ASSERT_TRUE(writeFileAtomically(dir.file("f/bots.cfg"), "new"));
  EXPECT_TRUE(fs::exists(dir.file("f/.bots.cfg.Dir123")));
}

TEST(ReadFileBytes, ReadsOnlyRegularFilesAndNeverBlocks) {
  TempDir dir;
  dir.write("plain", "bytes");
  fs::create_symlink("plain", dir.file("link"));
  ::mkfifo(dir.file("fifo").c_str(), 0600);
  fs::create_directory(dir.file("folder"));
  ::alarm(10);  // a read that blocks ends the test run instead of hanging it
  struct Case {
    std::string path;
    std::optional<std::string> expected;
  } cases[] = {{dir.file("plain"), "bytes"},       {dir.file("link"), "bytes"}, {dir.file("fifo"), std::nullopt},
               {dir.file("folder"), std::nullopt}, {"/dev/zero", std::nullopt}, {dir.file("missing"), std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(readFileBytes(c.path), c.expected) << c.path;
  ::alarm(0);
}
#endif

#ifdef _WIN32
#include <windows.h>

#include <thread>

// Another program reading the file for a moment (opened without sharing
// its deletion, as most readers open it) delays the replace, never fails it.
TEST(AtomicWrite, AReaderHoldingTheFileForAMomentDelaysTheReplaceWithoutFailingIt) {
  TempDir dir;
  const std::string path = dir.write("yirl.ini", "old");
  HANDLE reader = ::CreateFileW(yirl::toFsPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  std::thread closer([reader] {
    ::Sleep(200);
    ::CloseHandle(reader);
  });
  const yirl::WriteResult result = yirl::writeFileAtomically(path, "new");
  closer.join();
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(yirl::readFileBytes(path), "new");
}
#endif
