// Joining real Quake II dedicated servers, as scripts/hosting-test.sh runs
// them: one that needs a password, and one that is full until its only
// player leaves, each found on the LAN in "YIRL Servers" and joined from
// there. The client is a stand-in that shows what it was handed.

#include <QLineEdit>
#include <QProcess>
#include <filesystem>

#include "files/FileIo.h"
#include "support/StandInGame.h"
#include "support/StartedEngine.h"
#include "ui/app/CLauncherApp.h"
#include "ui/browser/JoinThroughTheWindow.h"
#include "ui/join/JoinDialogs.h"
#include "ui/main/MainDialogFixture.h"
#include "ui/platform/EngineProcess.h"
#include "ui/platform/ServerQuery.h"

namespace {

QString environment(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

class RealServerJoining : public MainDialogFixture {
 protected:
  EngineProcess server;
  QString tools;

  void SetUp() override {
    const QString tree = environment("YIRL_REALQ2_GAME");
    tools = environment("YIRL_REALQ2_TOOLS");
    if (tree.isEmpty() || tools.isEmpty()) GTEST_SKIP() << "runs in scripts/hosting-test.sh with real servers";
    namespace fs = std::filesystem;
    fs::copy(tree.toStdString(), dir.file("Quake2"), fs::copy_options::recursive);
    fs::create_directories(dir.file("home/.local/share/YamagiQ2"));
    qputenv("HOME", QByteArray::fromStdString(dir.file("home")));
    storeFinishedSetup();
    engineTheLaunchStarts(dir, profile);
    // The client shows whether the password file is there, private, and
    // what it says, then runs it as the engine reports it.
    platform.standInSteps = {"--print-arguments", "client",
                             "--print-access",    "yir/yirl/password.cfg",
                             "--print-file",      "yir/yirl/password.cfg",
                             "--print",           "execing yirl/password.cfg.",
                             "--sleep",           "1000"};
  }
  void TearDown() override {
    server.stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !server.running(); }, 7000));
  }

  // A real server on 127.0.0.1, answering once its map is up.
  void serve(int port, const QStringList& settings) {
    QStringList arguments{"+set", "game", "yir",       "+set", "port",       QString::number(port),
                          "+set", "ip",   "127.0.0.1", "+set", "deathmatch", "1"};
    arguments << settings << "+map"
              << "test1";
    QString error;
    ASSERT_TRUE(
        server.start({QString::fromStdString(dir.file("Quake2/q2ded")), arguments,
                      QString::fromStdString(dir.file("Quake2")), QString::fromStdString(dir.file("server.log"))},
                     &error))
        << error.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return players(port) >= 0; }, 10000)) << dir.read("server.log");
  }
  // The players the server's status lists, or -1 without an answer.
  int players(int port) {
    ServerQuery query;
    int count = -1;
    bool done = false;
    QObject::connect(&query, &ServerQuery::finished, [&](const yirl::QueryReply& reply) {
      if (const auto status = yirl::parseStatusReply(reply.bytes)) count = static_cast<int>(status->players.size());
      done = true;
    });
    query.ask(address(port));
    (void)QTest::qWaitFor([&] { return done; }, 3000);
    return count;
  }
  static yirl::ServerAddress address(int port) {
    return *yirl::parseServerAddress("127.0.0.1:" + std::to_string(port));
  }
  // Finds the server on the LAN in "YIRL Servers" and joins it with Enter.
  void joinFromTheServersWindow(int port) {
    profile.WriteProfileString("Server Browser", "Masters", "");
    profile.WriteProfileString("Server Browser", "LanAddresses", "127.0.0.1");
    platform.dialogs.push_front([port](QDialog& main) {
      joinThroughTheServersWindow(main, address(port));
      return main.result();
    });
    CLauncherApp(context).InitInstance();
  }
};

}  // namespace

TEST_F(RealServerJoining, APasswordServerIsJoinedThroughThePasswordFile) {
  serve(27911, {"+set", "password", "s3cret"});
  bool asked = false;
  platform.dialogs.push_back([&](QDialog& password) {
    asked = password.windowTitle() == "Server Password";
    QLineEdit* edit = child<QLineEdit>(password, "passwordEdit");
    QTest::keyClicks(edit, "s3cret");
    QTest::keyClick(edit, Qt::Key_Return);
    return password.result();
  });
  joinFromTheServersWindow(27911);

  EXPECT_TRUE(asked) << "the real server says needpass";
  ASSERT_EQ(platform.starts.size(), 1u);
  const QString arguments = platform.engines[0].arguments.join(' ');
  EXPECT_EQ(arguments, "+set game yir +exec yirl/password.cfg +connect 127.0.0.1:27911");
  EXPECT_EQ(arguments.indexOf("s3cret"), -1);
  EXPECT_EQ(dir.read("Quake2/yir/yirl/engine.log"), "client " + arguments.toStdString() + "\n" + kPrivateFile +
                                                        "\nset password \"s3cret\"\nexecing yirl/password.cfg.\n");
  for (const char* file : {"Quake2/yir/yirl/cmd.BAT", "Quake2/yir/yirl/cmd.sh", "config/yirl.ini"})
    EXPECT_EQ(dir.read(file).find("s3cret"), std::string::npos) << file;
  EXPECT_FALSE(yirl::fileExists(dir.file("Quake2/yir/yirl/password.cfg"))) << "gone afterwards";
}

TEST_F(RealServerJoining, AFullServerIsJoinedWhenItsPlayerLeaves) {
  // A deathmatch server holds at least 2 players; one stays, one leaves.
  serve(27912, {"+set", "maxclients", "2"});
  QProcess stays, leaves;
  stays.start("python3", {tools + "/fakeclient.py", "--port", "27912", "--name", "Alpha", "--seconds", "25"});
  leaves.start("python3", {tools + "/fakeclient.py", "--port", "27912", "--name", "Beta", "--seconds", "6"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return players(27912) == 2; }, 10000)) << "the players are on";
  bool waited = false;
  platform.dialogs.push_back([&](QDialog& wait) {
    click(wait, "waitButton");
    waited = QTest::qWaitFor([&] { return !wait.isVisible(); }, 25000);
    return wait.result();
  });
  joinFromTheServersWindow(27912);
  leaves.waitForFinished(10000);
  stays.kill();
  stays.waitForFinished(3000);

  EXPECT_TRUE(waited) << "joined once the slot was free";
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_EQ(platform.engines[0].arguments.join(' '), "+set game yir +connect 127.0.0.1:27912");
}
