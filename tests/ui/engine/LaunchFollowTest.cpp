// What start-up does after the engine started: the output window for a
// dedicated server, the message for an engine that fails at once, and
// nothing to wait for otherwise.
#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include "launch/AfterLaunch.h"
#include "support/StatusReplies.h"
#include "support/StatusResponder.h"
#include "ui/app/CLauncherApp.h"
#include "ui/engine/EngineOutputWindow.h"
#include "ui/main/MainDialogFixture.h"

namespace {

// Picks "Show Engine Output" in the main dialog's context menu, opened from
// the keyboard (the menu key), and returns the output window it shows.
EngineOutputWindow* showEngineOutputFromTheMenu(QDialog& dialog) {
  bool offered = false;
  QTimer::singleShot(0, [&offered] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions())
      if (action->text() == "Show Engine Output" && action->isEnabled()) {
        offered = true;
        menu->setActiveAction(action);
      }
    QTest::keyClick(menu, offered ? Qt::Key_Return : Qt::Key_Escape);
  });
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), dialog.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&dialog, &event);
  EXPECT_TRUE(offered) << "the menu offers the output";
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<EngineOutputWindow*>(widget); window && window->isVisible()) return window;
  return nullptr;
}

class LaunchFollow : public MainDialogFixture {
 protected:
  void SetUp() override {
    storeFinishedSetup();
    const std::string engine = dir.write("engines/quake2", "#!/bin/sh\n");
    chmod(engine.c_str(), 0755);
    profile.WriteProfileString("Setup", "Engine", engine);
  }
  // The stand-in engine's steps; one that waits for console commands is
  // ended by its test, and at the latest by itself after 30 s without one.
  void standIn(QStringList steps) { platform.standInSteps = std::move(steps); }
  int launch() {
    platform.dialogs.push_back(clicking("launchButton"));
    return CLauncherApp(context).InitInstance();
  }
};

}  // namespace

TEST_F(LaunchFollow, AnEngineThatFailsAtOnceShowsItsLastLines) {
  QStringList steps;
  for (int i = 1; i <= 30; ++i) steps << "--print" << QStringLiteral("line %1").arg(i);
  standIn(steps << "--print-error" << "Error: pak0.pak not found" << "--exit" << "1");
  launch();
  ASSERT_EQ(platform.messages.size(), 1u);
  const QString text = platform.messages[0].text;
  EXPECT_TRUE(text.startsWith("Quake II ended with exit code 1.")) << text.toStdString();
  EXPECT_NE(text.indexOf("line 30\nError: pak0.pak not found"), -1) << text.toStdString();
  EXPECT_EQ(text.indexOf("line 19\n"), -1) << "only the last lines";
  EXPECT_NE(text.indexOf(QString::fromStdString(dir.file("Quake2/yir/yirl/engine.log"))), -1);
  EXPECT_TRUE(platform.dialogs.empty()) << "the main dialog ran";
  EXPECT_EQ(platform.dialogTitles.size(), 1u) << "a game with the option off opens no window";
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
  int windows = 0;
  platform.dialogs.push_back(clicking("launchButton"));
  platform.dialogs.push_back([&](QDialog& window) {
    ++windows;
    EXPECT_EQ(window.windowTitle(), "YIRL Engine Output");
    auto* view = window.findChild<QPlainTextEdit*>("outputView");
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->toPlainText().contains("server up"); }, 5000));
    shown = view->toPlainText();
    console = window.findChild<QWidget*>("commandEdit")->isVisible();
    click(window, "stopButton");
    click(window, "closeButton");
    return window.result();
  });
  CLauncherApp(context).InitInstance();
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(shown, "server up\n");
  EXPECT_TRUE(console);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(LaunchFollow, KeptOpenTheWindowShowsBesideTheMainDialogAndQuittingLeavesTheEngineRunning) {
  yirl::storeKeepOpenAfterLaunch(profile, true);
  const std::string marker = dir.file("still-running");
  standIn({"--print", "game up", "--sleep", "1000", "--touch", QString::fromStdString(marker)});
  bool windowBeside = false;
  platform.dialogs.push_back([&](QDialog& dialog) {
    click(dialog, "launchButton");
    EXPECT_TRUE(dialog.isVisible()) << "kept open";
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (qobject_cast<EngineOutputWindow*>(widget) && widget->isVisible()) windowBeside = true;
    click(dialog, "quitButton");
    return dialog.result();
  });
  CLauncherApp(context).InitInstance();
  EXPECT_TRUE(windowBeside);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(QString::fromStdString(marker)); }, 5000))
      << "the game goes on after YIRL's window and console are gone";
}

