// What start-up does after the engine started: the output window for a
// dedicated server, the message for an engine that fails at once, and
// nothing to wait for otherwise.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "launch/AfterLaunch.h"
#include "net/BrowserSettings.h"
#include "support/StartedEngine.h"
#include "support/StatusReplies.h"
#include "support/StatusResponder.h"
#include "ui/app/CLauncherApp.h"
#include "ui/browser/JoinThroughTheWindow.h"
#include "ui/engine/EngineOutputWindow.h"
#include "ui/main/MainDialogFixture.h"

namespace {

// Picks "Show Engine Output" in the main dialog's context menu, opened from
// the keyboard (the menu key), and returns the output window it shows.
EngineOutputWindow* showEngineOutputFromTheMenu(QDialog& dialog) {
  // Set inside the timer's lambda while the menu is open and read here once it has closed, so one
  // flag both picks the key to press and reports whether the entry was there and enabled.
  bool offered = false;
  // Queued before the event is sent because an open menu runs its own event loop and holds up the
  // code below; the zero timer fires inside that loop, when the menu is the active popup.
  QTimer::singleShot(0, [&offered] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions())
      if (action->text() == "Show Engine Output" && action->isEnabled()) {
        offered = true;
        menu->setActiveAction(action);
      }
    // The menu has to be closed either way, or the send below would not come back: Return triggers
    // the action made active above, Escape leaves without choosing.
    QTest::keyClick(menu, offered ? Qt::Key_Return : Qt::Key_Escape);
  });
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), dialog.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&dialog, &event);
  EXPECT_TRUE(offered) << "the menu offers the output";
  // A closed output window can still be among the top-level widgets, so the type alone is not
  // enough and visibility decides. The null at the end means that no output window is showing.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<EngineOutputWindow*>(widget); window && window->isVisible()) return window;
  return nullptr;
}

// Each test queues one handler per dialog it expects in platform.dialogs, in the order the dialogs
// appear, then runs InitInstance, which goes through them. A handler works the dialog's widgets
// and returns its result. What happened is read afterwards from platform.messages,
// platform.dialogTitles and platform.starts.
class LaunchFollow : public MainDialogFixture {
 protected:
  void SetUp() override {
    storeFinishedSetup();
    engineTheLaunchStarts(dir, profile);
  }
  // The stand-in engine's steps (tests/support/StandInEngine.cpp); one that
  // waits for console commands is ended by its test, and at the latest by
  // itself after 30 s without one.
  void standIn(const QStringList& steps) { platform.standInSteps = steps; }
  // The click is queued first because InitInstance shows the main dialog and does not return until
  // it has been dealt with.
  int launch() {
    platform.dialogs.push_back(clicking("launchButton"));
    return CLauncherApp(context).InitInstance();
  }
};

}  // namespace

// After the message the main dialog comes back with every choice, as after
// a start that could not be made.
TEST_F(LaunchFollow, AnEngineThatFailsAtOnceShowsItsLastLinesAndYirlStaysOpen) {
  standIn({"--lines", "line", "30", "--print-error", "Error: pak0.pak not found", "--exit", "1"});
  QString nameShownAgain;
  // The name is changed in the first dialog so that the second can prove the choices survived:
  // "Bob" can only come from what was typed here.
  platform.dialogs.push_back([&](QDialog& dialog) {
    QLineEdit* name = child<QLineEdit>(dialog, "playerNameEdit");
    // With the old text selected, the typed letters replace it instead of being added to it.
    name->selectAll();
    QTest::keyClicks(name, "Bob");
    click(dialog, "launchButton");
    return dialog.result();
  });
  platform.dialogs.push_back([&](QDialog& dialog) {
    nameShownAgain = child<QLineEdit>(dialog, "playerNameEdit")->text();
    click(dialog, "quitButton");
    return dialog.result();
  });
  CLauncherApp(context).InitInstance();
  // An assertion rather than an expectation, since the next line indexes the first message and
  // must not run on an empty list.
  ASSERT_EQ(platform.messages.size(), 1u);
  const QString text = platform.messages[0].text;
  EXPECT_TRUE(text.startsWith("Quake II ended with exit code 1.")) << text.toStdString();
  EXPECT_NE(text.indexOf("line 30\nError: pak0.pak not found"), -1) << text.toStdString();
  EXPECT_EQ(text.indexOf("line 19\n"), -1) << "only the last lines";
  EXPECT_NE(text.indexOf(QString::fromStdString(dir.file("Quake2/yir/yirl/engine.log"))), -1);
  EXPECT_EQ(platform.dialogTitles.size(), 2u) << "the main dialog twice; a game with the option off opens no window";
  EXPECT_EQ(nameShownAgain, "Bob");
  EXPECT_EQ(platform.starts.size(), 1u) << "quitting starts nothing";
}

