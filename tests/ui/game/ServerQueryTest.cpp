// The Query button of the game settings, asking a real UDP responder on
// 127.0.0.1, and what the main dialog repeats of the answer.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QHelpEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>

#include "support/StatusReplies.h"
#include "support/StatusResponder.h"
#include "ui/game/GameOptions.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/main/MainDialogFixture.h"

namespace {

// Stores a connect address in the profile, then drives the game settings from inside a queued
// function. The servers asked are local responders, so each test can count the queries that really
// arrived.
class ServerQueryFixture : public MainDialogFixture {
 protected:
  // As confirming the game settings with "Connect to:" leaves the profile.
  void storeConnectTo(const std::string& parts, quint16 port) {
    profile.WriteProfileInt("Game Options", "IPConnect", 1);
    profile.WriteProfileString("Game Options", "IPConnect4", parts);
    const QStringList numbers = QString::fromStdString(parts).split('.');
    for (int i = 0; i < 4; ++i)
      profile.WriteProfileString("Game Options", "IP" + std::to_string(i + 1), numbers[i].toStdString());
    // Port 0 is stored as an empty string, the form in which the port edit shows the default port.
    profile.WriteProfileString("Game Options", "Port", port ? std::to_string(port) : "");
  }

  static QLabel* answer(QDialog& dialog) { return child<QLabel>(dialog, "queryAnswerLabel"); }

  // Presses Query and waits, with the event loop running, for what it shows.
  static QString query(QDialog& dialog) {
    // The "Asking" text must be there as soon as the click returns, before any event is processed.
    // The wait then ends at whatever text replaces it, an answer or a failure, so callers have to
    // check which one they got.
    click(dialog, "queryButton");
    EXPECT_TRUE(answer(dialog)->text().startsWith("Asking 127.0.0.1:")) << answer(dialog)->text().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answer(dialog)->text().startsWith("Asking"); }, 5000));
    return answer(dialog)->text();
  }

  // Runs the game settings with `user` in the open dialog, confirming them.
  void runGameSettings(const std::function<void(QDialog&)>& user) {
    // The function is copied into the queue, but runGameOptions runs it before this method
    // returns, so tests may capture their locals by reference. The dialog is accepted whatever the
    // function did, even after a failed ASSERT, which only leaves that function.
    platform.dialogs.push_back([user](QDialog& dialog) {
      user(dialog);
      dialog.accept();
      return dialog.result();
    });
    runGameOptions(context, nullptr);
  }
};

// The round trip varies from run to run, so any number of digits passes. The anchors make an
// additional or missing line fail.
const QRegularExpression kThreePlayersAnswer(
    "^Host name: YIR Bot Arena\nMap: q2dm1\nPlayers: 3 of 8\nRound trip: \\d+ ms\nRuns YIR: yes$");

}  // namespace

TEST_F(ServerQueryFixture, QueryShowsTheServersAnswerAsPlainText) {
  // The responder comes first because its port goes into the stored address.
  StatusResponder server(replies::kThreePlayers);
  storeConnectTo("127.0.0.1", server.port());
  runGameSettings([&](QDialog& dialog) {
    QPushButton* queryButton = child<QPushButton>(dialog, "queryButton");
    EXPECT_EQ(queryButton->text(), "&Query");
    EXPECT_TRUE(queryButton->isEnabled());
    EXPECT_EQ(answer(dialog)->text(), "");
    EXPECT_EQ(answer(dialog)->textFormat(), Qt::PlainText);
    // Running the event loop for a moment gives an unasked query time to arrive; without it the
    // count of 0 would prove little.
    QTest::qWait(50);
    EXPECT_EQ(server.queries(), 0) << "nothing is asked until the player asks";

    EXPECT_TRUE(kThreePlayersAnswer.match(query(dialog)).hasMatch()) << answer(dialog)->text().toStdString();
    EXPECT_EQ(server.queries(), 1);
  });
}

