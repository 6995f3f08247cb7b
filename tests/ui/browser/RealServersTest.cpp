// The server window against real Quake II dedicated servers, run by
// scripts/realserver-test.sh (which starts them); skipped elsewhere. The
// script's servers: "YIR Real One" on 127.0.0.1:27910 running test1, which
// the loopback master at YIRL_REAL_MASTER lists, and "YIR Real Two" on
// 127.0.0.1:27913 running ctf1 with the player Alpha, found on the LAN only.
// YIRL_REALQ2_KIT is the kit's folder, whose fakeclient.py joins a player.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTableView>
#include <QTableWidget>
#include <QPlainTextEdit>

#include "net/Friends.h"
#include "net/ServerSummary.h"
#include "support/StartedEngine.h"
#include "ui/ContextMenu.h"
#include "ui/app/CLauncherApp.h"
#include "ui/browser/CServersDlg.h"
#include "ui/browser/ServerBrowserEngine.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/main/MainDialogFixture.h"
#include "ui/rcon/CRconDlg.h"

namespace {

// Reads through the view's own model, so the row number counts rows as the window shows them,
// after its filtering.
QString cellText(QTableView* view, int row, yirl::ServerColumn column) {
  return view->model()->index(row, static_cast<int>(column)).data().toString();
}

// Gives the first row with that name, or -1 when none has it. Callers look a row up by name
// because a refresh or a filter can move it.
int rowOf(QTableView* view, const QString& name) {
  for (int row = 0; row < view->model()->rowCount(); ++row)
    if (cellText(view, row, yirl::ServerColumn::Name) == name) return row;
  return -1;
}

}  // namespace

// Runs the tests below only where the script has set the master's address. A skip in SetUp keeps
// googletest from running the test's body, so no test here waits on servers that were never
// started.
class RealServers : public MainDialogFixture {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("YIRL_REAL_MASTER")) GTEST_SKIP() << "run by scripts/realserver-test.sh";
  }
};

