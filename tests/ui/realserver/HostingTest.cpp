// A real Quake II dedicated server started through YIRL's own launch, as
// scripts/hosting-test.sh runs it: as an unprivileged user, in a network
// of its own with a loopback master. Skipped unless that script gives the
// game tree (YIRL_REALQ2_GAME) and the master's log (YIRL_REALQ2_MASTER_LOG).
#include <sys/stat.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "files/FileIo.h"
#include "maps/CustomMaps.h"
#include "maps/MapList.h"
#include "net/ServerStatus.h"
#include "ui/app/CLauncherApp.h"
#include "ui/main/MainDialogFixture.h"
#include "ui/platform/ServerQuery.h"
#include "ui/rcon/CRconDlg.h"

namespace {

// An unset variable gives an empty string, which is what the callers test for.
QString environment(const char* name) { return QString::fromLocal8Bit(qgetenv(name)); }

// A plain QTest::mouseClick lands in the middle of the widget, which can lie outside the part of a
// wide check box that takes clicks. The style is asked where the indicator is drawn, and its
// centre is clicked.
void clickIndicator(QCheckBox* box) {
  QStyleOptionButton option;
  option.initFrom(box);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                    box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
}

// The hosted server's own answer to a status query, at the default port.
std::optional<yirl::ServerStatus> askStatus() {
  // The reply comes through a signal, so the wait below has to run the event loop while the query
  // is alive. A timeout, an outcome other than Answered or a reply that doesn't parse leaves the
  // caller without a status.
  ServerQuery query;
  std::optional<yirl::QueryReply> reply;
  QObject::connect(&query, &ServerQuery::finished, [&](const yirl::QueryReply& answer) { reply = answer; });
  yirl::ServerAddress address;
  address.parts = {127, 0, 0, 1};
  address.port = yirl::kQuake2DefaultPort;
  query.ask(address);
  // The order matters: the outcome is read only after the wait has confirmed that a reply is
  // there.
  if (!QTest::qWaitFor([&] { return reply.has_value(); }, 5000) ||
      reply->outcome != yirl::QueryReply::Outcome::Answered)
    return std::nullopt;
  return yirl::parseStatusReply(reply->bytes);
}

// Each test queues one handler per dialog in platform.dialogs, in the order the dialogs will open,
// and then runs InitInstance. A handler drives its dialog and returns the result; what it saw goes
// into locals of the test, which are checked once the launcher has returned.
class RealServerHosting : public MainDialogFixture {
 protected:
  QString masterLog;

  void SetUp() override {
    const QString tree = environment("YIRL_REALQ2_GAME");
    masterLog = environment("YIRL_REALQ2_MASTER_LOG");
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so nothing below is
    // touched without the real game.
    if (tree.isEmpty() || masterLog.isEmpty()) GTEST_SKIP() << "runs in scripts/hosting-test.sh with a real server";
    namespace fs = std::filesystem;
    // Each test gets its own copy, so the logs, scripts and password file that a launch writes
    // under yir/yirl stay out of the source tree and out of the next test.
    fs::copy(tree.toStdString(), dir.file("Quake2"), fs::copy_options::recursive);
    // The engine keeps its own files under the home folder.
    fs::create_directories(dir.file("home/.local/share/YamagiQ2"));
    // Set for the whole process, because the server started later inherits it from here.
    qputenv("HOME", QByteArray::fromStdString(dir.file("home")));
    storeFinishedSetup();
    profile.WriteProfileString("Setup", "Engine", dir.file("Quake2/q2ded"));
    platform.standInEngine = QString::fromStdString(dir.file("Quake2/q2ded"));  // the real one
    yirl::addCustomMap(profile, "TEST1", false);
    // Custom maps follow the built-in entries in the list. With 10 built-in entries they would
    // hold indexes 0 to 9, and TEST1, the first custom map, would be index 10, which is the size
    // itself.
    profile.WriteProfileInt("CUSTOMMAPS", "LASTUSEDINDEX", static_cast<int>(yirl::builtInMapEntries().size()));
    // The loopback master; it comes back as the +setmaster argument that the first test expects.
    profile.WriteProfileString("Server Browser", "Masters", "127.0.0.1:27900");
  }

  // Reads the whole log afresh on each call, so it can be polled. A log that can't be opened reads
  // as empty, which a waiting caller takes as nothing heard yet.
  QString masterSaw() {
    QFile file(masterLog);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
  }