TEST_F(ServerQueryFixture, ServerThatNeverAnswersGivesNoAnswerAndTheDialogStaysResponsive) {
  StatusResponder silent("");
  // The short limit keeps the test quick and shows up in the message: 200 ms is told as 0.2
  // seconds.
  platform.queryTimeout = std::chrono::milliseconds(200);
  storeConnectTo("127.0.0.1", silent.port());
  runGameSettings([&](QDialog& dialog) {
    // A plain click is used here, as query() would return only after the wait that this test wants
    // to type into.
    click(dialog, "queryButton");
    // While the query waits, typing still reaches the dialog.
    QLineEdit* host = child<QLineEdit>(dialog, "hostEdit");
    host->setFocus();
    QTest::keyClicks(host, "typed while waiting");
    EXPECT_EQ(host->text(), "typed while waiting");
    // Still "Asking" after the typing proves that the keys were taken during the wait and not
    // after it.
    EXPECT_TRUE(answer(dialog)->text().startsWith("Asking"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer(dialog)->text().startsWith("No answer"); }, 5000));
    EXPECT_EQ(answer(dialog)->text().toStdString(),
              QStringLiteral("No answer from 127.0.0.1:%1 within 0.2 seconds.").arg(silent.port()).toStdString());
    EXPECT_EQ(silent.queries(), 1);
  });
}

TEST_F(ServerQueryFixture, UnreadableAnswersAndAddressesAreSaidSo) {
  // The reply starts like a status answer but breaks off inside the host name, with no line end
  // after it.
  StatusResponder damaged("\xFF\xFF\xFF\xFFprint\n\\hostname\\cut sh");
  storeConnectTo("127.0.0.1", damaged.port());
  runGameSettings([&](QDialog& dialog) {
    EXPECT_EQ(query(dialog), "The server's answer could not be read.");

    QLineEdit* ip4 = child<QLineEdit>(dialog, "ip4Edit");
    ip4->clear();
    click(dialog, "queryButton");
    // No waiting is needed: an incomplete address is refused within the click, before anything is
    // sent.
    EXPECT_EQ(answer(dialog)->text(),
              "Type the server's address as four numbers from 0 to 255, without leading zeros.");
    EXPECT_EQ(damaged.queries(), 1) << "an address that does not read is not asked";
  });
}

TEST_F(ServerQueryFixture, EnterOnTheFocusedQueryButtonOrAltQAsksAndDedicatedLocksItOut) {
  StatusResponder server(replies::kNoPlayers);
  storeConnectTo("127.0.0.1", server.port());
  runGameSettings([&](QDialog& dialog) {
    QPushButton* queryButton = child<QPushButton>(dialog, "queryButton");
    // Enter in a dialog normally presses the default button, so the focus has to make Query the
    // one that reacts.
    queryButton->setFocus();
    QTest::keyClick(queryButton, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter pressed Query, not OK";
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer(dialog)->text().startsWith("Host name: Quiet Base"); }, 5000));
    EXPECT_TRUE(queryButton->hasFocus());
    // Qt matches shortcuts such as Alt+Q only in the active window, so the test waits for
    // activation before pressing it.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(queryButton, Qt::Key_Q, Qt::AltModifier);
    // The responder's count is watched because the label may already show the same answer from the
    // first query.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.queries() == 2; }, 5000)) << "Alt+Q asks again";

    QCheckBox* connect = child<QCheckBox>(dialog, "connectCheck");
    connect->setFocus();
    QTest::keyClick(connect, Qt::Key_Space);  // off, which frees the dedicated choice
    QCheckBox* dedicated = child<QCheckBox>(dialog, "dedicatedCheck");
    dedicated->setFocus();
    QTest::keyClick(dedicated, Qt::Key_Space);
    EXPECT_FALSE(queryButton->isEnabled());
    // Unticking dedicated is enough to free Query, although "Connect to:" is still off at this
    // point.
    QTest::keyClick(dedicated, Qt::Key_Space);
    EXPECT_TRUE(queryButton->isEnabled());
  });
}