// A dedicated server that ends at once, and one that runs without ever
// answering (no map, its port taken): the window says so, and closing it
// brings the main dialog back.
TEST_F(LaunchFollow, ADedicatedServerThatFailsBringsTheMainDialogBackAfterItsWindow) {
  profile.WriteProfileInt("Game Options", "Dedicated", 1);
  profile.WriteProfileString("Game Options", "Port", "9");  // nothing answers there
  struct Case {
    const char* name;
    QStringList steps;
  } cases[] = {
      {"ends at once", {"--print", "Error: couldn't load pics", "--exit", "1"}},
      {"never answers", {"--lines", "", "40", "--print", "USAGE: map <mapname>", "--ignore-console", "30000"}},
  };
  // Both cases share one fixture, so messages and titles are emptied each round; otherwise the
  // counts of the second case would include those of the first.
  for (const Case& c : cases) {
    standIn(c.steps);
    platform.messages.clear();
    platform.dialogTitles.clear();
    QString status, note, noteAfterStop;
    bool outputAtItsEnd = false;
    platform.dialogs.push_back(clicking("launchButton"));
    platform.dialogs.push_back([&](QDialog& window) {
      auto* statusLabel = child<QLabel>(window, "statusLabel");
      auto* playersNote = child<QLabel>(window, "playersNote");
      // The colon matters: "Quake II is running: " is the ordinary status, while "Quake II is
      // running, but the server has not answered" no longer matches and ends the wait. The second
      // case needs five seconds to get there, hence the limit of eight.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !statusLabel->text().startsWith("Quake II is running: "); }, 8000));
      status = statusLabel->text();
      note = playersNote->text();
      QTest::qWait(100);  // the taller status has taken its room
      // A status label that grows takes height from the output view, which could leave the last
      // lines scrolled out of sight. A value equal to the maximum means the view is still at its
      // end.
      const QScrollBar* bar = child<QPlainTextEdit>(window, "outputView")->verticalScrollBar();
      outputAtItsEnd = bar->value() == bar->maximum();
      click(window, "stopButton");
      EXPECT_TRUE(QTest::qWaitFor([&] { return statusLabel->text().startsWith("Quake II ended") ||
                                                  statusLabel->text().startsWith("Quake II was ended"); },
                                  7000));
      noteAfterStop = playersNote->text();
      click(window, "closeButton");
      return window.result();
    });
    // Third in the queue, so it is used only if the main dialog comes back after the output window
    // has closed.
    platform.dialogs.push_back(clicking("quitButton"));
    CLauncherApp(context).InitInstance();
    EXPECT_EQ(platform.dialogTitles.size(), 3u) << c.name << ": the main dialog, the window, the main dialog again";
    // An empty queue shows that each of the three handlers ran; one left over would also be picked
    // up by the next round.
    EXPECT_TRUE(platform.dialogs.empty()) << c.name;
    if (std::string(c.name) == "ends at once") {
      EXPECT_EQ(status, "Quake II ended with exit code 1.") << c.name;
      // The note beside the player list repeats the status word for word once the engine has
      // ended.
      EXPECT_EQ(note, status) << c.name << ": never \"Waiting\" after the end";
      ASSERT_EQ(platform.messages.size(), 1u) << c.name;
      EXPECT_NE(platform.messages[0].text.indexOf("couldn't load pics"), -1) << c.name;
    } else {
      EXPECT_TRUE(status.startsWith("Quake II is running, but the server has not answered at 127.0.0.1:9 for 5 "
                                    "seconds"))
          << status.toStdString();
      // Forty numbered lines and the usage line make 41; the status keeps the last twelve, which
      // are 30 to 40 and the usage line.
      EXPECT_TRUE(status.endsWith("Its last output:\n\n30\n31\n32\n33\n34\n35\n36\n37\n38\n39\n40\nUSAGE: map <mapname>"))
          << status.toStdString();
      EXPECT_TRUE(outputAtItsEnd) << "the output still shows its last lines";
      EXPECT_EQ(note, "No answer yet.");
      EXPECT_EQ(noteAfterStop, "Stopped.");
      // The streamed text is evaluated only when the check fails, so the first message is not read
      // while the list is empty.
      EXPECT_TRUE(platform.messages.empty()) << platform.messages[0].text.toStdString();
    }
  }
}