TEST_F(RealServers, FoundOnTheMasterAndTheLanAndJoinedAtTheirPort) {
  storeFinishedSetup();
  // Only ctf1 is put in the player's map folder. That is why the MapHere column is expected to say
  // "Yes" for the server on ctf1 and "No" for the one on test1.
  dir.write("Quake2/baseq2/maps/ctf1.bsp", "a map the player has");
  engineTheLaunchStarts(dir, profile);
  profile.WriteProfileString("Server Browser", "Masters", qgetenv("YIRL_REAL_MASTER").toStdString());
  profile.WriteProfileString("Server Browser", "LanAddresses", "127.0.0.1");
  platform.standInSteps = {"--print-arguments", "joined"};

  // Queued before InitInstance, which opens the main dialog this step drives. The value returned
  // is the dialog's result.
  platform.dialogs.push_back([&](QDialog& dialog) {
    QTest::mouseClick(child<QPushButton>(dialog, "findServersButton"), Qt::LeftButton);
    auto* servers = dialog.findChild<CServersDlg*>();
    EXPECT_NE(servers, nullptr);
    // The ASSERT macros return without a value, which a lambda that returns an int can't do. So
    // checks the later lines depend on are an EXPECT followed by a return by hand.
    if (!servers) return dialog.result();
    QTableView* list = child<QTableView>(*servers, "serverList");
    // qWaitFor keeps the event loop turning, which the engine's sockets need to receive anything.
    // A plain sleep here would stall the refresh itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !servers->engine().running(); }, 20000));
    const int one = rowOf(list, "YIR Real One");
    const int two = rowOf(list, "YIR Real Two");
    EXPECT_GE(one, 0);
    EXPECT_GE(two, 0);
    if (one < 0 || two < 0) return dialog.result();
    EXPECT_EQ(cellText(list, one, yirl::ServerColumn::Map), "test1");
    EXPECT_EQ(cellText(list, two, yirl::ServerColumn::Map), "ctf1");
    EXPECT_EQ(cellText(list, one, yirl::ServerColumn::Players), "0 / 8");
    EXPECT_EQ(cellText(list, two, yirl::ServerColumn::Players), "1 / 8");
    EXPECT_EQ(cellText(list, one, yirl::ServerColumn::Game), "yir");
    EXPECT_EQ(cellText(list, two, yirl::ServerColumn::Game), "yir");
    // A server on port 27910 is shown without its port. The other one, on 27913, has it spelled
    // out.
    EXPECT_EQ(cellText(list, one, yirl::ServerColumn::Address), "127.0.0.1");
    EXPECT_EQ(cellText(list, one, yirl::ServerColumn::MapHere), "No");
    EXPECT_EQ(cellText(list, two, yirl::ServerColumn::MapHere), "Yes");
    EXPECT_EQ(cellText(list, two, yirl::ServerColumn::Address), "127.0.0.1:27913");
    for (const yirl::ServerEntry& entry : servers->engine().scheduler().servers()) {
      if (entry.address.port == 27910) {
        EXPECT_TRUE(entry.sources & yirl::FromMaster) << "the master lists it";
      }
      if (entry.address.port == 27913) {
        EXPECT_TRUE(entry.sources & yirl::FromLan) << "the LAN browse finds it";
        EXPECT_FALSE(entry.sources & yirl::FromMaster);
      }
    }
    // Selecting the row fills the players table, and it is also the row that Return joins below.
    list->selectRow(two);
    const QTableWidget* players = child<QTableWidget>(*servers, "playersTable");
    EXPECT_EQ(players->rowCount(), 1);
    // A failed EXPECT doesn't end the step, and item() gives null for a cell that doesn't exist,
    // so the count is tested again before the cell is read.
    if (players->rowCount() == 1) {
      EXPECT_EQ(players->item(0, 2)->text(), "Alpha");
    }
    if (const QByteArray picture = qgetenv("YIRL_SERVERS_SCREENSHOT"); !picture.isEmpty())
      servers->grab().save(QString::fromLocal8Bit(picture));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    return dialog.result();
  });
  EXPECT_EQ(CLauncherApp(context).InitInstance(), 0);
  // Each message the program showed during the run counts as a failure, with its text as the
  // reason.
  for (const auto& message : platform.messages) ADD_FAILURE() << message.text.toStdString();

  QFile log(QString::fromStdString(dir.file("Quake2/yir/yirl/engine.log")));
  // The engine is a process of its own and may still be starting when InitInstance returns.
  // Waiting for a size above zero, not just for the file, avoids reading a log that was created
  // but not yet written.
  ASSERT_TRUE(QTest::qWaitFor([&] { return log.exists() && log.size() > 0; }, 5000)) << "the stand-in engine ran";
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_EQ(log.readAll().trimmed(), "joined +set game yir +connect 127.0.0.1:27913");
}

// "YIR Real One" runs with +set rcon_password realpw: its remote console,
// opened from the server window's menu, refuses a wrong password and runs
// a command with the right one.
TEST_F(RealServers, TheRemoteConsoleRunsACommandOnTheRealServerWithItsPassword) {
  storeFinishedSetup();
  profile.WriteProfileString("Server Browser", "Masters", qgetenv("YIRL_REAL_MASTER").toStdString());
  profile.WriteProfileString("Server Browser", "LanAddresses", "");
  CLauncherDlg dialog(context);
  dialog.OnInitDialog();
  dialog.show();
  QTest::mouseClick(child<QPushButton>(dialog, "findServersButton"), Qt::LeftButton);
  auto* servers = dialog.findChild<CServersDlg*>();
  ASSERT_NE(servers, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !servers->engine().running(); }, 20000));
  QTableView* list = child<QTableView>(*servers, "serverList");
  const int one = rowOf(list, "YIR Real One");
  ASSERT_GE(one, 0);
  // visualRect gives viewport coordinates, so the click goes to the viewport and not to the view
  // around it.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(one, 0)).center());
  ASSERT_TRUE(pickFromTheContextMenu(list, "RCON..."));
  auto* console = servers->findChild<CRconDlg*>();
  ASSERT_NE(console, nullptr);
  auto* view = child<QPlainTextEdit>(*console, "outputView");
  // The password field is cleared first because keyClicks adds to what is already there: without
  // it the second call would type "wrongrealpw".
  const auto send = [&](const char* password, const char* command) {
    QLineEdit* edit = child<QLineEdit>(*console, "passwordEdit");
    edit->clear();
    QTest::keyClicks(edit, password);
    QTest::keyClicks(child<QLineEdit>(*console, "commandEdit"), command);
    QTest::keyClick(child<QLineEdit>(*console, "commandEdit"), Qt::Key_Return);
  };
  send("wrong", "status");
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->toPlainText().contains("Bad rcon_password."); }, 5000))
      << view->toPlainText().toStdString();
  send("realpw", "status");
  // This line is part of the server's own status reply, so seeing it shows that the command ran
  // and not merely that it was sent.
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->toPlainText().contains("map              : test1"); }, 5000))
      << view->toPlainText().toStdString();
  EXPECT_FALSE(view->toPlainText().contains("realpw"));
}