TEST_F(ServerQueryFixture, RecentServersFillTheAddressAndPort) {
  // Two entries start with "10" and one does not, which makes narrowing visible; only the second
  // carries a port, which shows how the port edit is filled and emptied.
  profile.WriteProfileString("Recent Servers", "Server1", "10.0.0.5");
  profile.WriteProfileString("Recent Servers", "Server2", "10.1.2.3:27911");
  profile.WriteProfileString("Recent Servers", "Server3", "192.168.0.1");
  runGameSettings([&](QDialog& dialog) {
    QLineEdit* parts[] = {child<QLineEdit>(dialog, "ip1Edit"), child<QLineEdit>(dialog, "ip2Edit"),
                          child<QLineEdit>(dialog, "ip3Edit"), child<QLineEdit>(dialog, "ip4Edit")};
    QCompleter* recent = dialog.findChild<QCompleter*>();
    ASSERT_NE(recent, nullptr);

    parts[0]->setFocus();
    QTest::keyClicks(parts[0], "10");
    ASSERT_TRUE(QTest::qWaitFor([&] { return recent->popup()->isVisible(); }, 2000));
    EXPECT_EQ(recent->completionCount(), 2) << "typing narrows the list";
    QTest::keyClick(recent->popup(), Qt::Key_Down);
    QTest::keyClick(recent->popup(), Qt::Key_Down);
    QTest::keyClick(recent->popup(), Qt::Key_Return);
    const QString filled[] = {"10", "1", "2", "3"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(parts[i]->text(), filled[i]);
    EXPECT_EQ(child<QLineEdit>(dialog, "portEdit")->text(), "27911");

    // This part holds "2" by now, so a list still narrowed by the typed text could not show all
    // three servers.
    parts[2]->setFocus();
    QTest::keyClick(parts[2], Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recent->popup()->isVisible(); }, 2000));
    EXPECT_EQ(recent->completionCount(), 3) << "Down in any part shows them all";
    QTest::keyClick(recent->popup(), Qt::Key_Up);  // wraps to the last, 192.168.0.1
    QTest::keyClick(recent->popup(), Qt::Key_Return);
    EXPECT_EQ(parts[0]->text(), "192");
    EXPECT_EQ(parts[3]->text(), "1");
    // The 27911 from the earlier choice must be gone, or the new address would be paired with the
    // old server's port.
    EXPECT_EQ(child<QLineEdit>(dialog, "portEdit")->text(), "") << "the default port needs none";
  });
}

TEST_F(ServerQueryFixture, LaunchButtonRepeatsTheAnswerOfTheServerItConnectsTo) {
  storeFinishedSetup();
  StatusResponder server(replies::kThreePlayers);
  storeConnectTo("127.0.0.1", server.port());
  CLauncherDlg main(context);
  ASSERT_TRUE(main.OnInitDialog());
  main.show();
  QPushButton* launch = child<QPushButton>(main, "launchButton");
  EXPECT_FALSE(launch->toolTip().contains("Host name:"))
      << "no answer before the player asks: " << launch->toolTip().toStdString();

  // Builds a player who queries and then closes the dialog with the given result, so that the
  // answer is in before the dialog ends.
  const auto asking = [](int result) {
    return [result](QDialog& dialog) {
      query(dialog);
      result == QDialog::Accepted ? dialog.accept() : dialog.reject();
      return dialog.result();
    };
  };
  platform.dialogs.push_back(asking(QDialog::Rejected));
  click(main, "gameOptionsButton");
  // The answer is the tooltip's text up to the first blank line. Without a blank line indexOf
  // gives -1 and left returns the whole text, which the anchored pattern then judges.
  EXPECT_TRUE(kThreePlayersAnswer.match(launch->toolTip().left(launch->toolTip().indexOf("\n\n"))).hasMatch())
      << "an answer is kept also when the settings are cancelled: " << launch->toolTip().toStdString();
  EXPECT_EQ(launch->accessibleDescription(), launch->toolTip());
  // Hovering shows the answer, then what a launch would run.
  QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), launch->mapToGlobal(QPoint(2, 2)));
  // Sending the event directly spares the wait for a real hover. The tooltip is read again
  // afterwards, as hovering may have renewed it.
  QApplication::sendEvent(launch, &hover);
  const QString hovered = launch->toolTip();
  EXPECT_TRUE(kThreePlayersAnswer.match(hovered.left(hovered.indexOf("\n\n"))).hasMatch()) << hovered.toStdString();
#ifdef _WIN32
  const QString noEngine = "YIRL could not find the Quake II engine quake2.exe";  // in the folder, for cmd.BAT
#else
  const QString noEngine = "YIRL could not find a Quake II engine";
#endif
  // A missing reason gives -1, which is never greater than the blank line's position, so this also
  // checks that the reason is there.
  EXPECT_GT(hovered.indexOf(noEngine), hovered.indexOf("\n\n"))
      << "no engine in this test: the reason follows the answer";

  // Another address in the connect form: the answer is about another server.
  platform.dialogs.push_back([](QDialog& dialog) {
    child<QLineEdit>(dialog, "ip4Edit")->setText("2");
    dialog.accept();
    return dialog.result();
  });
  click(main, "gameOptionsButton");
  EXPECT_EQ(launch->text(), "&CONNECT TO:\n127.0.0.2:" + QString::number(server.port()));
  EXPECT_FALSE(launch->toolTip().contains("Host name:"))
      << "the answer was another server's: " << launch->toolTip().toStdString();
}
