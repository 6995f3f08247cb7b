// A setup played the way a desktop shortcut plays it, with nobody reading
// standard error: main() has each failure told in a message box as well as
// in the one line on standard error, and only then. Standard error is
// pointed at a file or a pseudo-terminal here as the desktop or a terminal
// would hand it over.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "launch/EngineConsole.h"
#include "settings/Profile.h"
#include "setups/SetupSnapshot.h"
#include "setups/SetupStore.h"
#include "support/FakePlatform.h"
#include "support/Native.h"
#include "support/StartedEngine.h"
#ifndef _WIN32  // a pseudo-terminal
#include "support/PseudoTerminal.h"
#endif
#include "support/TempDir.h"
#include "ui/app/CommandLineOptions.h"
#include "ui/app/FailureTelling.h"
#include "ui/app/TerminalCommands.h"

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Standard error goes to `fd` for as long as this lives.
class StandardErrorTo {
 public:
  explicit StandardErrorTo(int fd) : saved_(dup(STDERR_FILENO)) {
    std::fflush(stderr);
    dup2(fd, STDERR_FILENO);
  }
  ~StandardErrorTo() {
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  StandardErrorTo(const StandardErrorTo&) = delete;
  StandardErrorTo& operator=(const StandardErrorTo&) = delete;

 private:
  int saved_;
};

CommandLineRequest request(const QStringList& options) { return parseCommandLine(QStringList{"yirl"} + options); }

// A standard error nobody reads, as a desktop start has it: a file on
// Linux, which the test reads back; on Windows, whose desktop hands a
// program none, NUL, where what is written is heard by nobody.
int openUnreadStandardError(const TempDir& dir) {
#ifdef _WIN32
  (void)dir;
  return open("NUL", O_WRONLY);
#else
  return open(dir.file("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
#endif
}
// What a test can read back of `line` written there.
std::string heardOf(const std::string& line) {
#ifdef _WIN32
  (void)line;
  return "";
#else
  return line;
#endif
}

}  // namespace

class ShortcutFailure : public ::testing::Test {
 protected:
  ShortcutFailure() {
    dir.write("Quake2/yir/yirl/readme.txt", "");
    profile.WriteProfileString("Setup", "ClientName", "Ranger");
    profile.WriteProfileString("Setup", "Q2PATH", dir.file("Quake2"));
    engine = engineTheLaunchStarts(dir, profile);
    profile.WriteProfileString("Map", "Q2MAP", "(D_M) Q2DM1");
    EXPECT_TRUE(store.save("Duel", yirl::takeSetupSnapshot(profile)));
  }

  struct Run {
    int exitCode = -1;
    std::string err;
  };
  // What main() does for `yirl --setup NAME --launch` started with standard
  // error that nobody reads (openUnreadStandardError).
  Run launch(const QString& name) {
    const CommandLineRequest launchRequest = request({"--setup", name, "--launch"});
    const int file = openUnreadStandardError(dir);
    Run run;
    {
      const StandardErrorTo redirected(file);
      const FailureTelling failures = failureTellingFor(launchRequest, platform);
      EXPECT_EQ(failures.boxes, &platform) << "a launch from the desktop tells in a box";
      run.exitCode = runWithoutWindow(launchRequest, context, failures);
    }
    close(file);
#ifndef _WIN32
    run.err = dir.read("stderr.txt");
#endif
    return run;
  }

  TempDir dir;
  yirl::Profile profile{dir.file("config/yirl/yirl.ini")};
  std::string engine;
  yirl::SetupStore store{yirl::setupsFolderFor(profile.path())};
  FakePlatform platform;
  AppContext context{profile, platform, yirl::SystemPlaces{dir.file("home"), "", {}, dir.file("data")}};
};

// The failures a shortcut meets before the game starts: the box holds the
// message as the window would show it, standard error the same as one line.
TEST_F(ShortcutFailure, EachFailureBeforeTheStartIsShownInABoxAndOnStandardError) {
  EXPECT_TRUE(store.save("Deleted", yirl::takeSetupSnapshot(profile)));
  ASSERT_TRUE(std::remove(store.pathOf("Deleted").c_str()) == 0);  // by hand, shortcut left behind
  dir.write("config/yirl/setups/Evil.ini", "[Map]\nQ2MAP=(D_M) q2dm1&calc\n");
  EXPECT_TRUE(store.save("No engine", yirl::takeSetupSnapshot(profile)));
  struct Case {
    QString setup;
    QString boxStart;
    std::string before;  // what to break first
  };
  const std::vector<Case> cases = {
      {"Deleted", "There is no saved setup named \"Deleted\"; yirl --list-setups lists them.", ""},
      {"Evil", "The setup \"Evil\" cannot be used: its Q2MAP in [Map] holds one of & | < > ^ %", ""},
#ifdef _WIN32  // cmd.BAT starts the folder's quake2.exe
      {"No engine",
       "YIRL could not find the Quake II engine quake2.exe in the Quake II folder (" + qs(dir.file("Quake2")) + ")",
       "engine"},
#else
      {"No engine", "YIRL could not find the Quake II engine " + qs(dir.file("engine/missing")), "engine"},
#endif
  };
  for (const Case& c : cases) {
#ifdef _WIN32
    if (c.before == "engine") std::remove(engine.c_str());
#else
    if (c.before == "engine") profile.WriteProfileString("Setup", "Engine", dir.file("engine/missing"));
#endif
    platform.messages.clear();
    const Run run = launch(c.setup);
    const std::string what = c.setup.toStdString();
    EXPECT_EQ(run.exitCode, 1) << what;
    ASSERT_EQ(platform.messages.size(), 1u) << what;
    const FakePlatform::Message& box = platform.messages[0];
    EXPECT_TRUE(box.text.startsWith(c.boxStart)) << box.text.toStdString();
    EXPECT_EQ(box.icon, MessageIcon::Error) << what;
    EXPECT_EQ(box.title, applicationTitle()) << "titled as every other message of YIRL's";
    EXPECT_FALSE(box.question) << what;
    EXPECT_EQ(run.err, heardOf((asOneLine(box.text) + "\n").toStdString())) << what;
  }
  EXPECT_TRUE(platform.starts.empty());
}

// An engine that exits at once makes the launch a failure: the box reads as
// the launch button's, standard error gets one line and the last lines.
TEST_F(ShortcutFailure, AnEngineThatFailsAtOnceIsShownWithItsLastLines) {
  platform.standInSteps.clear();
  for (int i = 1; i <= 20; ++i) platform.standInSteps << "--print" << QString("line %1").arg(i);
  platform.standInSteps << "--print-error"
                        << "no pak0.pak"
                        << "--exit"
                        << "3";
  const Run run = launch("duel");
  EXPECT_EQ(run.exitCode, 1);
  ASSERT_EQ(platform.messages.size(), 1u);
  const std::string log = dir.file("Quake2/yir/yirl/engine.log");
  std::string lines;
  for (int i = 10; i <= 20; ++i) lines += "line " + std::to_string(i) + "\n";
  lines += "no pak0.pak\n";
  EXPECT_EQ(platform.messages[0].text.toStdString(),
            "Quake II ended with exit code 3. It ended right after it was started.\n\nIts last output:\n\n" + lines +
                "\nAll of its output is in\n" + log);
  EXPECT_EQ(platform.messages[0].icon, MessageIcon::Error);
  EXPECT_EQ(run.err,
            heardOf("Quake II ended with exit code 3. It ended right after it was started. Its last output (all of "
                    "it is in " +
                    log + "):\n" + lines));
}

// Standard error gets the box's text as one line: its lines joined, each
// paragraph a sentence, or after a colon where it ends without a stop.
TEST(AsOneLine, JoinsLinesAndParagraphsAsSentences) {
  const std::pair<QString, QString> cases[] = {
      {"YIRL could not write the batch file\n/q2/yir/yirl/cmd.BAT\n\nPermission denied",
       "YIRL could not write the batch file /q2/yir/yirl/cmd.BAT: Permission denied"},
      {"It stopped.\n\nStart it again.", "It stopped. Start it again."},
      {"Replace it?\n\nIt was saved before!\n\nSay so: yes", "Replace it? It was saved before! Say so: yes"},
      {"Its last output:\n\nline 1", "Its last output: line 1"},
      {"  one \r\n  line  \n\n\n\n  two  ", "one line: two"},
      {"single", "single"},
  };
  for (const auto& [text, line] : cases) EXPECT_EQ(asOneLine(text).toStdString(), line.toStdString()) << text.toStdString();
}

// Only a setup's start asks for a box, only when standard error is no
// terminal, and only when a window can open.
TEST_F(ShortcutFailure, ABoxOnlyWhenNobodyReadsStandardErrorAndAWindowCanOpen) {
  const int file = openUnreadStandardError(dir);
  {
    const StandardErrorTo redirected(file);
    EXPECT_FALSE(standardErrorIsTerminal());
    EXPECT_TRUE(failureTellingFor(request({"--setup", "Duel", "--launch"}), platform).boxes);
    EXPECT_TRUE(failureTellingFor(request({"--setup", "Duel"}), platform).boxes) << "the window's start too";
    EXPECT_FALSE(failureTellingFor(request({"--print-command", "--setup", "Duel"}), platform).boxes);
    EXPECT_FALSE(failureTellingFor(request({"--list-setups"}), platform).boxes);
    EXPECT_FALSE(failureTellingFor(request({}), platform).boxes);

    // Without a display there is nothing to show a box on; Windows shows
    // it on its desktop, which has no such variables.
    const QByteArray qpa = qgetenv("QT_QPA_PLATFORM");
    qunsetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
#ifdef _WIN32
    EXPECT_TRUE(failureTellingFor(request({"--setup", "Duel", "--launch"}), platform).boxes);
#else
    EXPECT_FALSE(failureTellingFor(request({"--setup", "Duel", "--launch"}), platform).boxes);
#endif
    qputenv("QT_QPA_PLATFORM", qpa);
    if (!display.isEmpty()) qputenv("DISPLAY", display);
    if (!wayland.isEmpty()) qputenv("WAYLAND_DISPLAY", wayland);
  }
  close(file);

#ifdef _WIN32
  // A file a script sends standard error to is read, as a terminal is.
  const int read = open(dir.file("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const StandardErrorTo onTheTerminal(read);
  close(read);
#else
  const PseudoTerminal terminal;
  ASSERT_GE(terminal.slave, 0) << "a pseudo-terminal";
  const StandardErrorTo onTheTerminal(terminal.slave);
#endif
  EXPECT_TRUE(standardErrorIsTerminal());
  EXPECT_FALSE(failureTellingFor(request({"--setup", "Duel", "--launch"}), platform).boxes);
  EXPECT_FALSE(failureTellingFor(request({"--setup", "Duel"}), platform).boxes);
}