TEST_F(LaunchFollow, AGameThatRunsOnEndsYirlWithinTheEarlyExitTimeAndSaysNothing) {
  standIn({"--print", "running", "--sleep", "5000"});
  QElapsedTimer clock;
  clock.start();
  launch();
  EXPECT_LT(clock.elapsed(), 4500);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(LaunchFollow, ADedicatedServerOpensTheOutputWindowWithItsConsole) {
  profile.WriteProfileInt("Game Options", "Dedicated", 1);
  standIn({"--print", "server up", "--echo-console", "30000"});
  QString shown;
  bool console = false;
  bool typing = false;
  int windows = 0;
  // Two handlers are queued, the first for the main dialog and the second for the output window
  // that a dedicated server brings up after it.
  platform.dialogs.push_back(clicking("launchButton"));
  platform.dialogs.push_back([&](QDialog& window) {
    ++windows;
    EXPECT_EQ(window.windowTitle(), "YIRL Engine Output");
    auto* view = window.findChild<QPlainTextEdit*>("outputView");
    // The output arrives from another process while events are handled, so the text is waited for
    // and copied only then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->toPlainText().contains("server up"); }, 5000));
    shown = view->toPlainText();
    console = window.findChild<QWidget*>("commandEdit")->isVisible();
    // The window is asked for its own focus widget, not the application, so the answer does not
    // depend on whether the desktop made this window the active one.
    typing = window.focusWidget() == window.findChild<QWidget*>("commandEdit");
    click(window, "stopButton");
    click(window, "closeButton");
    return window.result();
  });
  CLauncherApp(context).InitInstance();
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(shown, "server up\n");
  EXPECT_TRUE(console);
  EXPECT_TRUE(typing) << "the console line has the focus, ready for a command";
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(LaunchFollow, KeptOpenTheWindowShowsBesideTheMainDialogAndQuittingLeavesTheEngineRunning) {
  yirl::storeKeepOpenAfterLaunch(profile, true);
  const std::string marker = dir.file("still-running");
  // The file is created one second after the start, as the engine's last step. It can appear only
  // if the engine outlives the launcher, which has quit by then.
  standIn({"--print", "game up", "--sleep", "1000", "--touch", QString::fromStdString(marker)});
  bool windowBeside = false;
  // With "keep open" on, the launch click returns while the main dialog is still up, so this one
  // handler can look at both windows and then quit. No second handler is needed, as the output
  // window is not run as a dialog of its own.
  platform.dialogs.push_back([&](QDialog& dialog) {
    click(dialog, "launchButton");
    EXPECT_TRUE(dialog.isVisible()) << "kept open";
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (qobject_cast<EngineOutputWindow*>(widget) && widget->isVisible()) windowBeside = true;
    click(dialog, "quitButton");
    return dialog.result();
  });
  // The application object is a temporary and is destroyed at the end of this statement, so the
  // wait for the marker below begins after it is gone.
  CLauncherApp(context).InitInstance();
  EXPECT_TRUE(windowBeside);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(QString::fromStdString(marker)); }, 5000))
      << "the game goes on after YIRL's window and console are gone";
}

