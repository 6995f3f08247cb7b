// Starts real short-lived programs the way the game is started.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include "support/PrivateAccess.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"
#include "ui/platform/EngineProcess.h"
#include "ui/platform/QtPlatformServices.h"

namespace {

// The log once the program has written its last line ("done").
QString logWhenDone(const QString& path) {
  // The log is opened anew about every 20 ms for up to 10 seconds, since it may not exist yet or
  // may still be growing. Text without the closing done line is dropped and read again from the
  // start, so a caller gets no half-written output.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 10000) {
    QFile log(path);
    if (log.open(QIODevice::ReadOnly)) {
      const QString text = QString::fromUtf8(log.readAll());
      if (text.endsWith("done\n")) return text;
    }
    QThread::msleep(20);
  }
  // Stands in for the log on a timeout, so the caller's comparison or line count fails with words
  // that say why.
  return QStringLiteral("<the program did not finish>");
}

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

#ifdef _WIN32
// The stand-in engine in place of a shell: a script cannot run on Windows.
TEST(StartGame, RunsDetachedInTheGameFolderWithItsOutputInTheLog) {
  TempDir dir;
  const QString folder = qs(dir.file("Quake 2"));
  const QString log = qs(dir.write("Quake 2/yir/yirl/engine.log", "output of an earlier start\n"));
  QtPlatformServices platform;
  const GameStart start{YIRL_STAND_IN_ENGINE,
                        {"--print-folder", "--print", "to-stdout", "--print-error", "to-stderr", "--print",
                         "+set game yir", "--sleep", "500", "--read-line", "1000", "--print", "done"},
                        folder,
                        log};
  QString error;
  ASSERT_NE(platform.startGame(start, &error), nullptr) << error.toStdString();

  // Six printed lines and the empty piece after the last newline make 7. The earlier start's line
  // would make it 8, so the count also shows that the log begins anew.
  const QStringList lines = logWhenDone(log).split('\n');
  ASSERT_EQ(lines.size(), 7) << lines.join('|').toStdString();
  EXPECT_EQ(lines[0], folder) << "runs in the game folder";
  EXPECT_EQ(lines[1], "to-stdout");
  EXPECT_EQ(lines[2], "to-stderr") << "both channels reach the log, neither overwrites the other";
  EXPECT_EQ(lines[3], "+set game yir") << "arguments pass whole";
  EXPECT_EQ(lines[4], "read none") << "no end of file on standard input";
}
#else
TEST(StartGame, RunsDetachedInTheGameFolderWithItsOutputInTheLog) {
  TempDir dir;
  const QString folder = qs(dir.file("Quake 2"));
  const QString log = qs(dir.write("Quake 2/yir/yirl/engine.log", "output of an earlier start\n"));
  QtPlatformServices platform;
  // The program outlives the object that watched it, and its standard
  // input stays open without input (a read times out rather than ending).
  const GameStart start{"/bin/bash",
                        {"-c",
                         "pwd; echo to-stdout; echo to-stderr >&2; echo \"$1\"; "
                         "echo session $(cut -d' ' -f6 /proc/$$/stat); sleep 0.5; "
                         "read -t 1 line; echo read $?; echo done",
                         "sh", "+set game yir"},
                        folder,
                        log};
  QString error;
  ASSERT_NE(platform.startGame(start, &error), nullptr) << error.toStdString();

  // Seven lines are echoed (folder, two channels, argument, session, read status, done), and the
  // newline at the end adds an empty eighth piece.
  const QStringList lines = logWhenDone(log).split('\n');
  ASSERT_EQ(lines.size(), 8) << lines.join('|').toStdString();
  EXPECT_EQ(lines[0], folder) << "runs in the game folder";
  EXPECT_EQ(lines[1], "to-stdout");
  EXPECT_EQ(lines[2], "to-stderr") << "both channels reach the log, neither overwrites the other";
  // bash -c takes the word after the script as $0, here sh, so the text with spaces arrives as $1;
  // split up, only +set would show.
  EXPECT_EQ(lines[3], "+set game yir") << "arguments pass without a shell splitting them";
  // Field 6 of /proc/PID/stat is the session id, and $$ is the shell's own process even inside $(
  // ); getsid(0) is the session of the test.
  EXPECT_NE(lines[4], QStringLiteral("session %1").arg(getsid(0))) << "the game runs in a session of its own";
  // mid(5) drops the word read and its space, leaving the status. bash's read gives more than 128
  // when -t runs out, such as 142, and 1 at end of file.
  EXPECT_GT(lines[5].mid(5).toInt(), 128) << "no end of file on standard input: " << lines[5].toStdString();
}
#endif

// A start that hands the engine passwords (a hosted server's) makes the log
// anew for its owner alone before the engine writes into it, where the last
// start's log was open to others (on Windows: it had its folder's access
// list); the engine's own output still goes in whole.
TEST(StartGame, TheLogOfAStartWithPasswordsIsItsOwnersAlone) {
  TempDir dir;
  const std::string log = dir.write("q2/yir/yirl/engine.log", "output of an earlier start\n");
#ifndef _WIN32
  ::chmod(log.c_str(), 0644);
#endif
  // The log must be open to others before the start, or the same check at the end would pass with
  // nothing done.
  ASSERT_NE(whyNotPrivate(log), "");
  QtPlatformServices platform;
  const GameStart start{YIRL_STAND_IN_ENGINE,
                        {"--print", "rcon \"admin pw\" status", "--print", "done"},
                        qs(dir.file("q2")),
                        qs(log),
                        {"admin pw"}};
  QString error;
  const auto engine = platform.startGame(start, &error);
  ASSERT_NE(engine, nullptr) << error.toStdString();
  EXPECT_EQ(logWhenDone(qs(log)), "rcon \"admin pw\" status\ndone\n");
  EXPECT_EQ(whyNotPrivate(log), "");
}

