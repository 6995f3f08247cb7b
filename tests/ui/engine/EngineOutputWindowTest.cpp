// The output window on a stand-in engine that prints, reads its console from
// standard input and ends with the code it is told.
#include "ui/engine/EngineOutputWindow.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "support/FakePlatform.h"
#include "support/TempDir.h"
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

TEST_F(EngineOutput, StopTerminatesAndKillsAnEngineThatIgnoresIt) {
  start({"--ignore-terminate", "--print", "up", "--sleep", "30000"});
  window.watch(&engine, true);
  window.show();
  ASSERT_TRUE(outputShows("up"));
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
}

TEST_F(EngineOutput, ACommandTheEngineCannotTakeIsTold) {
  start(kConsole);
  window.watch(&engine, true);
  window.show();
  type(QString(300, 'x'));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].text.indexOf("at most 255 characters"), -1) << platform.messages[0].text.toStdString();
  EXPECT_EQ(child<QLineEdit>("commandEdit")->text().size(), 300) << "the typed command is kept";
  engine.stop();
}