TEST_F(LaunchFollow, APublicServerIsAnnouncedOnceItAnswersAndItsPlayersAreShown) {
  // The responder answers status queries in the engine's place. The server's port is set to the
  // responder's below, so the launcher takes its replies for those of the server it started.
  StatusResponder server(replies::kThreePlayers);
  profile.WriteProfileInt("Game Options", "Dedicated", 1);
  profile.WriteProfileInt("Game Options", "Public", 1);
  profile.WriteProfileString("Game Options", "Port", std::to_string(server.port()));
  // One master is a host with a port, the other a web list. The output expected below has a
  // setmaster for the first alone: a web list is not something the server can send heartbeats to.
  profile.WriteProfileString("Server Browser", "Masters", "127.0.0.1:27900,http://lists.example/?raw=2");
  standIn({"--echo-console", "30000"});
  QString output;
  int players = 0;
  platform.dialogs.push_back(clicking("launchButton"));
  platform.dialogs.push_back([&](QDialog& window) {
    auto* view = window.findChild<QPlainTextEdit*>("outputView");
    auto* list = window.findChild<QTreeWidget*>("playersList");
    // The echoed commands and the player list come by separate ways, the engine's output and the
    // status reply, so both are waited for before either is read.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return view->toPlainText().contains("heartbeat") && list->topLevelItemCount(); }, 5000));
    output = view->toPlainText();
    players = list->topLevelItemCount();
    click(window, "stopButton");
    click(window, "closeButton");
    return window.result();
  });
  CLauncherApp(context).InitInstance();
  // The whole text is compared, not searched, so a changed order, a repeated heartbeat or a
  // command for the web list would each fail here.
  EXPECT_EQ(output, "console: setmaster 127.0.0.1:27900\nconsole: heartbeat\n")
      << "the masters first, then at once the heartbeat, and only once";
  EXPECT_EQ(players, 3);
}

TEST_F(LaunchFollow, TheContextMenuShowsTheEngineOutputBeforeAndAfterALaunch) {
  yirl::storeKeepOpenAfterLaunch(profile, true);
  // Three seconds keep the game alive while the window is closed and opened again, so that the
  // status read at the end is that of a running engine.
  standIn({"--print", "game up", "--sleep", "3000"});
  QString before, after, status;
  platform.dialogs.push_back([&](QDialog& dialog) {
    // Opened before anything was started, the window has no engine to show and its status says so.
    // It is closed again so that the launch starts from a hidden window.
    if (EngineOutputWindow* window = showEngineOutputFromTheMenu(dialog)) {
      before = child<QLabel>(*window, "statusLabel")->text();
      click(*window, "closeButton");
      EXPECT_FALSE(window->isVisible());
    }
    click(dialog, "launchButton");
    // The launch brings the window up by itself when "keep open" is on. It is closed here so that
    // the second opening below is the menu's doing.
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<EngineOutputWindow*>(widget); window && window->isVisible())
        click(*window, "closeButton");  // the player closes it; the game goes on
    if (EngineOutputWindow* window = showEngineOutputFromTheMenu(dialog)) {
      auto* view = child<QPlainTextEdit>(*window, "outputView");
      // The output may have arrived while the window was hidden; finding it here shows that it was
      // not lost.
      EXPECT_TRUE(QTest::qWaitFor([&] { return view->toPlainText().contains("game up"); }, 5000));
      after = view->toPlainText();
      status = child<QLabel>(*window, "statusLabel")->text();
    }
    click(dialog, "quitButton");
    return dialog.result();
  });
  CLauncherApp(context).InitInstance();
  EXPECT_EQ(before, "YIRL has not started Quake II yet.");
  EXPECT_EQ(after, "game up\n") << "the window shows the running game's output again";
  EXPECT_TRUE(status.startsWith("Quake II is running")) << status.toStdString();
}