  // The main dialog's "Game Options": a public dedicated server, and what
  // `more` types there, then OK and Launch.
  void launchPublicServer(const std::function<void(QDialog&)>& more) {
    // The first click opens the settings dialog, whose handler is the next in the queue and runs
    // inside that click. Launch is therefore pressed only after the settings were accepted.
    platform.dialogs.push_back([](QDialog& main) {
      click(main, "gameOptionsButton");
      click(main, "launchButton");
      return main.result();
    });
    // `more` is captured by value because the handler runs later, from InitInstance, when this
    // function has already returned.
    platform.dialogs.push_back([more](QDialog& settings) {
      // A click toggles, so both boxes must start unchecked for the server to end up dedicated and
      // public.
      clickIndicator(child<QCheckBox>(settings, "dedicatedCheck"));
      clickIndicator(child<QCheckBox>(settings, "publicCheck"));
      more(settings);
      QTest::mouseClick(child<QDialogButtonBox>(settings, "buttonBox")->button(QDialogButtonBox::Ok), Qt::LeftButton);
      return settings.result();
    });
  }
};

}  // namespace

TEST_F(RealServerHosting, APublicServerRegistersWithTheMasterAndItsConsoleAnswersInTheWindow) {
  launchPublicServer([](QDialog& settings) {
    QLineEdit* host = child<QLineEdit>(settings, "hostEdit");
    host->setFocus();
    QTest::keyClicks(host, "RJ Hosted");
  });
  // Stays -1 if no heartbeat comes in time, so 0 or more means the master was reached.
  qint64 registeredAfterMs = -1;
  QString console;
  QString ended;
  std::optional<yirl::ServerStatus> answer;
  platform.dialogs.push_back([&](QDialog& window) {
    QElapsedTimer clock;
    clock.start();
    // The time counts from when this handler starts, with the window already open, not from the
    // launch itself.
    if (QTest::qWaitFor([&] { return masterSaw().contains("heartbeat\n"); }, 10000))
      registeredAfterMs = clock.elapsed();
    auto* view = child<QPlainTextEdit>(window, "outputView");
    QLineEdit* command = child<QLineEdit>(window, "commandEdit");
    command->setFocus();
    QTest::keyClicks(command, "status");
    QTest::keyClick(command, Qt::Key_Return);
    (void)QTest::qWaitFor([&] { return view->toPlainText().contains("map              : test1"); }, 5000);
    (void)QTest::qWaitFor([&] { return child<QLabel>(window, "playersNote")->text().startsWith("0 players"); }, 12000);
    console = view->toPlainText();
    // Has to come before Stop, while the server can still answer.
    answer = askStatus();
    if (const QString shot = environment("YIRL_REALQ2_SCREENSHOT"); !shot.isEmpty()) window.grab().save(shot);
    click(window, "stopButton");
    (void)QTest::qWaitFor(
        [&] {
          // Both conditions are needed: a disabled button can still go with the passing "Stopping"
          // text, and `ended` is meant to hold the final one.
          return !child<QPushButton>(window, "stopButton")->isEnabled() &&
                 !child<QLabel>(window, "statusLabel")->text().startsWith("Stopping");
        },
        7000);
    ended = child<QLabel>(window, "statusLabel")->text();
    click(window, "closeButton");
    return window.result();
  });
  // Runs the whole session, with the handlers above called from inside it. The locals they capture
  // by reference outlive it.
  CLauncherApp(context).InitInstance();

  EXPECT_EQ(stored("Game Options", "ServerSets"), "+set dedicated 1 +set public 1 +setmaster 127.0.0.1:27900");
  // ASSERT rather than EXPECT, because the next lines dereference the answer.
  ASSERT_TRUE(answer) << "the server answers a status query:\n" << console.toStdString();
  EXPECT_EQ(answer->value("hostname"), "RJ Hosted") << "a host name with a blank reaches the game whole";
  EXPECT_EQ(answer->value("mapname"), "test1");
  EXPECT_GE(registeredAfterMs, 0) << "the master saw no heartbeat within 10 s:\n"
                                  << masterSaw().toStdString() << "\nengine.log:\n"
                                  << dir.read("Quake2/yir/yirl/engine.log") << "\nended: " << ended.toStdString();
  EXPECT_NE(console.indexOf("] status\n"), -1) << console.toStdString();
  EXPECT_NE(console.indexOf("map              : test1"), -1) << "status answers in the window:\n"
                                                             << console.toStdString();
  EXPECT_TRUE(ended.startsWith("Quake II ended")) << ended.toStdString();
  // The text after << is evaluated only when the check fails, so messages[0] is read only if there
  // is a message.
  EXPECT_TRUE(platform.messages.empty()) << platform.messages[0].text.toStdString();
  std::printf("heartbeat at the master %lld ms after the window opened\n", static_cast<long long>(registeredAfterMs));
}

