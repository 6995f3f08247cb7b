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
#include "support/WriteFaults.h"

#ifdef _WIN32
#include <windows.h>

#include <thread>
#endif

namespace fs = std::filesystem;
using yirl::readFileBytes;
using yirl::writeFileAtomically;

namespace {

#ifndef _WIN32
mode_t modeOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}
#endif

// Sorted because directory_iterator gives no fixed order. Names with a leading dot are listed too,
// so a forgotten temporary file shows up.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Gives `path` a modification time an hour ago. (The standard library on
// Windows cannot set a folder's.)
void makeAnHourOld(const std::string& path) {
#ifdef _WIN32
  const HANDLE file = ::CreateFileW(yirl::toFsPath(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  FILETIME now;
  ::GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER time{{now.dwLowDateTime, now.dwHighDateTime}};
  time.QuadPart -= 36000000000ULL;  // an hour in 100 ns steps
  const FILETIME old{time.LowPart, time.HighPart};
  ::SetFileTime(file, nullptr, nullptr, &old);
  ::CloseHandle(file);
#else
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
#endif
}

}  // namespace

// File modes and the umask are POSIX, and symbolic links need a privilege on
// Windows that wine makes none of: the Windows form of a kept mode is the
// read-only attribute, refused below.
#ifndef _WIN32
TEST(AtomicWrite, ReplacesThroughASymlinkAndKeepsTheTargetsMode) {
  TempDir dir;
  const std::string real = dir.write("real.cfg", "old");
  fs::create_symlink("real.cfg", dir.file("link.cfg"));
  ASSERT_TRUE(writeFileAtomically(dir.file("link.cfg"), "through the link"));
  // A plain rename onto the link's path would put a regular file in its place. The link must
  // survive and the bytes must arrive in its target.
  EXPECT_TRUE(fs::is_symlink(dir.file("link.cfg")));
  EXPECT_EQ(dir.read("real.cfg"), "through the link");

  ::chmod(real.c_str(), 0600);
  // Under a umask of 022 a new file would get 0644, so 0600 afterwards shows that the old file's
  // mode was carried over.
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
#else
TEST(AtomicWrite, NewFileMayBeWrittenAndIsNotHidden) {
  TempDir dir;
  const std::string path = dir.file("new.cfg");
  ASSERT_TRUE(writeFileAtomically(path, "x"));
  const DWORD attributes = ::GetFileAttributesW(yirl::toFsPath(path).c_str());
  EXPECT_EQ(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), 0u) << attributes;
}
#endif

TEST(AtomicWrite, FailedRenameLeavesNoTemporaryFile) {
  TempDir dir;
  dir.write("in-the-way/keep", "");  // a folder with something in it cannot be renamed over
  const auto result = writeFileAtomically(dir.file("in-the-way"), "bytes");
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find(dir.file("in-the-way")), std::string::npos) << result.error;
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"in-the-way"});
}

// The reason told is the one that helps: on Windows that another program
// uses the file, which the system itself reports as "Access is denied".
TEST(AtomicWrite, AFullDiskOrAFileAnotherProgramHoldsIsToldWithItsReasonAndLeavesTheOldFileAlone) {
  TempDir dir;
  const std::string path = dir.write("yirl.ini", "old");
  const yirl::WriteResult result = [&] {
    const FullDiskOrHeldFile fault(path, 2);
    return writeFileAtomically(path, "new and longer");
  }();
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
  EXPECT_NE(result.error.find(FullDiskOrHeldFile::reason()), std::string::npos) << result.error;
  EXPECT_EQ(dir.read("yirl.ini"), "old");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"yirl.ini"});
}

TEST(AtomicWrite, WriteProtectedFileIsRefusedAsADirectWriteWouldBe) {
  TempDir dir;
  const std::string path = dir.write("autoexec.cfg", "protected");
#ifdef _WIN32
  // The read-only attribute refuses every writer on Windows. (Wine run as
  // root lets a direct open for writing through; the writer refuses.)
  const int code = runWithFileWriteProtected(path, [&] {
    const auto result = writeFileAtomically(path, "replaced");
    if (result.ok) return 1;
    return result.error.find(path) != std::string::npos &&
                   result.error.find(fileWriteProtectionReason()) != std::string::npos
               ? 0
               : 2;
  });
  EXPECT_EQ(code, 0) << "1: replaced, 2: the message does not name the file and the reason";
  EXPECT_EQ(dir.read("autoexec.cfg"), "protected");
  EXPECT_EQ(::GetFileAttributesW(yirl::toFsPath(path).c_str()) & FILE_ATTRIBUTE_READONLY, 0u)
      << "the guard restores it";
#else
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
#endif
}

TEST(AtomicWrite, RemovesOnlyItsOwnStaleTemporaryFiles) {
  TempDir dir;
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
    if (c.old) makeAnHourOld(leftover);
    ASSERT_TRUE(writeFileAtomically(folder + "/bots.cfg", "new"));
    EXPECT_EQ(fs::exists(leftover), !c.removed) << c.name << (c.old ? " old" : " young");
  }
  // A folder of that name is no leftover of ours.
  fs::create_directories(dir.file("f/.bots.cfg.Dir123"));
  makeAnHourOld(dir.file("f/.bots.cfg.Dir123"));
  ASSERT_TRUE(writeFileAtomically(dir.file("f/bots.cfg"), "new"));
  EXPECT_TRUE(fs::exists(dir.file("f/.bots.cfg.Dir123")));
}

TEST(ReadFileBytes, ReadsOnlyRegularFilesAndNeverBlocks) {
  TempDir dir;
  dir.write("plain", "bytes");
  fs::create_directory(dir.file("folder"));
  struct Case {
    std::string path;
    std::optional<std::string> expected;
  };
  std::vector<Case> cases = {
      {dir.file("plain"), "bytes"}, {dir.file("folder"), std::nullopt}, {dir.file("missing"), std::nullopt}};
#ifdef _WIN32
  cases.push_back({"NUL", std::nullopt});  // a device
  for (const auto& c : cases) EXPECT_EQ(readFileBytes(c.path), c.expected) << c.path;
  // A file another program holds open sharing nothing.
  EXPECT_EQ(runWithFileUnreadable(dir.file("plain"), [&] { return readFileBytes(dir.file("plain")) ? 1 : 0; }), 0);
#else
  fs::create_symlink("plain", dir.file("link"));
  ::mkfifo(dir.file("fifo").c_str(), 0600);
  cases.push_back({dir.file("link"), "bytes"});
  cases.push_back({dir.file("fifo"), std::nullopt});
  cases.push_back({"/dev/zero", std::nullopt});
  ::alarm(10);  // a read that blocks ends the test run instead of hanging it
  for (const auto& c : cases) EXPECT_EQ(readFileBytes(c.path), c.expected) << c.path;
  ::alarm(0);
#endif
}

#ifdef _WIN32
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