// The players panel follows the server: asked again every 10 s, not sooner;
// a server that is not public is never announced.
TEST_F(LaunchFollow, TheServersPlayersAreAskedAgainEveryTenSeconds) {
  StatusResponder server(replies::kThreePlayers);
  // The "Public" option is left unset on purpose; the empty output checked at the end depends on
  // it.
  profile.WriteProfileInt("Game Options", "Dedicated", 1);
  profile.WriteProfileString("Game Options", "Port", std::to_string(server.port()));
  standIn({"--echo-console", "30000"});
  int before = -1, after = -1, asked = -1;
  qint64 changedAfterMs = -1;
  QString output;
  platform.dialogs.push_back(clicking("launchButton"));
  platform.dialogs.push_back([&](QDialog& window) {
    auto* list = window.findChild<QTreeWidget*>("playersList");
    // Three rows mean that the first reply has been shown. The clock starts here, a little after
    // the query itself, so the next query is due slightly less than 10 s from now.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->topLevelItemCount() == 3; }, 5000));
    QElapsedTimer clock;
    clock.start();
    server.setReply(replies::kNoPlayers);  // the three players leave
    // The reply has already changed, so any query within these 8 s would empty the list and be
    // caught by the count taken next.
    QTest::qWait(8000);
    before = list->topLevelItemCount();
    // Together with the wait above this covers 12 s, enough for the query at 10 s but not for one
    // at 20 s, which is why exactly two are expected. If the list never changes, the time stays -1
    // and the check for at least 8000 fails.
    if (QTest::qWaitFor([&] { return list->topLevelItemCount() != 3; }, 4000)) changedAfterMs = clock.elapsed();
    after = list->topLevelItemCount();
    asked = server.queries();
    output = window.findChild<QPlainTextEdit*>("outputView")->toPlainText();
    click(window, "stopButton");
    click(window, "closeButton");
    return window.result();
  });
  CLauncherApp(context).InitInstance();
  EXPECT_EQ(before, 3) << "not asked again within 8 s";
  EXPECT_EQ(after, 0) << "asked again after 10 s";
  EXPECT_GE(changedAfterMs, 8000);
  EXPECT_EQ(asked, 2) << "once when it came up, once 10 s later";
  EXPECT_EQ(output, "") << "no setmaster, no heartbeat";
}

// A dedicated server reads its console from standard input: YIRL ending
// must neither end it nor hand it the end of its input, on which a server
// would stop reading or spin.
TEST_F(LaunchFollow, ADedicatedServerRunsOnWithItsConsoleOpenAfterYirlCloses) {
  profile.WriteProfileInt("Game Options", "Dedicated", 1);
  const std::string marker = dir.file("console-read");
  standIn({"--print", "server up", "--read-line-into", QString::fromStdString(marker), "2000"});
  platform.dialogs.push_back(clicking("launchButton"));
  platform.dialogs.push_back([&](QDialog& window) {
    auto* view = window.findChild<QPlainTextEdit*>("outputView");
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->toPlainText().contains("server up"); }, 5000));
    click(window, "closeButton");  // not Stop
    return window.result();
  });
  {
    // The braces end the application object's life before the checks below, which are about an
    // engine whose launcher has gone.
    CLauncherApp app(context);
    app.InitInstance();
  }
  // The marker must not exist yet, or the read would have finished while the launcher still held
  // the other end of the console and would prove nothing.
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(marker))) << "still reading when YIRL is gone";
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(QString::fromStdString(marker)); }, 5000));
  // The file can exist a moment before its text has been written, so the content is read a little
  // later.
  QTest::qWait(100);
  EXPECT_EQ(dir.read("console-read"), "read none\n") << "its console stayed open: no end of input";
}