// A server whose map is missing runs on without a map and answers nobody:
// the window says so with its last lines, and closing it brings the main
// dialog back.
TEST_F(RealServerHosting, AServerWithoutItsMapIsToldInTheWindowAndYirlStaysOpen) {
  yirl::addCustomMap(profile, "NOSUCHMAP", false);
  // SetUp already put TEST1 at the first index after the built-in entries, so the map added here
  // is one further on.
  profile.WriteProfileInt("CUSTOMMAPS", "LASTUSEDINDEX", static_cast<int>(yirl::builtInMapEntries().size()) + 1);
  // Stored directly instead of clicked, so no settings dialog opens and the next handler after the
  // main dialog's is the output window's.
  profile.WriteProfileInt("Game Options", "Dedicated", 1);
  platform.dialogs.push_back(clicking("launchButton"));
  QString status, ended;
  platform.dialogs.push_back([&](QDialog& window) {
    auto* statusLabel = child<QLabel>(window, "statusLabel");
    (void)QTest::qWaitFor([&] { return statusLabel->text().contains("has not answered"); }, 10000);
    // Read before Stop, which changes the label. The 10 second wait leaves room for the 5 seconds
    // the message itself speaks of.
    status = statusLabel->text();
    click(window, "stopButton");
    (void)QTest::qWaitFor([&] { return child<QLabel>(window, "playersNote")->text() == "Stopped."; }, 7000);
    ended = child<QLabel>(window, "playersNote")->text();
    click(window, "closeButton");
    return window.result();
  });
  // Becomes true only if a main dialog opens again after the output window closes. That handler
  // also quits, so that InitInstance can return.
  bool cameBack = false;
  platform.dialogs.push_back([&](QDialog& main) {
    cameBack = true;
    click(main, "quitButton");
    return main.result();
  });
  CLauncherApp(context).InitInstance();
  EXPECT_TRUE(status.startsWith("Quake II is running, but the server has not answered at 127.0.0.1:27910 for 5 "
                                "seconds"))
      << status.toStdString() << "\nengine.log:\n" << dir.read("Quake2/yir/yirl/engine.log");
  EXPECT_NE(status.indexOf("nosuchmap", 0, Qt::CaseInsensitive), -1) << "its last lines name the map";
  EXPECT_EQ(ended, "Stopped.");
  EXPECT_TRUE(cameBack);
}

namespace {

// fakeclient.py joining with `password` in its userinfo, as a player's
// client sends it.
QString clientWithPassword(TempDir& dir, const QString& tools, const std::string& password) {
  // The script wraps fakeclient's Client.oob and alters only texts that start with "connect ".
  // After both levels of escaping it looks for \hand\2" and, for "join me", puts
  // \hand\2\password\join me" in its place. The closing quote is part of the pattern, so this
  // works only while hand is the last userinfo key; otherwise the text goes out unchanged, without
  // a password.
  return QString::fromStdString(dir.write("client-with-password.py",
                                          "import sys\nsys.path.insert(0, '" + tools.toStdString() +
                                              "')\nimport fakeclient\noob = fakeclient.Client.oob\n"
                                              "def with_password(self, text, expect, timeout=2.0):\n"
                                              "    if text.startswith('connect '):\n"
                                              "        text = text.replace('\\\\hand\\\\2\"', '\\\\hand\\\\2\\\\password\\\\" +
                                              password +
                                              "\"')\n"
                                              "    return oob(self, text, expect, timeout)\n"
                                              "fakeclient.Client.oob = with_password\n"
                                              "sys.exit(fakeclient.main(sys.argv[1:]))\n"));
}

}  // namespace

