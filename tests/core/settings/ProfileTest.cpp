/*
 * Pins down how a Profile reads and rewrites its INI file, mostly by comparing the file's exact
 * bytes before and after a write. The first tests cover the format: defaults, names, numbers, line
 * ends, damaged text and a byte order mark. The later ones make writes fail or collide, through
 * protected folders, a full disk, killed or competing processes and a blocked lock file, and
 * expect the old content to survive. A failed write returns false and tells the failure handler,
 * once for repeated failures of the same kind. Tests that need another process or a fault get it
 * from the support headers.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "settings/Profile.h"
#include "support/ChildProcess.h"
#include "support/Native.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include "support/WriteFaults.h"

using yirl::Profile;

class ProfileTest : public ::testing::Test {
 protected:
  TempDir dir;
  // The cfg folder does not exist yet; the first write through `profile` or `dir` creates it.
  std::string path = dir.file("cfg/yirl.ini");
  Profile profile{path};
};

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesTheCallersDefault) {
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", "player"), "player");
  // An empty default comes back as it is, like any other.
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "");
  EXPECT_EQ(profile.GetProfileInt("CUSTOMMAPS", "LASTUSEDINDEX", 7), 7);
  // From here on the file and its Setup section exist, so the next two reads miss only the key,
  // then only the section.
  profile.WriteProfileString("Setup", "Q2PATH", "/games/q2");
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", "player"), "player");
  EXPECT_EQ(profile.GetProfileString("Map", "Q2MAP", "none"), "none");
}

TEST_F(ProfileTest, FirstWriteCreatesFolderAndFile) {
  EXPECT_TRUE(profile.WriteProfileString("Setup", "Q2PATH", "/games/q2"));
  EXPECT_EQ(dir.read("cfg/yirl.ini"), withNewFileLineEnds("[Setup]\nQ2PATH=/games/q2\n"));
}

TEST_F(ProfileTest, IntegersRoundTripAndParseLeadingNumber) {
  profile.WriteProfileInt("Game Options", "DMFlags", -1);
  EXPECT_EQ(profile.GetProfileInt("Game Options", "DMFlags", 0), -1);
  EXPECT_EQ(profile.GetProfileString("Game Options", "DMFlags", ""), "-1");

  struct Case {
    const char* text;
    // Parsing stops at the first character that is no digit, after an optional minus: "12abc"
    // gives 12, and "abc", "-" or " 7" give 0 because no digit comes first. An empty value counts
    // as missing and gives the caller's 42. A number too large for an int stops at 2147483647.
    int expected;
  } cases[] = {{"264", 264}, {"12abc", 12}, {"-5x", -5}, {"abc", 0}, {" 7", 0},
               {"-", 0},     {"", 42},      {"99999999999", 2147483647}};
  for (const auto& c : cases) {
    profile.WriteProfileString("S", "K", c.text);
    EXPECT_EQ(profile.GetProfileInt("S", "K", 42), c.expected) << '"' << c.text << '"';
  }
}

TEST_F(ProfileTest, NamesIgnoreCaseAndBlanksAroundKeys) {
  profile.WriteProfileString("Setup", "Q2PATH", "/a");
  EXPECT_EQ(profile.GetProfileString("setup", "q2path", ""), "/a");
  profile.WriteProfileString("Internet Bot Options", "WeaponRepeatSpeed ", "3");
  EXPECT_EQ(profile.GetProfileString("Internet Bot Options", "WeaponRepeatSpeed", ""), "3");
  // Finds the existing line in spite of the different case and changes only its value, so the file
  // keeps the spelling it was first written with, [Setup] and Q2PATH.
  profile.WriteProfileString("SETUP", "Q2Path", "/b");
  EXPECT_EQ(profile.GetProfileString("Setup", "Q2PATH", ""), "/b");
  EXPECT_EQ(dir.read("cfg/yirl.ini"),
            withNewFileLineEnds("[Setup]\nQ2PATH=/b\n\n[Internet Bot Options]\nWeaponRepeatSpeed=3\n"));
}

TEST_F(ProfileTest, KeyNamesAreThoseOfTheSectionsFirstHeaderTrimmed) {
  EXPECT_TRUE(profile.GetProfileKeyNames("CUSTOM_MODELS").empty());
  // The second header for the same section holds a key that must not be listed. The comment line
  // is no key either, and the names keep the case the file gives them.
  dir.write("cfg/yirl.ini",
            "[Other]\nA1=x\n[custom_models]\n NOCUSTOMMODELS =2\n; note\nnocustommodels1=a\n\n"
            "[Setup]\nQ2PATH=/q2\n[CUSTOM_MODELS]\nNOCUSTOMMODELS9=later\n");
  EXPECT_EQ(profile.GetProfileKeyNames("CUSTOM_MODELS"),
            (std::vector<std::string>{"NOCUSTOMMODELS", "nocustommodels1"}));
  EXPECT_TRUE(profile.GetProfileKeyNames("Missing").empty());
}

TEST_F(ProfileTest, ValuesComeBackExactlyWithoutLengthLimit) {
  // Blanks alone, blanks at both ends, percent signs, backslashes, further equals signs and bytes
  // that are no valid UTF-8 all have to survive, as does a value of 20000 characters.
  const std::string cases[] = {"   ", "  padded  ", "100%d %s \\path\\", "a=b=c", std::string(20000, 'x'),
                               "caf\xc3\xa9 \xff\xfe"};
  for (const auto& value : cases) {
    ASSERT_TRUE(profile.WriteProfileString("Bot Options", "BOTFlags", value));
    EXPECT_EQ(profile.GetProfileString("Bot Options", "BOTFlags", "default"), value);
  }
}

TEST_F(ProfileTest, ValueWithLineBreakIsRefusedAndFileStaysWhole) {
  profile.WriteProfileString("Setup", "ClientName", "Ranger");
  // Written as it stands, this value would end its line early and add a second [Setup] with a
  // Q2PATH of its own. The write is refused whole, not cut at the line break.
  EXPECT_FALSE(profile.WriteProfileString("Setup", "ClientName", "evil\n[Setup]\nQ2PATH=/x"));
  EXPECT_FALSE(profile.WriteProfileString("Setup", "ClientName", "cr\rhere"));
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "Ranger");
  EXPECT_EQ(profile.GetProfileString("Setup", "Q2PATH", "none"), "none");
}

TEST_F(ProfileTest, ReadsFilesTheWayWindowsWritesAndEditsThem) {
  // The file mixes what hand editing leaves behind. The first of two equal keys counts, a line
  // without an equals sign is passed over, and keys under a repeated header are not found. In
  // "[Map]]" the extra bracket belongs to the name, so the section is called "Map]".
  dir.write("cfg/yirl.ini",
            "; written by hand\r\n"
            "[Setup]\r\n"
            "ClientName=First\r\n"
            "ClientName=Second\r\n"
            "a line without equals\r\n"
            "  Q2PATH  =C:\\Quake2\r\n"
            "[Setup]\r\n"
            "Engine=ignored\r\n"
            "[Map]]\r\n"
            "Q2MAP=(D_M) Q2DM1\r\n");
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "First");
  EXPECT_EQ(profile.GetProfileString("Setup", "Q2PATH", ""), "C:\\Quake2");
  EXPECT_EQ(profile.GetProfileString("Setup", "Engine", "none"), "none");
  EXPECT_EQ(profile.GetProfileString("Map]", "Q2MAP", ""), "(D_M) Q2DM1");
}

TEST_F(ProfileTest, RewriteKeepsEveryUntouchedLineAndTheLineEndStyle) {
  const std::string before =
      "; comment\r\n[Setup]\r\nClientName=First\r\nClientName=Second\r\njunk line\r\n\r\n[Other]\r\nx=1\r\n";
  dir.write("cfg/yirl.ini", before);
  // Changes the first ClientName only; the duplicate below it stays, since reads do not use it.
  profile.WriteProfileString("setup", "clientname", "New");
  // A new key goes after the last line of its section that is not blank, here after the junk line,
  // so the blank line before [Other] still separates the two.
  profile.WriteProfileString("Setup", "Q2PATH", "/q2");
  // A new section goes to the end of the file after a blank line, with the CR LF ends the file
  // already uses.
  profile.WriteProfileString("Fresh", "k", "v");
  EXPECT_EQ(dir.read("cfg/yirl.ini"),
            "; comment\r\n[Setup]\r\nClientName=New\r\nClientName=Second\r\njunk line\r\nQ2PATH=/q2\r\n\r\n"
            "[Other]\r\nx=1\r\n\r\n[Fresh]\r\nk=v\r\n");
}

TEST_F(ProfileTest, FileWithoutFinalLineEndGetsNewKeysOnTheirOwnLine) {
  dir.write("cfg/yirl.ini", "[Setup]\nClientName=Ranger");
  // The old last line must first be ended; otherwise the two would run together as
  // "ClientName=RangerQ2PATH=/q2".
  profile.WriteProfileString("Setup", "Q2PATH", "/q2");
  EXPECT_EQ(dir.read("cfg/yirl.ini"), "[Setup]\nClientName=Ranger\nQ2PATH=/q2\n");
}

TEST_F(ProfileTest, DamagedFileNeverCrashes) {
  std::string junk;
  // As 37 is odd, the step runs through all 256 byte values before it repeats, so each occurs 16
  // times, zero bytes and line breaks among them.
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 37) % 256);
  dir.write("cfg/yirl.ini", junk + "\n[[[\n]]]=\n=\n[Setup\n[Setup]\n=x\n");
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", "d"), "d");
  EXPECT_TRUE(profile.WriteProfileString("Setup", "ClientName", "ok"));
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "ok");
}

TEST_F(ProfileTest, UnwritableFolderFailsAndIsReportedOnce) {
  profile.WriteProfileString("Setup", "ClientName", "Ranger");
  letEveryoneWrite(path);  // the file itself may be written and locked,
  letEveryoneWrite(path + ".lock");
  const int code = runWithFolderWriteProtected(dir.file("cfg"), [&] {  // but not replaced in its folder
    Profile own(path);
    int reports = 0;
    std::string reportedPath;
    own.setWriteFailureHandler([&](const std::string& p, const std::string&) {
      ++reports;
      reportedPath = p;
    });
    // Both writes are tried, because the second runs only if the first returned false. Two
    // failures must then give a single report.
    if (own.WriteProfileString("Setup", "ClientName", "Other") || own.WriteProfileInt("Setup", "X", 1)) return 1;
    return reports == 1 && reportedPath == path ? 0 : 2;
  });
  EXPECT_EQ(code, 0) << "1: written, 2: not reported once with the path";
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "Ranger");
}

// A write keeps the lines it does not change, so it needs the old text first. If a failed read
// were taken for an empty file, the write would lose Q2PATH.
TEST_F(ProfileTest, FileThatCannotBeReadIsNeverReplaced) {
  profile.WriteProfileString("Setup", "ClientName", "Ranger");
  profile.WriteProfileString("Setup", "Q2PATH", "/q2");
  const std::string before = dir.read("cfg/yirl.ini");
  letEveryoneWrite(path + ".lock");  // the lock and the folders stay writable for anyone
  const int code = runWithFileUnreadable(path, [&] {
    Profile own(path);
    int reports = 0;
    own.setWriteFailureHandler([&](const std::string&, const std::string&) { ++reports; });
    const bool written = own.WriteProfileString("Setup", "ClientName", "Other");
    // Being written over is the worse outcome and is told apart first; only a refused write goes
    // on to the count of reports.
    return written ? 1 : reports == 1 ? 0 : 3;
  });
  EXPECT_EQ(code, 0) << "1: written over, 3: not reported";
  EXPECT_EQ(dir.read("cfg/yirl.ini"), before);
}

TEST_F(ProfileTest, FullDiskLeavesTheOldFileWholeAndIsReportedOnce) {
  profile.WriteProfileString("Setup", "ClientName", "Ranger");
  const std::string before = dir.read("cfg/yirl.ini");
  int reports = 0;
  profile.setWriteFailureHandler([&](const std::string&, const std::string&) { ++reports; });
  {
    // The figure given is 10 bytes more than the old text, while the shorter of the new lines
    // takes 7 + 100 + 1 = 108. The fault ends with the block, so the file is compared under normal
    // conditions.
    const FullDiskOrHeldFile fault(path, before.size() + 10);
    EXPECT_FALSE(profile.WriteProfileString("Setup", "Q2PATH", std::string(100, 'p')));
    EXPECT_FALSE(profile.WriteProfileString("Setup", "Q2PATH", std::string(200, 'p')));
  }
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(dir.read("cfg/yirl.ini"), before);
}

TEST_F(ProfileTest, FileInTheWayOfTheFolderFailsAndIsReportedOnce) {
  dir.write("blocker", "a file where the folder should be");
  // The folder this path needs cannot be created, because a file already has its name.
  Profile blocked(dir.file("blocker/yirl.ini"));
  int reports = 0;
  blocked.setWriteFailureHandler([&](const std::string&, const std::string&) { ++reports; });
  EXPECT_FALSE(blocked.WriteProfileString("Setup", "ClientName", "a"));
  EXPECT_FALSE(blocked.WriteProfileString("Setup", "ClientName", "b"));
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(blocked.GetProfileString("Setup", "ClientName", "default"), "default");
}

TEST_F(ProfileTest, TwoProcessesWritingDifferentKeysLoseNothing) {
  profile.WriteProfileString("Setup", "ClientName", "Ranger");
  constexpr int kKeys = 150;
  {
    // Each process writes to a section of its own, yet every write replaces the whole file.
    // Without a lock held from reading to replacing, one process would put back a text that lacks
    // the other's latest keys.
    ChildProcess first(testWriterProgram(), {"keys", path, "P0", std::to_string(kKeys)});
    ChildProcess second(testWriterProgram(), {"keys", path, "P1", std::to_string(kKeys)});
    ASSERT_TRUE(first.started() && second.started());
    // Both must have ended before the file is checked; each wait also tells whether that writer
    // succeeded.
    EXPECT_EQ(first.wait(), 0);
    EXPECT_EQ(second.wait(), 0);
  }
  // The values run from 0 to 149, so the default of -1 can only mean a lost key.
  for (int child = 0; child < 2; ++child)
    for (int i = 0; i < kKeys; ++i)
      EXPECT_EQ(profile.GetProfileInt("P" + std::to_string(child), "K" + std::to_string(i), -1), i);
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "Ranger");
}

TEST_F(ProfileTest, CrashBetweenWritesLeavesAWholeFile) {
  profile.WriteProfileString("Setup", "ClientName", "Ranger");
  ChildProcess writer(testWriterProgram(), {"keys-until-killed", path, "Crash", "0"});
  ASSERT_TRUE(writer.started());
  // The moment of the kill is left to chance. The checks below hold whether the writer had stored
  // nothing yet, was in the middle of a write or was between two.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  writer.kill();
  writer.wait();
  const std::string text = dir.read("cfg/yirl.ini");
  // Searching backwards from position 0 can match only at the start, so this asks whether the text
  // begins with the first section.
  EXPECT_EQ(text.rfind(withNewFileLineEnds("[Setup]\nClientName=Ranger\n"), 0), 0u);
  // A file cut off in the middle of a line would most likely lack this last line end.
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "Ranger");
}

TEST_F(ProfileTest, ProfilePathThatIsAFolderReadsDefaultsAndRefusesWrites) {
  // Creates yirl.ini as a folder with a file in it.
  dir.write("cfg/yirl.ini/inside", "");
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", "player"), "player");
  EXPECT_FALSE(profile.WriteProfileString("Setup", "ClientName", "Ranger"));
}

TEST_F(ProfileTest, LastLineEndingInABareCarriageReturnStaysItsOwnLine) {
  struct Case {
    const char* before;
    const char* section;
    const char* after;
  } cases[] = {
      {"[S]\na=1\r", "S", "[S]\na=1\r\nk=v\n"},
      {"[S]\r\na=1\r", "S", "[S]\r\na=1\r\nk=v\r\n"},
      {"[S]\na=1\r", "T", "[S]\na=1\r\n\n[T]\nk=v\n"},
      {"[S]\na=1", "S", "[S]\na=1\nk=v\n"},
  };
  for (const auto& c : cases) {
    dir.write("cfg/yirl.ini", c.before);
    ASSERT_TRUE(profile.WriteProfileString(c.section, "k", "v"));
    EXPECT_EQ(dir.read("cfg/yirl.ini"), c.after) << c.before;
    EXPECT_EQ(profile.GetProfileString("S", "a", ""), "1") << c.before;
    EXPECT_EQ(profile.GetProfileString(c.section, "k", ""), "v") << c.before;
  }
  // A lone line ending in CR is taken for a CR LF file.
  dir.write("cfg/yirl.ini", "[S]\r");
  // With no other line end to go by, the CR sets the style for the added line too.
  ASSERT_TRUE(profile.WriteProfileString("S", "k", "v"));
  EXPECT_EQ(dir.read("cfg/yirl.ini"), "[S]\r\nk=v\r\n");
}

TEST_F(ProfileTest, SectionNamesAreTrimmedWhenWrittenAndWhenRead) {
  ASSERT_TRUE(profile.WriteProfileString(" Setup\t", "ClientName", "Ranger"));
  // Must find the section the first write made; if blanks counted, the file would end up with two
  // headers.
  ASSERT_TRUE(profile.WriteProfileString(" Setup ", "ClientName", "Scout"));
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", ""), "Scout");
  EXPECT_EQ(profile.GetProfileString("  setup ", "ClientName", ""), "Scout");
  EXPECT_EQ(profile.GetProfileKeyNames(" Setup "), std::vector<std::string>{"ClientName"});
  EXPECT_EQ(dir.read("cfg/yirl.ini"), withNewFileLineEnds("[Setup]\nClientName=Scout\n"));
}

TEST_F(ProfileTest, LeadingByteOrderMarkIsNoTextAndIsKept) {
  const std::string bom = "\xEF\xBB\xBF";
  dir.write("cfg/yirl.ini", bom + "[Setup]\r\nQ2PATH=C:\\Quake2\r\n");
  // If the three bytes counted as text, the first line would not begin with a bracket and the
  // Setup section would not be found.
  EXPECT_EQ(profile.GetProfileString("Setup", "Q2PATH", ""), "C:\\Quake2");
  ASSERT_TRUE(profile.WriteProfileString("Setup", "ClientName", "Ranger"));
  EXPECT_EQ(dir.read("cfg/yirl.ini"), bom + "[Setup]\r\nQ2PATH=C:\\Quake2\r\nClientName=Ranger\r\n");

  dir.write("cfg/yirl.ini", bom);  // Notepad's empty UTF-8 file
  // A file holding only the mark counts as empty: no blank line comes before the header, and the
  // line ends are those of a new file.
  ASSERT_TRUE(profile.WriteProfileString("Setup", "ClientName", "Ranger"));
  EXPECT_EQ(dir.read("cfg/yirl.ini"), bom + withNewFileLineEnds("[Setup]\nClientName=Ranger\n"));
}

TEST_F(ProfileTest, WriteThatCannotTakeTheLockFailsAndNamesTheLockFile) {
  profile.WriteProfileString("Setup", "ClientName", "Ranger");
  const std::string before = dir.read("cfg/yirl.ini");
  const std::string lockPath = path + ".lock";
  std::string reported;
  profile.setWriteFailureHandler([&](const std::string&, const std::string& error) { reported = error; });

  // The first write left a lock file here, which has to go before a folder can take its name.
  std::filesystem::remove(lockPath);
  std::filesystem::create_directory(lockPath);  // a folder in its place
  EXPECT_FALSE(profile.WriteProfileString("Setup", "ClientName", "Other"));
  // The lock file is what the player would have to deal with, so the error text has to name it and
  // not just the profile.
  EXPECT_NE(reported.find(lockPath), std::string::npos) << reported;
  EXPECT_EQ(dir.read("cfg/yirl.ini"), before);

  // A lock file this user cannot open: another user's, or on Windows one
  // another program holds.
  std::filesystem::remove(lockPath);
  std::ofstream(lockPath).put('x');
  // With the profile itself open to everyone, a failure can only come from the lock.
  letEveryoneWrite(path);
  const int code = runWithFileUnreadable(lockPath, [&] {
    Profile own(path);
    std::string error;
    own.setWriteFailureHandler([&](const std::string&, const std::string& e) { error = e; });
    if (own.WriteProfileString("Setup", "ClientName", "Other")) return 1;
    return error.find(lockPath) != std::string::npos ? 0 : 2;
  });
  EXPECT_EQ(code, 0) << "1: written unlocked, 2: the message does not name the lock file";
  EXPECT_EQ(dir.read("cfg/yirl.ini"), before);
}

#ifndef _WIN32  // POSIX: symlinks, FIFOs, forked children
TEST_F(ProfileTest, WritersThroughASymlinkShareTheLockOfTheRealFile) {
  profile.WriteProfileString("Setup", "ClientName", "Ranger");
  // One child writes by the real path and the other through the link. The lock must lie beside the
  // file the link leads to, or the two would hold different locks and overwrite each other's keys.
  std::filesystem::create_symlink(path, dir.file("link.ini"));
  constexpr int kKeys = 100;
  pid_t children[2];
  for (int child = 0; child < 2; ++child) {
    children[child] = fork();
    if (children[child] == 0) {
      Profile own(child == 0 ? path : dir.file("link.ini"));
      for (int i = 0; i < kKeys; ++i) own.WriteProfileInt("P" + std::to_string(child), "K" + std::to_string(i), i);
      // Leaves without running destructors, so the child does not clean up the temporary folder
      // that its parent and the other child still use.
      _exit(0);
    }
  }
  for (pid_t pid : children) waitpid(pid, nullptr, 0);
  for (int child = 0; child < 2; ++child)
    for (int i = 0; i < kKeys; ++i)
      EXPECT_EQ(profile.GetProfileInt("P" + std::to_string(child), "K" + std::to_string(i), -1), i);
  // A lock beside the link would mean that its name had been used as given.
  EXPECT_FALSE(std::filesystem::exists(dir.file("link.ini.lock")));
}

TEST_F(ProfileTest, FifoInPlaceOfTheFileReadsDefaultsAndRefusesWrites) {
  std::filesystem::create_directories(dir.file("cfg"));
  // Opening a FIFO for reading normally waits until some process opens it for writing, and nothing
  // here does.
  mkfifo(path.c_str(), 0600);
  alarm(10);  // a read that blocks ends the test run instead of hanging it
  EXPECT_EQ(profile.GetProfileString("Setup", "ClientName", "player"), "player");
  EXPECT_FALSE(profile.WriteProfileString("Setup", "ClientName", "Ranger"));
  // Cancels the timer, which would otherwise end the process during a later test.
  alarm(0);
}

namespace {
// Sets an environment variable for its lifetime, then puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = getenv(name)) saved_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() { saved_ ? setenv(name_, saved_->c_str(), 1) : unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  // Without a value, the variable was not set at all and is removed at the end. An empty string is
  // a value and is put back.
  std::optional<std::string> saved_;
};
}  // namespace

TEST(DefaultProfilePath, EmptyConfigHomeMeansTheHomeFolder) {
  const ScopedEnv home("HOME", "/home/ranger");
  {
    // Set but empty must count like unset; otherwise the path would begin at "/yirl".
    const ScopedEnv xdg("XDG_CONFIG_HOME", "");
    EXPECT_EQ(yirl::defaultProfilePath(), "/home/ranger/.config/yirl/yirl.ini");
  }
  const ScopedEnv xdg("XDG_CONFIG_HOME", "/xdg");
  EXPECT_EQ(yirl::defaultProfilePath(), "/xdg/yirl/yirl.ini");
}
#endif