// A second launch while the first engine runs is asked first, in every
// order of games and dedicated servers: Cancel starts nothing, Show It shows
// the running one, and Stop It and Start Anew ends the first before the
// second starts, so one engine writes the log, and the window follows it.
TEST_F(LaunchFollow, ASecondLaunchIsAskedForAndStartsOnlyOnceTheFirstHasEnded) {
  yirl::storeKeepOpenAfterLaunch(profile, true);
  // Each engine prints one line with an id of its own, so the logs of two engines differ and one
  // line in the log means one engine wrote it. It ignores its console, so a polite request to quit
  // will not end it.
  standIn({"--print-id", "engine", "--ignore-console", "30000"});
  const std::string log = "Quake2/yir/yirl/engine.log";
  const QStringList asked{"&Show It", "S&top It and Start Anew", "Cancel"};
  // Starting beside is offered in one of the four orders, a game after a server. Two games, or two
  // servers on one port, would get in each other's way.
  const QStringList askedBeside{"&Show It", "S&top It and Start Anew", "Start &Beside It", "Cancel"};
  struct Order {
    const char* name;
    bool firstServer, secondServer;
    const char* question;  // how the question starts
    QStringList offered;
  } orders[] = {
      {"game, then game", false, false, "The game YIRL started is still running. A second engine", asked},
      {"game, then server", false, true, "The game YIRL started is still running. A second engine", asked},
      {"server, then server", true, true,
       "The dedicated server YIRL started, at port 27910, is still running. A second server would take the same port",
       asked},
      {"server, then game", true, false,
       "The dedicated server YIRL started, at port 27910, is still running. A second engine", askedBeside},
  };
  for (const Order& order : orders) {
    platform.messages.clear();
    platform.choicesOffered.clear();
    // Cleared each round so that the counts below start from zero: one start after the first
    // launch, still one after Cancel and Show It, two after the last.
    platform.starts.clear();
    std::string first, second;
    QString shownAfterwards;
    size_t startsAfterCancel = 0, startsAfterShow = 0;
    bool shown = false;
    platform.dialogs.push_back([&](QDialog& dialog) {
      profile.WriteProfileInt("Game Options", "Dedicated", order.firstServer);
      click(dialog, "launchButton");
      EXPECT_TRUE(QTest::qWaitFor([&] { return dir.read(log).ends_with("\n"); }, 5000));
      first = dir.read(log);
      // Hidden while the engine runs on, so that a visible window after the third click can only
      // be the work of Show It.
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<EngineOutputWindow*>(widget)) widget->hide();
      profile.WriteProfileInt("Game Options", "Dedicated", order.secondServer);
      // One answer for each of the three launches that follow, given as a button's position.
      // Cancel is last, so it is 2 in the list of three and 3 in the list of four; 0 is Show It
      // and 1 is Stop It and Start Anew.
      platform.choices = {static_cast<int>(order.offered.size()) - 1, 0, 1};
      click(dialog, "launchButton");
      startsAfterCancel = platform.starts.size();
      click(dialog, "launchButton");
      startsAfterShow = platform.starts.size();
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<EngineOutputWindow*>(widget) && widget->isVisible()) shown = true;
      click(dialog, "launchButton");
      EXPECT_TRUE(QTest::qWaitFor([&] { return dir.read(log).ends_with("\n"); }, 5000));
      QTest::qWait(200);  // anything the first engine would still write
      second = dir.read(log);
      // The window is taken from the console and not searched for by visibility, as only its text
      // matters here.
      auto* view = context.console->window()->findChild<QPlainTextEdit*>("outputView");
      (void)QTest::qWaitFor([&] { return view->toPlainText() == QString::fromStdString(second); }, 2000);
      shownAfterwards = view->toPlainText();
      // Quitting leaves an engine running, so the second one is stopped first; otherwise it would
      // still be there, writing the same log, when the next order starts.
      EXPECT_TRUE(context.console->stopEngine());
      click(dialog, "quitButton");
      return dialog.result();
    });
    CLauncherApp app(context);
    app.InitInstance();
    // Three questions for four launches: the first launch of the round finds nothing running and
    // is not asked about.
    ASSERT_EQ(platform.choicesOffered.size(), 3u) << order.name;
    EXPECT_EQ(platform.choicesOffered[0], order.offered) << order.name;
    EXPECT_TRUE(platform.messages[0].text.startsWith(order.question)) << platform.messages[0].text.toStdString();
    EXPECT_EQ(startsAfterCancel, 1u) << order.name;
    EXPECT_EQ(startsAfterShow, 1u) << order.name;
    EXPECT_TRUE(shown) << order.name;
    EXPECT_EQ(platform.starts.size(), 2u) << order.name;
    EXPECT_TRUE(first.starts_with("engine ")) << order.name << ": " << first;
    EXPECT_TRUE(second.starts_with("engine ")) << order.name << ": " << second;
    EXPECT_NE(second, first) << order.name << ": the second engine's output alone";
    // A single line break shows that the log was begun anew for the second engine and that the
    // first added nothing to it afterwards.
    EXPECT_EQ(std::count(second.begin(), second.end(), '\n'), 1) << order.name << ": " << second;
    EXPECT_EQ(shownAfterwards.toStdString(), second) << order.name << ": the window follows the new engine";
  }
}