// Server password, RCON password and Max players typed into the game
// settings: the real server tells the master it needs a password and keeps
// the limit, takes a player only with the password, and its remote console,
// opened from the output window, runs commands with the RCON password.
TEST_F(RealServerHosting, APasswordServerTakesOnlyPlayersWithThePasswordAndItsRconAnswers) {
  const QString tools = environment("YIRL_REALQ2_TOOLS");
  launchPublicServer([](QDialog& settings) {
    auto* limit = child<QSpinBox>(settings, "maxPlayersSpin");
    limit->setFocus();
    // Without the selection the typed 4 would be added to the number already there instead of
    // replacing it.
    limit->selectAll();
    QTest::keyClicks(limit, "4");
    QTest::keyClicks(child<QLineEdit>(settings, "serverPasswordEdit"), "join me");
    QTest::keyClicks(child<QLineEdit>(settings, "rconPasswordEdit"), "admin pw");
  });
  QString heartbeat, refused, joined, rcon, shown;
  // The log goes on growing across tests, and an earlier server's heartbeat would end the wait at
  // once. If it holds 300 characters now, mid(300) gives only what is added from here on.
  const qsizetype before = masterSaw().size();  // what earlier servers told the master
  platform.dialogs.push_back([&](QDialog& window) {
    if (QTest::qWaitFor([&] { return masterSaw().mid(before).contains("heartbeat\n"); }, 10000))
      heartbeat = masterSaw().mid(before);
    // Waits through the event loop, so the window keeps working while the client runs. Output,
    // errors and exit code go into one string, such as "... exit 0", which lets the checks below
    // test both the words and the ending.
    const auto runClient = [&](const QStringList& arguments) {
      QProcess client;
      client.setProcessChannelMode(QProcess::MergedChannels);
      client.start("python3", arguments);
      (void)QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, 15000);
      return QString::fromLatin1(client.readAll()) + QStringLiteral("exit %1").arg(client.exitCode());
    };
    refused = runClient({tools + "/fakeclient.py", "--name", "Gatecrasher", "--port", "27910", "--seconds", "0.5"});
    joined = runClient({clientWithPassword(dir, tools, "join me"), "--name", "Guest", "--port", "27910", "--seconds",
                        "0.5"});
    click(window, "rconButton");
    // The remote console is looked up as a child of the output window, not through the dialog
    // queue. If it didn't open, `rcon` stays empty and the check on it fails below.
    if (auto* console = window.findChild<CRconDlg*>()) {
      QLineEdit* command = child<QLineEdit>(*console, "commandEdit");
      QTest::keyClicks(command, "status");
      QTest::keyClick(command, Qt::Key_Return);
      auto* view = child<QPlainTextEdit>(*console, "outputView");
      (void)QTest::qWaitFor([&] { return view->toPlainText().contains("map              : test1"); }, 5000);
      rcon = view->toPlainText();
      console->close();
    }
    // The server prints the remote command it got, password and all:
    // "Rcon from [127.0.0.1]:PORT:\nrcon \"<password>\" status" (and, after
    // the command, whatever its buffer still held).
    auto* output = child<QPlainTextEdit>(window, "outputView");
    (void)QTest::qWaitFor([&] { return output->toPlainText().contains("Rcon from "); }, 3000);
    shown = output->toPlainText();
    click(window, "stopButton");
    (void)QTest::qWaitFor([&] { return !child<QPushButton>(window, "stopButton")->isEnabled(); }, 7000);
    click(window, "closeButton");
    return window.result();
  });
  CLauncherApp(context).InitInstance();

  EXPECT_TRUE(heartbeat.contains("\\needpass\\1")) << "the heartbeat tells the password:\n" << heartbeat.toStdString();
  EXPECT_TRUE(heartbeat.contains("\\maxclients\\4")) << heartbeat.toStdString();
  // Both halves count: the server's refusal in the output, and an exit code other than 0.
  EXPECT_TRUE(refused.contains("server refused") && !refused.endsWith("exit 0")) << refused.toStdString();
  EXPECT_TRUE(joined.contains("joined as 'Guest'") && joined.endsWith("exit 0")) << joined.toStdString();
  EXPECT_NE(rcon.indexOf("map              : test1"), -1) << "the remote console answers:\n" << rcon.toStdString();
  EXPECT_NE(shown.indexOf("Rcon from [127.0.0.1]:"), -1) << shown.toStdString();
  EXPECT_NE(shown.indexOf("rcon \"********\" status"), -1) << "masked in the window:\n" << shown.toStdString();
  EXPECT_FALSE(shown.contains("admin pw") || shown.contains("join me")) << shown.toStdString();
  const std::string log = dir.read("Quake2/yir/yirl/engine.log");
  // Shows that the server ran the password file, which gives the absence of the password in the
  // next check its meaning.
  EXPECT_NE(log.find("execing yirl/password.cfg"), std::string::npos) << log;
  EXPECT_EQ(log.find("join me"), std::string::npos) << "the engine's log shows no server password";
  // The engine writes its log itself, the RCON password with each remote
  // command: only its owner may read it.
  EXPECT_NE(log.find("rcon \"admin pw\" status"), std::string::npos) << log;
  // Zeroed, so if stat fails the mode check below fails too instead of reading leftover bytes.
  struct stat logInfo {};
  EXPECT_EQ(::stat(dir.file("Quake2/yir/yirl/engine.log").c_str(), &logInfo), 0);
  // The mask drops the file type bits: a regular file with mode 0100600 gives 0600. A single group
  // or other bit, as in 0644, fails the comparison.
  EXPECT_EQ(logInfo.st_mode & 0777, 0600u);
  // Neither password may be left in the launch scripts or the stored settings.
  for (const char* secret : {"join me", "admin pw"}) {
    for (const char* file : {"Quake2/yir/yirl/cmd.BAT", "Quake2/yir/yirl/cmd.sh", "config/yirl.ini"})
      EXPECT_EQ(dir.read(file).find(secret), std::string::npos) << file;
  }
  EXPECT_FALSE(yirl::fileExists(dir.file("Quake2/yir/yirl/password.cfg"))) << "removed once the server read it";
}