TEST_F(LaunchFollow, APublicServerIsAnnouncedOnceItAnswersAndItsPlayersAreShown) {
  StatusResponder server(replies::kThreePlayers);
  profile.WriteProfileInt("Game Options", "Dedicated", 1);
  profile.WriteProfileInt("Game Options", "Public", 1);
  profile.WriteProfileString("Game Options", "Port", std::to_string(server.port()));
  profile.WriteProfileString("Server Browser", "Masters", "127.0.0.1:27900,http://lists.example/?raw=2");
  standIn({"--echo-console", "30000"});
  QString output;
  int players = 0;
  platform.dialogs.push_back(clicking("launchButton"));
  platform.dialogs.push_back([&](QDialog& window) {
    auto* view = window.findChild<QPlainTextEdit*>("outputView");
    auto* list = window.findChild<QTreeWidget*>("playersList");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return view->toPlainText().contains("heartbeat") && list->topLevelItemCount(); }, 5000));
    output = view->toPlainText();
    players = list->topLevelItemCount();
    click(window, "stopButton");
    click(window, "closeButton");
    return window.result();
  });
  CLauncherApp(context).InitInstance();
  EXPECT_EQ(output, "console: setmaster 127.0.0.1:27900\nconsole: heartbeat\n")
      << "the masters first, then at once the heartbeat, and only once";
  EXPECT_EQ(players, 3);
}

TEST_F(LaunchFollow, TheContextMenuShowsTheEngineOutputBeforeAndAfterALaunch) {
  yirl::storeKeepOpenAfterLaunch(profile, true);
  standIn({"--print", "game up", "--sleep", "3000"});
  QString before, after, status;
  platform.dialogs.push_back([&](QDialog& dialog) {
    if (EngineOutputWindow* window = showEngineOutputFromTheMenu(dialog)) {
      before = child<QLabel>(*window, "statusLabel")->text();
      click(*window, "closeButton");
      EXPECT_FALSE(window->isVisible());
    }
    click(dialog, "launchButton");
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<EngineOutputWindow*>(widget); window && window->isVisible())
        click(*window, "closeButton");  // the player closes it; the game goes on
    if (EngineOutputWindow* window = showEngineOutputFromTheMenu(dialog)) {
      auto* view = child<QPlainTextEdit>(*window, "outputView");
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
  profile.WriteProfileInt("Game Options", "Dedicated", 1);
  profile.WriteProfileString("Game Options", "Port", std::to_string(server.port()));
  standIn({"--echo-console", "30000"});
  int before = -1, after = -1, asked = -1;
  qint64 changedAfterMs = -1;
  QString output;
  platform.dialogs.push_back(clicking("launchButton"));
  platform.dialogs.push_back([&](QDialog& window) {
    auto* list = window.findChild<QTreeWidget*>("playersList");
    EXPECT_TRUE(QTest::qWaitFor([&] { return list->topLevelItemCount() == 3; }, 5000));
    QElapsedTimer clock;
    clock.start();
    server.setReply(replies::kNoPlayers);  // the three players leave
    QTest::qWait(8000);
    before = list->topLevelItemCount();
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
    CLauncherApp app(context);
    app.InitInstance();
  }
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(marker))) << "still reading when YIRL is gone";
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(QString::fromStdString(marker)); }, 5000));
  QTest::qWait(100);
  EXPECT_EQ(dir.read("console-read"), "read none\n") << "its console stayed open: no end of input";
}