// Playing on one's own server: a join started beside it writes client.log,
// while the output window stays with the server, its console and players.
// The game's early exit is told; while a game runs beside the server, a
// second one is not offered beside it, and Stop It stops both.
TEST_F(LaunchFollow, AGameStartedBesideTheServerWritesItsOwnLogAndTheWindowKeepsTheServer) {
  StatusResponder server(replies::kThreePlayers);
  const yirl::ServerAddress address = *yirl::parseServerAddress("127.0.0.1:" + std::to_string(server.port()));
  profile.WriteProfileString("Server Browser", "Masters", "");
  profile.WriteProfileString("Server Browser", "LanAddresses", "");
  ASSERT_TRUE(yirl::addFavouriteServer(profile, address));
  yirl::storeKeepOpenAfterLaunch(profile, true);
  profile.WriteProfileInt("Game Options", "Dedicated", 1);
  profile.WriteProfileString("Game Options", "Port", std::to_string(server.port()));
  const std::string failing = dir.file("the game fails");
  // Both engines get the same steps and choose by their arguments. One started with +connect runs
  // the next 11 entries, from "--print-id", "game" to "--ignore-console", "30000"; the server
  // skips them and goes on at "--print-id", "server". Inside them, 4 entries, the error and the
  // exit, apply only while the named file exists. Adding or removing a step means changing these
  // counts.
  standIn({"--when-argument", "+connect", "11", "--print-id", "game", "--when-file", QString::fromStdString(failing),
           "4", "--print", "Error: no pak", "--exit", "1", "--ignore-console", "30000",  // the game
           "--print-id", "server", "--echo-console", "30000"});
  const std::string serverLog = "Quake2/yir/yirl/engine.log", gameLog = "Quake2/yir/yirl/client.log";
  std::string serverOutput, failedGame, runningGame;
  QString shown;
  int players = 0;
  bool console = false, serverFollowed = false, bothStopped = false;
  platform.dialogs.push_back([&](QDialog& dialog) {
    click(dialog, "launchButton");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dir.read(serverLog).ends_with("\n"); }, 5000));
    serverOutput = dir.read(serverLog);
    // Kept for comparison at the end: the console must still hold this same engine after two games
    // were started beside it.
    EngineProcess* serverEngine = context.console->engine();

    // With the file in place the first game fails right after printing its id; removing it further
    // down lets the second game run on.
    dir.write("the game fails", "");
    // Position 2 is Start Beside It, which exists in the list of four only.
    platform.choices = {2};
    joinThroughTheServersWindow(dialog, address);
    // Questions are recorded in the same list as plain messages, and the one just answered is
    // already there, so the wait is for a last message that is not a question.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !platform.messages.empty() && !platform.messages.back().question; },
                                5000))
        << "the early exit is told";
    failedGame = dir.read(gameLog);

    std::filesystem::remove(failing);
    platform.choices = {2};
    joinThroughTheServersWindow(dialog, address);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dir.read(gameLog).ends_with("\n"); }, 5000));
    runningGame = dir.read(gameLog);
    joinThroughTheServersWindow(dialog, address);  // unanswered: Cancel

    EngineOutputWindow* window = context.console->window();
    auto* view = window->findChild<QPlainTextEdit*>("outputView");
    auto* list = window->findChild<QTreeWidget*>("playersList");
    // The window must show the server's output alone, although a game is running and writing at
    // the same time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->toPlainText() == QString::fromStdString(serverOutput); }, 5000));
    // Typed into the window to find out which engine its console leads to: the server echoes its
    // commands, the game ignores them.
    QTest::keyClicks(window->findChild<QLineEdit*>("commandEdit"), "status");
    QTest::keyClick(window->findChild<QLineEdit*>("commandEdit"), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->toPlainText().contains("console: status"); }, 5000));
    shown = view->toPlainText();
    (void)QTest::qWaitFor([&] { return list->topLevelItemCount() == 3; }, 5000);
    players = list->topLevelItemCount();
    console = window->findChild<QWidget*>("commandEdit")->isVisible();
    serverFollowed = context.console->engine() == serverEngine && serverEngine->running();
    // Fetched before the stop, since afterwards the console may no longer have an engine beside it
    // to hand out.
    EngineProcess* game = context.console->besideEngine();
    EXPECT_TRUE(context.console->stopEngine());
    bothStopped = !serverEngine->running() && game && !game->running();
    click(dialog, "quitButton");
    return dialog.result();
  });
  CLauncherApp app(context);
  app.InitInstance();

  const QStringList beside{"&Show It", "S&top It and Start Anew", "Start &Beside It", "Cancel"};
  ASSERT_EQ(platform.choicesOffered.size(), 3u);
  EXPECT_EQ(platform.choicesOffered[0], beside);
  // The second question offers starting beside again because the first game had ended by then; the
  // third, asked while the second game runs, does not.
  EXPECT_EQ(platform.choicesOffered[1], beside) << "the failed game no longer runs beside it";
  EXPECT_EQ(platform.choicesOffered[2], (QStringList{"&Show It", "S&top It and Start Anew", "Cancel"}))
      << "one game beside the server writes client.log";
  // The starts are the server, the game that fails and the game that runs on. The third join was
  // cancelled and adds none, so index 1 below is the first game.
  ASSERT_EQ(platform.starts.size(), 3u);
  EXPECT_TRUE(QDir::fromNativeSeparators(platform.starts[1].logFile).endsWith("/yir/yirl/client.log"))
      << platform.starts[1].logFile.toStdString();
  std::vector<QString> told;
  for (const auto& message : platform.messages) told.push_back(message.text);
  // In order: the question before the first game, that game's early exit, the question before the
  // second game, and the question that was cancelled. The indexes below rely on this order.
  ASSERT_EQ(told.size(), 4u);
  EXPECT_NE(told[0].indexOf("Started beside it, the game writes its output into client.log"), -1)
      << told[0].toStdString();
  EXPECT_TRUE(told[1].startsWith("Quake II ended with exit code 1.")) << told[1].toStdString();
  EXPECT_NE(told[1].indexOf("Error: no pak"), -1) << told[1].toStdString();
  EXPECT_NE(told[1].indexOf(QString::fromStdString(dir.file(gameLog))), -1) << "names the game's own log";
  EXPECT_NE(told[3].indexOf("So is the game started beside it."), -1) << told[3].toStdString();
  EXPECT_TRUE(failedGame.starts_with("game ") && failedGame.ends_with("Error: no pak\n")) << failedGame;
  EXPECT_TRUE(runningGame.starts_with("game ")) << runningGame;
  EXPECT_EQ(std::count(runningGame.begin(), runningGame.end(), '\n'), 1) << runningGame;
  // The echoed command is the one addition to the server's log, so neither game wrote there.
  EXPECT_EQ(dir.read(serverLog), serverOutput + "console: status\n") << "engine.log is the server's alone";
  // The window holds one line more than the log: "] status" is the typed command as the window
  // shows it, and the engine never printed it.
  EXPECT_EQ(shown.toStdString(), serverOutput + "] status\nconsole: status\n") << "the window shows the server";
  EXPECT_EQ(players, 3);
  EXPECT_TRUE(console);
  EXPECT_TRUE(serverFollowed);
  EXPECT_TRUE(bothStopped);
}

// The output window opened from the menu before a game's launch is not run
// after it: with "keep open" off, YIRL ends once the game has started.
TEST_F(LaunchFollow, AGameLaunchedAfterTheOutputWasShownEndsYirl) {
  standIn({"--print", "game up"});
  // A single handler is queued because the main dialog is the only one expected to run. "Keep
  // open" is not stored here, so the launch click ends the dialog.
  platform.dialogs.push_back([&](QDialog& dialog) {
    if (EngineOutputWindow* window = showEngineOutputFromTheMenu(dialog)) click(*window, "closeButton");
    click(dialog, "launchButton");
    return dialog.result();
  });
  CLauncherApp(context).InitInstance();
  EXPECT_EQ(platform.dialogTitles.size(), 1u) << "only the main dialog ran";
  EXPECT_EQ(platform.starts.size(), 1u);
}