TEST(StartGame, FailureSaysWhatWentWrong) {
  TempDir dir;
  dir.write("q2/yir/yirl/.keep", "");
#ifdef _WIN32
  const std::string notRunnable = dir.write("q2/quake2.exe", "not a program");
  const QString runnable = YIRL_STAND_IN_ENGINE;
#else
  const std::string notRunnable = dir.write("q2/quake2", "not a program");
  // A program that does start, so in the last two cases only the folder or the log can be the
  // cause of the failure.
  const QString runnable = "/bin/true";
#endif
  // The expected text is only a part of the message. A program given with a slash is reported by
  // its path as written, while the bare name no-such-engine is one to look up on the PATH and gets
  // other words.
  struct Case {
    const char* name;
    GameStart start;
    std::string expected;
  } cases[] = {
      {"missing program", {qs(dir.file("q2/nothing")), {}, qs(dir.file("q2")), ""},
       dir.file("q2/nothing") + " does not exist"},
      {"missing program by a relative path", {"engines/none", {}, qs(dir.file("q2")), ""}, "engines/none does not exist"},
      {"missing program by its name", {"no-such-engine", {}, qs(dir.file("q2")), ""}, "no-such-engine is not on the PATH"},
      {"not a program", {qs(notRunnable), {}, qs(dir.file("q2")), ""}, notRunnable + " is not a program that may be run"},
      {"missing folder", {runnable, {}, qs(dir.file("gone")), ""}, dir.file("gone")},
      {"log cannot be written",
       {runnable, {}, qs(dir.file("q2")), qs(dir.file("q2/nolog/engine.log"))},
       dir.file("q2/nolog/engine.log")},
  };
  QtPlatformServices platform;
  for (const auto& c : cases) {
    QString error;
    EXPECT_EQ(platform.startGame(c.start, &error), nullptr) << c.name;
    EXPECT_NE(error.indexOf(qs(c.expected)), -1) << c.name << ": " << error.toStdString();
  }
}

#ifdef _WIN32
// A log another program holds open (a viewer that shares nothing) is told
// with the system's words for it.
TEST(StartGame, ALogAnotherProgramHoldsIsToldWithTheSystemsReason) {
  TempDir dir;
  const std::string log = dir.write("q2/yir/yirl/engine.log", "");
  QtPlatformServices platform;
  QString error;
  // startGame has to run inside the callback, while the log is held; its result is dropped, and
  // the message carried out through error is what is checked.
  runWithFileUnreadable(log, [&] {
    platform.startGame({YIRL_STAND_IN_ENGINE, {}, qs(dir.file("q2")), qs(log)}, &error);
    return 0;
  });
  EXPECT_NE(error.indexOf("The log file " + qs(log) + " cannot be written: " + qs(FullDiskOrHeldFile::reason())), -1)
      << error.toStdString();
}

TEST(StartGame, TheGameHoldsNoneOfTheHandlesYirlWasHanded) {
  TempDir dir;
  const QString log = qs(dir.write("q2/yir/yirl/engine.log", ""));
  const std::wstring lockPath = qs(dir.write("lock", "")).toStdWString();
  // An inheritable handle that shares nothing, as a starter may hand one down.
  SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
  // A share mode of 0 makes a further open of the file fail while this handle or a copy of it is
  // open, in whichever process; that is how a handle in the game would show.
  HANDLE lock = ::CreateFileW(lockPath.c_str(), GENERIC_WRITE, 0, &inheritable, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  QtPlatformServices platform;
  // The engine must still be running when the file is opened again: a process's handles close when
  // it ends, so after its second of sleep the check would say nothing.
  const GameStart start{YIRL_STAND_IN_ENGINE, {"--sleep", "1000", "--print", "done"}, qs(dir.file("q2")), log};
  QString error;
  const auto engine = platform.startGame(start, &error);
  ASSERT_NE(engine, nullptr) << error.toStdString();
  ::CloseHandle(lock);
  // The test's own handle is closed first, as it too would make this open fail. What could still
  // block it is a copy in the game.
  HANDLE again = ::CreateFileW(lockPath.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(again, INVALID_HANDLE_VALUE) << "the game holds the file open";
  if (again != INVALID_HANDLE_VALUE) ::CloseHandle(again);
  EXPECT_EQ(logWhenDone(log), "done\n");
}
#else
TEST(StartGame, TheGameHoldsNoneOfTheDescriptorsYirlWasHanded) {
  TempDir dir;
  const QString log = qs(dir.write("q2/yir/yirl/engine.log", ""));
  // As a shell's "exec 9>lock" hands one down: open across exec.
  const int inherited = ::open(dir.write("lock", "").c_str(), O_WRONLY);
  // 0, 1 and 2 are the standard streams, which the game has in any case, so only a number from 3
  // up can tell an inherited descriptor; a failed open gives -1 and stops here too.
  ASSERT_GE(inherited, 3);
  QtPlatformServices platform;
  const GameStart start{
      "/bin/sh",
      {"-c", QStringLiteral("if [ -e /proc/$$/fd/%1 ]; then echo held; else echo free; fi; echo done").arg(inherited)},
      qs(dir.file("q2")),
      log};
  QString error;
  ASSERT_NE(platform.startGame(start, &error), nullptr) << error.toStdString();
  // The descriptor stays open in the test until the log is complete, so free means it was kept
  // from the game and not that it was closed everywhere.
  EXPECT_EQ(logWhenDone(log), "free\ndone\n");
  ::close(inherited);
}
#endif