// A friend who joins "YIR Real One" while the window refreshes by itself is
// told of, and the player search finds each player on the server they are on.
TEST_F(RealServers, AFriendJoiningIsToldAtTheAutoRefreshAndPlayersAreFoundByName) {
  storeFinishedSetup();
  profile.WriteProfileString("Server Browser", "Masters", "");
  profile.WriteProfileString("Server Browser", "LanAddresses", "127.0.0.1");
  // The friend is stored as "bravo" but joins as "Bravo", so the match has to ignore case. The
  // notice and the Friends column use the stored spelling.
  ASSERT_TRUE(yirl::addFriend(profile, "bravo"));
  CLauncherDlg mainDialog(context);
  mainDialog.OnInitDialog();
  mainDialog.show();
  QTest::mouseClick(child<QPushButton>(mainDialog, "findServersButton"), Qt::LeftButton);
  auto* servers = mainDialog.findChild<CServersDlg*>();
  ASSERT_NE(servers, nullptr);
  QTableView* list = child<QTableView>(*servers, "serverList");
  const auto ended = [&] { return QTest::qWaitFor([&] { return !servers->engine().running(); }, 20000); };
  ASSERT_TRUE(ended());
  // Sorted, so that the comparisons don't depend on the order in which the servers answered or are
  // shown.
  const auto names = [&] {
    QStringList shown;
    for (int row = 0; row < list->model()->rowCount(); ++row) shown << cellText(list, row, yirl::ServerColumn::Name);
    shown.sort();
    return shown;
  };
  ASSERT_EQ(names(), (QStringList{"YIR Real One", "YIR Real Two"}));
  auto* player = child<QLineEdit>(*servers, "playerEdit");
  // Part of a name is enough and case doesn't matter: "alp" finds Alpha and leaves only that
  // player's server in the list.
  QTest::keyClicks(player, "alp");
  EXPECT_EQ(names(), QStringList{"YIR Real Two"}) << "Alpha plays there";
  player->clear();
  EXPECT_EQ(cellText(list, rowOf(list, "YIR Real One"), yirl::ServerColumn::Friends), "");

  // The friend joins only after the first refresh has ended, so a later refresh must notice the
  // change. The 30 seconds of play outlast the 20 seconds the notice is waited for.
  QProcess friendJoins;
  friendJoins.start(QStringLiteral("python3"), {qEnvironmentVariable("YIRL_REALQ2_KIT") + "/fakeclient.py", "--port",
                                                "27910", "--name", "Bravo", "--seconds", "30"});
  ASSERT_TRUE(friendJoins.waitForStarted(5000));
  // Shortens the auto refresh's minute to half a second, so that one step up in the spin box
  // brings refreshes within the test's time.
  servers->setAutoRefreshMinuteMs(500);
  auto* every = child<QSpinBox>(*servers, "autoRefreshSpin");
  every->setFocus();
  QTest::keyClick(every, Qt::Key_Up);
  const QLabel* notices = child<QLabel>(*servers, "problemsLabel");
  EXPECT_TRUE(QTest::qWaitFor([&] { return notices->text().contains("bravo"); }, 20000)) << "no notice came";
  EXPECT_EQ(notices->text(), "bravo is playing on YIR Real One.");
  // The notice can appear while a refresh is still running, so its end is awaited before the row
  // is read.
  ASSERT_TRUE(ended());
  EXPECT_EQ(cellText(list, rowOf(list, "YIR Real One"), yirl::ServerColumn::Friends), "bravo");
  QTest::keyClicks(player, "BRAV");
  EXPECT_EQ(names(), QStringList{"YIR Real One"});
  QTest::keyClick(every, Qt::Key_Down);  // off, before the player leaves
  friendJoins.kill();
  // Waits for the killed process to be gone before its QProcess is destroyed.
  friendJoins.waitForFinished(5000);
  for (const auto& message : platform.messages) ADD_FAILURE() << message.text.toStdString();
}
