// The output window on a stand-in engine that prints, reads its console from
// standard input and ends with the code it is told.
#include "ui/engine/EngineOutputWindow.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "launch/EngineConsole.h"
#include "ui/platform/EngineProcess.h"

namespace {

// A server's console: what it is sent comes back, and "quit N" ends it with N.
const QStringList kConsole{"--echo-console", "30000"};

class EngineOutput : public ::testing::Test {
 protected:
  TempDir dir;
  FakePlatform platform;
  EngineProcess engine;
  EngineOutputWindow window{platform};

  // No stand-in outlives its test.
  void TearDown() override {
    engine.stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !engine.running(); }, 7000));
  }

  // The stand-in engine with these steps (tests/support/StandInEngine.cpp).
  void start(const QStringList& steps) {
    dir.write("q2/yir/yirl/.keep", "");
    QString error;
    ASSERT_TRUE(engine.start({YIRL_STAND_IN_ENGINE, steps, QString::fromStdString(dir.file("q2")),
                              QString::fromStdString(dir.file("q2/yir/yirl/engine.log"))},
                             &error))
        << error.toStdString();
  }
  // The id of the process the stand-in started with --spawn.
  std::string spawnedId() {
    EXPECT_TRUE(QTest::qWaitFor([&] { return dir.read("q2/child.pid").ends_with('\n'); }, 3000));
    return QString::fromStdString(dir.read("q2/child.pid")).trimmed().toStdString();
  }
  template <typename T>
  T* child(const char* name) {
    T* widget = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QString output() { return child<QPlainTextEdit>("outputView")->toPlainText(); }
  bool outputShows(const QString& text) {
    return QTest::qWaitFor([&] { return output().contains(text); }, 5000);
  }
  QString status() { return child<QLabel>("statusLabel")->text(); }
  void type(const QString& command) {
    QLineEdit* edit = child<QLineEdit>("commandEdit");
    edit->setFocus();
    QTest::keyClicks(edit, command);
    QTest::keyClick(edit, Qt::Key_Return);
  }
};

}  // namespace

TEST_F(EngineOutput, ShowsOutputLiveSendsCommandsAndTellsTheExitCode) {
  start(QStringList{"--print", "stand-in engine +set dedicated 1"} + kConsole);
  window.watch(&engine, true);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(window.windowTitle(), "YIRL Engine Output");
  EXPECT_TRUE(outputShows("stand-in engine +set dedicated 1")) << output().toStdString();
  EXPECT_TRUE(child<QPushButton>("stopButton")->isEnabled());

  type("status");
  EXPECT_TRUE(outputShows("console: status")) << output().toStdString();
  EXPECT_TRUE(child<QLineEdit>("commandEdit")->text().isEmpty()) << "a sent command leaves the line";
  type("map q2dm2");
  EXPECT_TRUE(outputShows("console: map q2dm2"));

  type("quit 3");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !engine.running(); }, 5000));
  EXPECT_TRUE(outputShows("quitting")) << "the last output arrives before the end is told";
  EXPECT_EQ(status(), "Quake II ended with exit code 3.");
  EXPECT_FALSE(child<QPushButton>("stopButton")->isEnabled());
  EXPECT_FALSE(child<QLineEdit>("commandEdit")->isEnabled());
  EXPECT_NE(QString::fromStdString(dir.read("q2/yir/yirl/engine.log")).indexOf("console: map q2dm2"), -1)
      << "the log keeps the output too";
}

TEST_F(EngineOutput, AWindowOpenedLateShowsTheOutputSoFarAndAClientHasNoConsole) {
  start(QStringList{"--print", "stand-in engine +connect 10.0.0.5"} + kConsole);
  ASSERT_TRUE(QTest::qWaitFor([&] { return engine.keptOutput().contains("stand-in"); }, 5000));
  window.watch(&engine, false);
  window.show();
  EXPECT_TRUE(output().contains("stand-in engine +connect 10.0.0.5"));
  EXPECT_FALSE(child<QLineEdit>("commandEdit")->isVisible());
  EXPECT_FALSE(child<QWidget>("playersGroup")->isVisible());
  EXPECT_TRUE(child<QPushButton>("stopButton")->isVisible());
  engine.stop();
}

// Whether the process runs (a zombie has ended).
bool processRuns(const std::string& pid) {
#ifdef _WIN32
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(std::stoul(pid)));
  if (!process) return false;
  const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return runs;
#else
  QFile stat(QString::fromStdString("/proc/" + pid + "/stat"));
  if (pid.empty() || !stat.open(QIODevice::ReadOnly)) return false;
  const QByteArray fields = stat.readAll();
  return !fields.mid(fields.lastIndexOf(')') + 2, 1).startsWith('Z');
#endif
}

// What the engine started ends with it: the engine a wrapper script runs,
// the engine cmd.exe runs cmd.BAT's line with on Windows.
TEST_F(EngineOutput, StopEndsWhatTheEngineStarted) {
  start({"--spawn", "child.pid", "2", "--sleep", "30000", "--print", "up", "--sleep", "30000"});
  window.watch(&engine, true);
  ASSERT_TRUE(outputShows("up"));
  const std::string childPid = spawnedId();
  ASSERT_TRUE(processRuns(childPid));
  QTest::mouseClick(child<QPushButton>("stopButton"), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !processRuns(childPid); }, 7000)) << "the engine's child ended too";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !engine.running(); }, 3000));
}

