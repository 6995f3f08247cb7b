// What every file the core writes does under a fault: the write fails with
// a message naming the file and the old file stays whole, or, for a kill in
// the middle, the file holds the last acknowledged write or the one in flight.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/faults/WrittenFiles.h"
#include "files/FileIo.h"
#include "support/WriteFaults.h"

#include "core/faults/KillLoop.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

class FileFault : public ::testing::TestWithParam<WrittenFile> {
 protected:
  void SetUp() override {
    file().prepare(dir);
    old = dir.read(file().relativePath);
  }
  const WrittenFile& file() const { return GetParam(); }
  std::string path() const { return dir.file(file().relativePath); }

  void expectRefusedAndOldFileWhole(const WriteOutcome& outcome) {
    expectRefused(outcome);
    EXPECT_EQ(dir.read(file().relativePath), old);
  }
  void expectRefused(const WriteOutcome& outcome) {
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.message.empty());
    if (file().namedInMessage) {
      const std::string name = file().namedInMessage(dir);
      EXPECT_NE(outcome.message.find(name), std::string::npos) << outcome.message << "\nshould name " << name;
    }
  }

  TempDir dir;
  std::string old;
};

// 0 when a write run where it may not write was refused with a message
// naming the file; the message goes to standard error when it names another.
int refusedNamingTheFile(const WriteOutcome& outcome, const std::string& name) {
  if (outcome.ok) return 1;
  if (outcome.message.empty() || outcome.message.find(name) == std::string::npos) {
    std::fprintf(stderr, "%s\nshould name %s\n", outcome.message.c_str(), name.c_str());
    return 2;
  }
  return 0;
}

TEST_P(FileFault, DirectoryInPlaceOfTheFileIsRefusedAndKept) {
  fs::remove(path());
  dir.write(file().relativePath + "/inside", "kept");
  expectRefused(file().write(dir, 1));
  EXPECT_EQ(dir.read(file().relativePath + "/inside"), "kept");
}

#ifndef _WIN32

// Runs `write` in a child process as an unprivileged user (root writes
// anywhere), with an alarm so that a write that hangs fails the test.
WriteOutcome writeAsNobody(const std::function<WriteOutcome()>& write) {
  int channel[2];
  if (::pipe(channel) != 0) return {false, "no pipe"};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(channel[0]);
    ::alarm(20);
    if (::geteuid() == 0 && ::setuid(65534) != 0) ::_exit(2);
    const WriteOutcome outcome = write();
    const std::string report = (outcome.ok ? "1" : "0") + outcome.message;
    (void)!::write(channel[1], report.data(), report.size());
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || report.empty())
    return {false, "the child did not finish (status " + std::to_string(status) + ")"};
  return {report[0] == '1', report.substr(1)};
}

// Everyone may enter and read every folder of the test; `path` is then set to `mode`.
void openUpFoldersThenChmod(const TempDir& dir, const std::string& path, fs::perms mode) {
  ::chmod(dir.path().c_str(), 0777);
  for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
    if (entry.is_directory()) ::chmod(entry.path().c_str(), 0777);
  fs::permissions(path, mode);
}

// Symbolic links need a privilege on Windows, and wine makes none.
TEST_P(FileFault, SymlinkedTargetIsWrittenThroughAndStaysALink) {
  dir.write("elsewhere/real", old);
  fs::remove(path());
  fs::create_symlink(dir.file("elsewhere/real"), path());
  EXPECT_TRUE(file().write(dir, 7).ok);
  EXPECT_TRUE(fs::is_symlink(path()));
  EXPECT_EQ(file().versionIn(dir.read("elsewhere/real")), 7);
}

TEST_P(FileFault, FifoInPlaceOfTheFileNeverHangs) {
  fs::remove(path());
  ASSERT_EQ(::mkfifo(path().c_str(), 0644), 0);
  openUpFoldersThenChmod(dir, path(), fs::perms(0666));
  // Replacing the FIFO is as good as refusing it; what must not happen is a hang.
  const WriteOutcome outcome = writeAsNobody([&] { return file().write(dir, 1); });
  EXPECT_EQ(outcome.message.find("did not finish"), std::string::npos) << outcome.message;
}

#endif

// The writer program writes version after version, telling the test of each
// write that returned; the test kills it at a random moment. The file then
// holds the last acknowledged version or the one that was in flight, whole.
TEST_P(FileFault, KillDuringAWriteLoopLeavesTheLastOrTheNextWriteWhole) {
  constexpr int kKills = 100;
  constexpr int kVersions = 50;  // the roster's records tell 50 versions apart
  std::mt19937 random(12345);
  int next = 1;
  int held = file().versionIn(old);
  for (int kill = 0; kill < kKills; ++kill) {
    const int acknowledged = writeUntilKilled(
        {"file-until-killed", dir.path(), file().name, std::to_string(next), std::to_string(kVersions)}, random);
    const int last = acknowledged > 0 ? (next + acknowledged - 1) % kVersions : held;
    const int inFlight = (next + acknowledged) % kVersions;
    const std::string bytes = dir.read(file().relativePath);
    const int found = file().versionIn(bytes);
    if (file().refreshedBeforeUse)
      ASSERT_NE(found, -1) << "kill " << kill;
    else
      ASSERT_TRUE(found == last || found == inFlight)
          << "kill " << kill << ": holds " << found << ", acknowledged " << last << ", in flight " << inFlight << ":\n"
          << bytes;
    held = found;
    next += acknowledged + 1;
  }
}

// The folders of the test, the target's own too, may be entered and written
// by whoever writes, so that only the refusal made stands in the way.
void openUpFolders(const TempDir& dir) {
  letEveryoneWrite(dir.path());
  for (const auto& entry : fs::recursive_directory_iterator(dir.path())) letEveryoneWrite(entry.path().string());
}

TEST_P(FileFault, ReadOnlyFolderIsRefusedAndTheFileKept) {
  openUpFolders(dir);
  const std::string name = file().namedInMessage ? file().namedInMessage(dir) : "";
  EXPECT_EQ(runWithFolderWriteProtected(fs::path(path()).parent_path().string(),
                                        [&] { return refusedNamingTheFile(file().write(dir, 1), name); }),
            0)
      << "1: written, 2: the message does not name the file";
  EXPECT_EQ(dir.read(file().relativePath), old);
}

TEST_P(FileFault, WriteProtectedFileIsRefusedAndKept) {
  openUpFolders(dir);
  const std::string name = file().namedInMessage ? file().namedInMessage(dir) : "";
  EXPECT_EQ(runWithFileWriteProtected(path(), [&] { return refusedNamingTheFile(file().write(dir, 1), name); }), 0)
      << "1: written, 2: the message does not name the file";
  EXPECT_EQ(dir.read(file().relativePath), old);
}

TEST_P(FileFault, FullDiskOrAFileHeldByAnotherProgramIsRefusedAndTheFileKept) {
  const WriteOutcome outcome = [&] {
    const FullDiskOrHeldFile fault(path(), 2);
    return file().write(dir, 1);
  }();
  expectRefusedAndOldFileWhole(outcome);
}

INSTANTIATE_TEST_SUITE_P(EveryWrittenFile, FileFault, ::testing::ValuesIn(writtenFiles()),
                         [](const auto& info) { return writtenFileName(info.param); });

}  // namespace
