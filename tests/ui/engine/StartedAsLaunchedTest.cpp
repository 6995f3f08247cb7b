// The engine started as the launch starts it, nothing in its place: on
// Windows cmd.exe runs cmd.BAT, which starts the game folder's quake2.exe
// (the stand-in engine, doing the steps beside it); elsewhere the engine
// the profile names. The output window sees the engine's own output, exit
// code and console, not cmd.exe's.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "support/StandInGame.h"
#include "ui/app/CLauncherApp.h"
#include "ui/main/MainDialogFixture.h"

namespace {

// Fixture for runs of the whole launcher with a dedicated game stored beforehand. Each test queues
// its answers to the dialogs, and InitInstance then works through them.
class StartedAsLaunched : public MainDialogFixture {
 protected:
  void SetUp() override {
    storeFinishedSetup();
    profile.WriteProfileInt("Game Options", "Dedicated", 1);  // the output window opens
    platform.startsAsLaunched = true;
  }
  // The window's status once the engine has ended.
  QString endOf(QDialog& window) {
    auto* status = child<QLabel>(window, "statusLabel");
    // Polls while the event loop runs, for at most 10 seconds. EXPECT is used because ASSERT
    // cannot leave a function that returns a value; after a timeout the unfinished status is still
    // returned, so the caller's comparison fails too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->text().startsWith("Quake II ended"); }, 10000))
        << status->text().toStdString();
    return status->text();
  }
  void type(QDialog& window, const QString& command) {
    auto* edit = child<QLineEdit>(window, "commandEdit");
    QTest::keyClicks(edit, command);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // What useStandInGame returned, to compare with the program started where no cmd.exe stands in
  // between.
  std::string engine;
};

}  // namespace

TEST_F(StartedAsLaunched, AnEngineThatPrintsAndEndsIsSeenWithItsOwnOutputAndExitCode) {
  engine = useStandInGame(dir, profile,
                          {"--print", "Quake 2 3.24 stand-in", "--print-error", "couldn't load pics", "--exit", "3"});
  QString shown, status;
  // The queue is answered in order: the main dialog launches, the output window is watched and
  // closed, the main dialog quits. It has to be filled before InitInstance, which runs the
  // dialogs.
  platform.dialogs.push_back(clicking("launchButton"));
  platform.dialogs.push_back([&](QDialog& window) {
    status = endOf(window);
    shown = child<QPlainTextEdit>(window, "outputView")->toPlainText();
    click(window, "closeButton");
    return window.result();
  });
  platform.dialogs.push_back(clicking("quitButton"));
  CLauncherApp(context).InitInstance();

  ASSERT_EQ(platform.starts.size(), 1u);
#ifdef _WIN32
  EXPECT_EQ(platform.starts[0].program, "cmd.exe");
#else
  EXPECT_EQ(platform.starts[0].program.toStdString(), engine);
#endif
  // The view is compared whole, so a prompt or an echoed batch line from cmd.exe would fail here.
  EXPECT_EQ(shown, "Quake 2 3.24 stand-in\ncouldn't load pics\n") << "the engine's lines, and nothing of cmd.exe's";
  EXPECT_EQ(status, "Quake II ended with exit code 3.") << "the engine's exit code";
  ASSERT_EQ(platform.messages.size(), 1u) << "it ended right after it was started";
  EXPECT_NE(platform.messages[0].text.indexOf("Quake 2 3.24 stand-in\ncouldn't load pics"), -1)
      << platform.messages[0].text.toStdString();
}

TEST_F(StartedAsLaunched, ADedicatedServerReadsWhatIsTypedInTheOutputWindow) {
  useStandInGame(dir, profile, {"--print", "server up", "--echo-console", "30000"});
  QString shown, status;
  platform.dialogs.push_back(clicking("launchButton"));
  platform.dialogs.push_back([&](QDialog& window) {
    auto* view = child<QPlainTextEdit>(window, "outputView");
    // The printed line shows that the engine is up before a command is typed at it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->toPlainText().contains("server up"); }, 10000));
    type(window, "status");
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->toPlainText().contains("console: status"); }, 5000));
    // Spaces, quotes and a percent sign are what a shell or a format string would alter on the
    // way.
    type(window, "say \"all of it\" 100%");
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->toPlainText().contains("console: say"); }, 5000));
    type(window, "quit 4");
    status = endOf(window);
    // Read after the engine has ended, so that its last line, "quitting", is in the text.
    shown = view->toPlainText();
    click(window, "closeButton");
    return window.result();
  });
  platform.dialogs.push_back(clicking("quitButton"));
  CLauncherApp(context).InitInstance();

  // Lines with "] " are the window's echo of the typed command, and those with "console: " are the
  // engine's answer. The quit line is answered by "quitting" instead.
  EXPECT_EQ(shown,
            "server up\n] status\nconsole: status\n] say \"all of it\" 100%\nconsole: say \"all of it\" 100%\n"
            "] quit 4\nquitting\n")
      << "each command reaches the engine whole, as typed";
  EXPECT_EQ(status, "Quake II ended with exit code 4.");
}