TEST_F(EngineOutput, StopTerminatesAndKillsAnEngineThatIgnoresIt) {
  // The engine ignores the terminate, and so does the program it started.
  start({"--ignore-terminate", "--spawn", "child.pid", "3", "--ignore-terminate", "--sleep", "30000", "--print", "up",
         "--sleep", "30000"});
  window.watch(&engine, true);
  window.show();
  ASSERT_TRUE(outputShows("up"));
  const std::string childPid = spawnedId();
  QTest::mouseClick(child<QPushButton>("stopButton"), Qt::LeftButton);
  EXPECT_EQ(status(), "Stopping Quake II...");
#ifndef _WIN32  // Windows asks a program without a window nothing before it kills it
  EXPECT_TRUE(outputShows("ignoring TERM")) << "a clean terminate comes first";
#endif
  EXPECT_TRUE(engine.running());
  QTest::qWait(3000);
  EXPECT_TRUE(engine.running()) << "the engine gets its grace";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !engine.running(); }, 4000)) << "killed after 5 s";
  EXPECT_EQ(status(), "Quake II was ended by a signal (it crashed or was killed).");
  EXPECT_TRUE(QTest::qWaitFor([&] { return !processRuns(childPid); }, 1000)) << "and the program it started";
}

TEST_F(EngineOutput, ACommandTheEngineCannotTakeIsTold) {
  start(kConsole);
  window.watch(&engine, true);
  window.show();
  type(QString(300, 'x'));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].text.indexOf("at most 255 characters"), -1) << platform.messages[0].text.toStdString();
  EXPECT_EQ(child<QLineEdit>("commandEdit")->text().size(), 300) << "the typed command is kept";

  QString error;
  EXPECT_FALSE(engine.sendCommand(QString(256, 'y'), &error));
  EXPECT_TRUE(engine.sendCommand("say " + QString(251, 'z'), &error)) << "255, as the message promises";
  // A line break would end the line and run the rest as a second command.
  for (const char* twoCommands : {"say a\nquit 4", "say a\rquit 4", "say a\r\nquit 4"}) {
    EXPECT_FALSE(engine.sendCommand(twoCommands, &error)) << twoCommands;
    EXPECT_EQ(error, "A command is one line.");
  }
  EXPECT_TRUE(engine.sendCommand("status", &error));
  EXPECT_TRUE(outputShows("console: status"));
  EXPECT_NE(output().indexOf("console: say " + QString(251, 'z') + "\n"), -1) << "whole, on one line";
  EXPECT_EQ(output().indexOf("quit"), -1) << output().toStdString();
  EXPECT_EQ(output().indexOf("yyyy"), -1);
  EXPECT_TRUE(engine.running());
}

// An engine that does not read its console fills the pipe: the command
// that no longer fits is told, never reported as sent.
TEST_F(EngineOutput, ACommandAnEngineDoesNotReadIsToldOnceThePipeIsFull) {
  start({"--print", "up", "--sleep", "30000"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return engine.keptOutput().contains("up"); }, 5000));
  QString error;
  int sent = 0;
  while (sent < 10000 && engine.sendCommand(QString(200, 'x'), &error)) ++sent;
  EXPECT_LT(sent, 10000) << "2 MB fit into the console";
  EXPECT_GT(sent, 0);
  EXPECT_EQ(error, "Quake II is not reading its console.");
}

// A long-running engine writes far more than is kept: what is kept is its
// newest output, for the early-exit message and a window opened late.
TEST_F(EngineOutput, TheOutputKeptIsTheNewestAndBounded) {
  start({"--lines", "", "30000", "--print", "the last line", "--sleep", "30000"});  // about 170 KiB
  ASSERT_TRUE(QTest::qWaitFor([&] { return engine.keptOutput().contains("the last line"); }, 5000))
      << engine.keptOutput().right(200).toStdString();
  const QString kept = engine.keptOutput();
  EXPECT_LE(kept.size(), EngineProcess::kKeptOutputBytes);
  EXPECT_GE(kept.size(), EngineProcess::kKeptOutputBytes - 8);
  EXPECT_TRUE(kept.endsWith("29999\n30000\nthe last line\n"));
  window.watch(&engine, false);
  EXPECT_TRUE(output().endsWith("30000\nthe last line\n"));
  EXPECT_EQ(yirl::lastLines(kept.toStdString(), 2), "30000\nthe last line");
}

// A C library buffers output to a file in blocks. On Linux the engine is
// asked to write each line at once, and a preload of the user's own is
// kept. Windows has no such request: a buffered line shows once the
// engine writes it out, at its end at the latest, before the end is told.
TEST_F(EngineOutput, AnEngineUsingTheCLibraryShowsItsLines) {
#ifdef _WIN32
  start({"--print-buffered", "through the C library", "--sleep", "500"});
  window.watch(&engine, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !engine.running(); }, 5000));
  EXPECT_EQ(output(), "through the C library\n");
  EXPECT_EQ(status(), "Quake II ended with exit code 0.");
#else
  const QByteArray userPreload = qgetenv("LD_PRELOAD");
  qputenv("LD_PRELOAD", "libc.so.6");
  start({"--print-variable", "LD_PRELOAD", "--print-buffered", "through the C library", "--sleep", "30000"});
  if (userPreload.isEmpty())
    qunsetenv("LD_PRELOAD");
  else
    qputenv("LD_PRELOAD", userPreload);
  EXPECT_TRUE(QTest::qWaitFor([&] { return engine.keptOutput().contains("through the C library\n"); }, 3000))
      << "a line arrives while the engine runs on: " << engine.keptOutput().toStdString();
  EXPECT_TRUE(engine.keptOutput().startsWith("libc.so.6:")) << engine.keptOutput().toStdString();
#endif
}
