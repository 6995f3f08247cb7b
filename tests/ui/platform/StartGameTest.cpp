// Starts real short-lived programs the way the game is started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include "support/TempDir.h"
#include "ui/platform/EngineProcess.h"
#include "ui/platform/QtPlatformServices.h"

namespace {

// The log once the program has written its last line ("done").
QString logWhenDone(const QString& path) {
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
  return QStringLiteral("<the program did not finish>");
}

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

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

  const QStringList lines = logWhenDone(log).split('\n');
  ASSERT_EQ(lines.size(), 8) << lines.join('|').toStdString();
  EXPECT_EQ(lines[0], folder) << "runs in the game folder";
  EXPECT_EQ(lines[1], "to-stdout");
  EXPECT_EQ(lines[2], "to-stderr") << "both channels reach the log, neither overwrites the other";
  EXPECT_EQ(lines[3], "+set game yir") << "arguments pass without a shell splitting them";
  EXPECT_NE(lines[4], QStringLiteral("session %1").arg(getsid(0))) << "the game runs in a session of its own";
  EXPECT_GT(lines[5].mid(5).toInt(), 128) << "no end of file on standard input: " << lines[5].toStdString();
}

TEST(StartGame, FailureSaysWhatWentWrong) {
  TempDir dir;
  dir.write("q2/yir/yirl/.keep", "");
  const std::string notRunnable = dir.write("q2/quake2", "not a program");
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
      {"missing folder", {"/bin/true", {}, qs(dir.file("gone")), ""}, dir.file("gone")},
      {"log cannot be written",
       {"/bin/true", {}, qs(dir.file("q2")), qs(dir.file("q2/nolog/engine.log"))},
       dir.file("q2/nolog/engine.log")},
  };
  QtPlatformServices platform;
  for (const auto& c : cases) {
    QString error;
    EXPECT_EQ(platform.startGame(c.start, &error), nullptr) << c.name;
    EXPECT_NE(error.indexOf(qs(c.expected)), -1) << c.name << ": " << error.toStdString();
  }
}

TEST(StartGame, TheGameHoldsNoneOfTheDescriptorsYirlWasHanded) {
  TempDir dir;
  const QString log = qs(dir.write("q2/yir/yirl/engine.log", ""));
  // As a shell's "exec 9>lock" hands one down: open across exec.
  const int inherited = ::open(dir.write("lock", "").c_str(), O_WRONLY);
  ASSERT_GE(inherited, 3);
  QtPlatformServices platform;
  const GameStart start{
      "/bin/sh",
      {"-c", QStringLiteral("if [ -e /proc/$$/fd/%1 ]; then echo held; else echo free; fi; echo done").arg(inherited)},
      qs(dir.file("q2")),
      log};
  QString error;
  ASSERT_NE(platform.startGame(start, &error), nullptr) << error.toStdString();
  EXPECT_EQ(logWhenDone(log), "free\ndone\n");
  ::close(inherited);
}
