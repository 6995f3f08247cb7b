// A second YIRL on the same profile brings the running one forward and ends:
// real YIRL programs started side by side.
#include "ui/platform/SingleInstance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDialog>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <memory>

#include "support/TempDir.h"

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

class OneInstance : public ::testing::Test {
 protected:
  TempDir dir;
  const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
  std::vector<std::unique_ptr<QProcess>> started;

  void SetUp() override {
    mkdir(dir.file("run").c_str(), 0700);
    // The names this test computes are the ones its YIRL programs compute.
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir.file("run")));
    // A finished setup, so the main window opens at once.
    dir.write("Quake2/yir/yirl/readme.txt", "");
    writeProfile("config");
  }
  void TearDown() override {
    for (auto& process : started) {
      process->kill();
      process->waitForFinished();
    }
    if (hadRuntime)
      qputenv("XDG_RUNTIME_DIR", savedRuntime);
    else
      qunsetenv("XDG_RUNTIME_DIR");
  }
  void writeProfile(const std::string& config) {
    dir.write(config + "/yirl/yirl.ini", "[Setup]\nClientName=Ranger\nQ2PATH=" + dir.file("Quake2") + "\n");
  }
  QString serverName(const std::string& config = "config") {
    return instanceServerName(qs(dir.file(config + "/yirl/yirl.ini")));
  }

  QProcess& startYirl(const std::string& config = "config") {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", qs(dir.file(config)));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(YIRL_PROGRAM), {});
    EXPECT_TRUE(process->waitForStarted());
    started.push_back(std::move(process));
    return *started.back();
  }
  // Until a YIRL answers on the socket (each knock only brings it forward).
  bool answers(const QString& name) {
    return QTest::qWaitFor(
        [&] {
          QLocalSocket socket;
          socket.connectToServer(name);
          return socket.waitForConnected(100);
        },
        15000);
  }
  static bool endsSoon(QProcess& process) {
    return process.waitForFinished(15000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  }
};

}  // namespace

TEST_F(OneInstance, ASecondStartOnTheSameProfileEndsAndOneOnAnotherProfileRuns) {
  QProcess& first = startYirl();
  ASSERT_TRUE(answers(serverName()));
  EXPECT_TRUE(endsSoon(startYirl())) << "the second start handed over and ended";
  EXPECT_EQ(first.state(), QProcess::Running);

  writeProfile("other");
  QProcess& other = startYirl("other");
  EXPECT_TRUE(answers(serverName("other"))) << "another profile has a window of its own";
  EXPECT_EQ(other.state(), QProcess::Running);
}

TEST_F(OneInstance, ASocketLeftByAKilledYirlDoesNotStopTheNextStart) {
  QProcess& killed = startYirl();
  ASSERT_TRUE(answers(serverName()));
  killed.kill();
  killed.waitForFinished();

  QProcess& next = startYirl();
  ASSERT_TRUE(answers(serverName())) << "the next YIRL took the socket over";
  EXPECT_TRUE(endsSoon(startYirl()));
  EXPECT_EQ(next.state(), QProcess::Running);
}

TEST_F(OneInstance, TheRunningWindowComesForwardWhenYirlIsStartedAgain) {
  SingleInstance running(serverName());
  ASSERT_TRUE(running.claim());
  QDialog window;
  window.setWindowTitle("YIRL");
  window.showMinimized();
  ASSERT_TRUE(window.isMinimized());
  int calls = 0;
  QObject::connect(&running, &SingleInstance::comeForwardRequested, [&] {
    ++calls;
    bringYirlForward();
  });

  QProcess& second = startYirl();
  EXPECT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 15000));
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return calls == 1; }));
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());
}
