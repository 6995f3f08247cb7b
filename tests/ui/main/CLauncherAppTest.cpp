/*
 * Drives the launcher from start to exit and checks what it leaves behind: the stored profile,
 * cmd.BAT in the Quake II folder, the messages shown and the game starts the test platform
 * recorded. A test prepares the profile and folders, queues a handler that plays the user in the
 * main dialog, and then runs InitInstance, which gives the dialog to that handler. Profile,
 * folders and platform live as long as the test, so starts and messages from several runs add up
 * unless the test clears them. Several expectations differ by system, because on Windows cmd.exe
 * runs cmd.BAT, while on Linux the engine itself is started.
 */
#include "ui/app/CLauncherApp.h"
#include "ui/main/CLauncherDlg.h"

#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHelpEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "files/FileIo.h"
#include "launch/CommandLine.h"
#include "launch/LaunchToolTip.h"
#include "support/BatchFileUnderCmd.h"
#include "support/StatusReplies.h"
#include "support/StatusResponder.h"
#include "support/WriteFaults.h"
#include "ui/browser/CServersDlg.h"
#include "ui/engine/EngineOutputWindow.h"
#include "ui/main/MainDialogFixture.h"

// Gives a test a finished setup, an engine that can be started and game settings whose command
// line is known. A test that needs other values overwrites them in the profile before it calls
// run().
class StartUp : public MainDialogFixture {
 protected:
  // The program a launch is expected to start, compared with what the platform recorded. It is set
  // once in SetUp and does not follow a test that later changes Q2PATH or Engine.
  std::string engine;

  void SetUp() override {
    storeFinishedSetup();
    engine = engineTheLaunchStarts(dir, profile);
    // The kind in parentheses stays out of the command line: "(CTF) Q2CTF1" ends up as "+map
    // Q2CTF1" in expectedLine.
    profile.WriteProfileString("Map", "Q2MAP", "(CTF) Q2CTF1");
    profile.WriteProfileInt("CUSTOMMAPS", "LASTUSEDINDEX", 8);
    profile.WriteProfileInt("Game Options", "DMFlags", 16);
    // These words are added at the end of the command line as they stand, after the dmflags.
    profile.WriteProfileString("Game Options", "ServerSets", "+set dedicated 1");
  }
  // Plays one whole start of the program. The handler is queued first, because InitInstance does
  // not return until the dialog is done with; that is also why handlers can capture a test's
  // locals by reference. A new CLauncherApp is made per call, so a second run reads the profile
  // again, as a second start would.
  int run(std::function<int(QDialog&)> mainDialog) {
    platform.dialogs.push_back(std::move(mainDialog));
    return CLauncherApp(context).InitInstance();
  }
  // Reads the file of the Quake2 folder whatever Q2PATH says, so tests that use another folder
  // read their own cmd.BAT through dir.
  std::string batchFile() { return dir.read("Quake2/yir/yirl/cmd.BAT"); }
  // A Quake II folder with the mod and no engine of its own.
  std::string makeFolderWithoutTheGame() {
    // The file's content does not matter; writing it brings the yir/yirl folders into being.
    dir.write("NoEngine/yir/yirl/readme.txt", "");
    return dir.file("NoEngine");
  }
  // Takes away the engine the launch would start: the Engine= set on
  // Linux, the folder's quake2.exe on Windows. What the message names.
  std::string removeTheEngine() {
#ifdef _WIN32
    std::remove(engine.c_str());
    // Only a part of the message, as the caller searches for it inside the whole text.
    return "could not find the Quake II engine quake2.exe in the Quake II folder (" + dir.file("Quake2") + ")";
#else
    profile.WriteProfileString("Setup", "Engine", dir.file("engines/none"));
    return "could not find the Quake II engine " + dir.file("engines/none");
#endif
  }
  // The command line that follows from the values in SetUp; change one there and this must change
  // too. The two blanks at the end count, because the batch file is compared as a whole, and no
  // line end follows them.
  const std::string expectedLine =
      "quake2.exe +set game yir +map Q2CTF1 +set run_loader 1 +set dmflags 16 +set dedicated 1  ";
};

TEST_F(StartUp, LaunchWritesTheBatchFileAndStartsTheEngineInTheGameFolder) {
  EXPECT_EQ(run(clicking("launchButton")), 0);
  EXPECT_EQ(batchFile(), "cd " + dir.file("Quake2") + "\r\n" + expectedLine);
  ASSERT_EQ(platform.starts.size(), 1u);
  const GameStart& start = platform.starts[0];
  EXPECT_EQ(platform.engines[0].program.toStdString(), engine);
  // The same command as in the batch file, already split into 14 words, so the blanks at its end
  // leave no empty argument. The map option is at index 3 and its value at 4, which is what mid(3,
  // 2) picks out in later tests.
  EXPECT_EQ(platform.engines[0].arguments, (QStringList{"+set", "game", "yir", "+map", "Q2CTF1", "+set", "run_loader",
                                                        "1", "+set", "dmflags", "16", "+set", "dedicated", "1"}));
  EXPECT_EQ(start.workingFolder.toStdString(), dir.file("Quake2"));
  EXPECT_EQ(start.logFile.toStdString(), dir.file("Quake2/yir/yirl/engine.log"));
  EXPECT_TRUE(platform.messages.empty());
}

// The first window is the main dialog alone: the server browser and the
// engine's output window are made when they are first opened (the
// browser's tests open it from the main dialog).
TEST_F(StartUp, TheOtherWindowsAreNotMadeBeforeTheyAreOpened) {
  // Starting at -1 makes the test fail if the handler never runs, since the checks below want 0.
  int browsers = -1, outputs = -1;
  run([&](QDialog& dialog) {
    browsers = outputs = 0;
    // allWidgets also lists hidden widgets, so a window that was made but not shown is counted as
    // well. Each comparison adds 0 or 1.
    for (QWidget* widget : QApplication::allWidgets()) {
      browsers += qobject_cast<CServersDlg*>(widget) != nullptr;
      outputs += qobject_cast<EngineOutputWindow*>(widget) != nullptr;
    }
    click(dialog, "quitButton");
    return dialog.result();
  });
  EXPECT_EQ(browsers, 0);
  EXPECT_EQ(outputs, 0);
}

TEST_F(StartUp, QuitStoresTheFieldsAndWritesTheBatchFileButStartsNothing) {
  const auto edited = [this](QDialog& dialog) {
    QLineEdit* name = child<QLineEdit>(dialog, "playerNameEdit");
    // Without the selection the typed letters would be inserted into the stored name instead of
    // replacing it. Typing sends real key events, which setText would not.
    name->selectAll();
    QTest::keyClicks(name, "Edited");
    choose(child<QComboBox>(dialog, "mapList"), 2);  // another kind: the bot options open and are cancelled
    click(dialog, "quitButton");
    return dialog.result();
  };
  EXPECT_EQ(run(edited), 0);
  EXPECT_EQ(stored("Setup", "ClientName"), "Edited");
  EXPECT_EQ(stored("Map", "Q2MAP"), "(D_M) Q2DM3");
  EXPECT_EQ(stored("Setup", "Q2PATH"), dir.file("Quake2"));
  EXPECT_EQ(batchFile(), "cd " + dir.file("Quake2") +
                             "\r\nquake2.exe +set game yir +map Q2DM3 +set run_loader 1 "
                             "+set dmflags 16 +set dedicated 1  ");
  EXPECT_TRUE(platform.starts.empty());
}

TEST_F(StartUp, ProfileThatCannotBeWrittenStillLaunchesWhatTheDialogShows) {
  profile.WriteProfileString("Padding", "Filler", std::string(4000, 'x'));  // larger than the limit below
  const auto choosingQ2DM3 = [](QDialog& dialog) {
    // Setting the index from code does not emit Qt's activated signal, which is kept for a choice
    // made by the user.
    child<QComboBox>(dialog, "mapList")->setCurrentIndex(2);
    click(dialog, "launchButton");
    return dialog.result();
  };
  {
    // The fault is confined to this block, so that it is over before the profile and the batch
    // file are read back. The padding of 4000 characters takes the profile past the limit of 2000,
    // while cmd.BAT stays far below it.
    const FullDiskOrHeldFile fault(profile.path(), 2000);
    run(choosingQ2DM3);
  }
  EXPECT_EQ(stored("Map", "Q2MAP"), "(CTF) Q2CTF1") << "the profile kept its old value";
  EXPECT_EQ(batchFile(), "cd " + dir.file("Quake2") +
                             "\r\nquake2.exe +set game yir +map Q2DM3 +set run_loader 1 +set dmflags 16 "
                             "+set dedicated 1  ");
  ASSERT_EQ(platform.starts.size(), 1u);
  // The map chosen in the dialog is launched, although the profile still names Q2CTF1: the command
  // line does not depend on the choice having been stored.
  EXPECT_EQ(platform.engines[0].arguments.mid(3, 2), (QStringList{"+map", "Q2DM3"}));
}

TEST_F(StartUp, UnwritableBatchFileIsReportedAndNothingStarts) {
  dir.write("NoGameHere/readme.txt", "");  // a folder, but without the mod's
  profile.WriteProfileString("Setup", "Q2PATH", dir.file("NoGameHere"));
  EXPECT_EQ(run(clicking("launchButton")), 0);
  EXPECT_TRUE(platform.starts.empty());
  ASSERT_EQ(platform.messages.size(), 2u) << "the launch and then the quit could not write it";
  // indexOf returns -1 for a text that is not there, so a check against -1 with NE means
  // "contains" and with EQ means "does not contain", here and in the tests below.
  EXPECT_NE(platform.messages[0].text.indexOf(QString::fromStdString(dir.file("NoGameHere/yir/yirl/cmd.BAT"))), -1)
      << platform.messages[0].text.toStdString();
  EXPECT_NE(platform.messages[0].text.indexOf("Quake II was not started."), -1);
  EXPECT_NE(platform.messages[0].text.indexOf("holds no yir folder"), -1) << "the cause, not the system's words";
  EXPECT_EQ(platform.messages[0].text.indexOf("No such file or directory"), -1);
  EXPECT_EQ(platform.messages[1].text.indexOf("Quake II was not started."), -1) << "quitting starts nothing";
}

// Each message's advice is to change a setting in YIRL, so YIRL stays open
// with every choice as it was, and the next press of the launch button
// tries again.
TEST_F(StartUp, FailedLaunchKeepsTheDialogOpenWithEveryChoiceAsItWas) {
  // The content starts with the two letters that open a Windows program file; the Linux case that
  // expects the message about wine sets this file as the engine.
  dir.write("engines/q2.exe", "MZ");
  const struct {
    const char* what;
    std::string engine;
    std::string folder;
    const char* told;
  } failures[] = {
#ifdef _WIN32
      // cmd.BAT starts the folder's quake2.exe, whatever engine is set.
      {"no quake2.exe", engine, makeFolderWithoutTheGame(), "could not find the Quake II engine quake2.exe"},
#else
      {"no engine", dir.file("engines/none"), dir.file("Quake2"), "could not find the Quake II engine"},
      {"wine missing", dir.file("engines/q2.exe"), dir.file("Quake2"), "through wine, which is not installed"},
#endif
      {"no such folder", engine, dir.file("NoGameHere"), "is missing"},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.what);
    // The platform's records outlast a round of the loop, and the checks at its end count exactly
    // one message and one start.
    platform.messages.clear();
    platform.starts.clear();
    // Both settings are written anew in each round, because the round before ended with the
    // working engine and folder stored.
    profile.WriteProfileString("Setup", "Engine", failure.engine);
    profile.WriteProfileString("Setup", "Q2PATH", failure.folder);
    const std::string mended = dir.file("Quake2");
    const int result = run([&](QDialog& dialog) {
      choose(child<QComboBox>(dialog, "mapList"), 2);  // another kind: the bot options open and are cancelled
      QLineEdit* name = child<QLineEdit>(dialog, "playerNameEdit");
      name->selectAll();
      QTest::keyClicks(name, "Edited");
      QTest::keyClick(&dialog, Qt::Key_Return);  // the launch button is the default one
      // Checks inside a handler have to be EXPECT_ ones: a failing ASSERT_ leaves with a plain
      // return, which does not compile in a lambda that returns an int.
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_EQ(child<QComboBox>(dialog, "mapList")->currentText(), "(D_M) Q2DM3");
      EXPECT_EQ(name->text(), "Edited");
      EXPECT_EQ(child<QLineEdit>(dialog, "folderEdit")->text().toStdString(), failure.folder);
      // The player follows the advice and launches again.
      profile.WriteProfileString("Setup", "Engine", engine);
      // The engine is put right in the profile and the folder in its edit, both while the dialog
      // is open, so the second press has to pick up either change without a new start of YIRL.
      child<QLineEdit>(dialog, "folderEdit")->setText(QString::fromStdString(mended));
      return clicking("launchButton")(dialog);
    });
    EXPECT_EQ(result, 0);
    // One message for two presses: the first was refused and the second went through without
    // complaint.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.indexOf(failure.told), -1) << platform.messages[0].text.toStdString();
    ASSERT_EQ(platform.starts.size(), 1u) << "the second press launched";
    EXPECT_EQ(platform.engines[0].arguments.mid(3, 2), (QStringList{"+map", "Q2DM3"}));
    EXPECT_EQ(stored("Setup", "ClientName"), "Edited");
  }
}

TEST_F(StartUp, KeepOpenAfterLaunchingIsOffByDefaultAndKeepsTheDialogOpenWhenChecked) {
  // Starts as true so that a handler that never ran cannot pass the first check for false.
  bool openAfterLaunch = true;
  run([&](QDialog& dialog) {
    EXPECT_FALSE(child<QCheckBox>(dialog, "keepOpenCheck")->isChecked());
    click(dialog, "launchButton");
    openAfterLaunch = dialog.isVisible();
    return dialog.result();
  });
  EXPECT_FALSE(openAfterLaunch) << "by default YIRL ends once the game has started";
  // What stored gives here for a key that is not in the profile: launching with the box left at
  // its default does not write the setting. Later in this test it is stored as "1" when checked
  // and as "0" when unchecked again.
  EXPECT_EQ(stored("Setup", "KeepOpenAfterLaunch"), "<missing>");

  run([&](QDialog& dialog) {
    dialog.activateWindow();
    // Qt handles a mnemonic only in the active window, so the key press has to wait for the
    // activation.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_K, Qt::AltModifier);  // the box's mnemonic toggles it, a moment later
    EXPECT_TRUE(QTest::qWaitFor([&] { return child<QCheckBox>(dialog, "keepOpenCheck")->isChecked(); }));
    click(dialog, "launchButton");
    openAfterLaunch = dialog.isVisible();
    // The stand-in ends at once, which under wine may take a moment: a
    // second game while it runs would be refused.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !context.console->engine()->running(); }, 10000));
    click(dialog, "launchButton");
    return clicking("quitButton")(dialog);
  });
  EXPECT_TRUE(openAfterLaunch);
  EXPECT_EQ(stored("Setup", "KeepOpenAfterLaunch"), "1");
  // One start from the first run and two from this one, as the platform's list was not cleared in
  // between.
  EXPECT_EQ(platform.starts.size(), 3u) << "each press started the game"
                                        << (platform.messages.empty() ? ""
                                                                      : platform.messages.back().text.toStdString());

  profile.WriteProfileString("Setup", "KeepOpenAfterLaunch", "2");  // hand-edited: any number but 0 is on
  bool shownChecked = false;
  run([&](QDialog& dialog) {
    shownChecked = child<QCheckBox>(dialog, "keepOpenCheck")->isChecked();
    QCheckBox* box = child<QCheckBox>(dialog, "keepOpenCheck");
    // Without a position the click would go to the middle of the widget, which can lie beside the
    // box and its text when the layout makes the widget wide.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));  // on its square
    return clicking("quitButton")(dialog);
  });
  EXPECT_TRUE(shownChecked) << "the next start shows the stored choice";
  EXPECT_EQ(stored("Setup", "KeepOpenAfterLaunch"), "0");
}

// Before the game settings were ever confirmed, the launch uses the rule
// flags they show (friendly fire off among them), not dmflags 0.
TEST_F(StartUp, FirstLaunchUsesTheRuleFlagsTheGameSettingsShow) {
  // A profile of its own, because SetUp has already stored DMFlags 16 in the shared one. The
  // platform is still the shared one, so starts are recorded in the same place, but run() cannot
  // be used, as it takes the fixture's context.
  yirl::Profile fresh(dir.file("fresh/yirl.ini"));
  fresh.WriteProfileString("Setup", "ClientName", "Ranger");
  fresh.WriteProfileString("Setup", "Q2PATH", dir.file("Quake2"));
  fresh.WriteProfileString("Setup", "Engine", engine);
  AppContext freshContext{fresh, platform, context.places};
  QString shownFlags;
  bool noFriendlyFireShown = false;
  platform.dialogs.push_back([&](QDialog& main) {
    // Queued from inside the main dialog's handler and before the click, because the click opens
    // the settings at once and they need a handler waiting for them.
    platform.dialogs.push_back([&](QDialog& settings) {
      shownFlags = child<QLineEdit>(settings, "flagsEdit")->text();
      noFriendlyFireShown = child<QCheckBox>(settings, "friendlyFireCheck")->isChecked();
      // Escape leaves the settings unconfirmed, so the launch has to arrive at the flags without a
      // stored value.
      QTest::keyClick(&settings, Qt::Key_Escape);
      return settings.result();
    });
    click(main, "gameOptionsButton");
    return clicking("launchButton")(main);
  });
  CLauncherApp(freshContext).InitInstance();
  EXPECT_TRUE(noFriendlyFireShown);
  EXPECT_EQ(shownFlags, "264");
  ASSERT_EQ(platform.starts.size(), 1u);
  const QStringList arguments = platform.engines[0].arguments;
  // Has to stop the test here: with -1 the next line would read index 0, "+set", and compare the
  // wrong word.
  ASSERT_NE(arguments.indexOf("dmflags"), -1);
  EXPECT_EQ(arguments[arguments.indexOf("dmflags") + 1], "264");
  // The blank after 264 keeps a longer number that begins with the same digits from matching.
  EXPECT_NE(dir.read("Quake2/yir/yirl/cmd.BAT").find("+set dmflags 264 "), std::string::npos);
}

// A fresh install of the mod has no read-me of YIRL's in its folder.
TEST_F(StartUp, YirlReadmeButtonShowsYirlsOwnReadmeWhenTheModHasNone) {
  profile.WriteProfileString("Setup", "Q2PATH", dir.file("Fresh"));
  // Makes the mod's yir folder but no yirl folder inside it, so there is no read-me to find.
  dir.write("Fresh/yir/bots.cfg", "");
  QString path, shown;
  bool readOnly = false;
  run([&](QDialog& main) {
    // Stands for the window that the read-me button opens, and is queued before the click for that
    // reason. It copies the texts out, since the window's widgets should not be used once it is
    // closed.
    platform.dialogs.push_back([&](QDialog& editor) {
      path = child<QLineEdit>(editor, "pathEdit")->text();
      shown = child<QPlainTextEdit>(editor, "textEdit")->toPlainText();
      readOnly = child<QPlainTextEdit>(editor, "textEdit")->isReadOnly();
      return QDialog::Rejected;
    });
    click(main, "launcherReadmeButton");
    return clicking("quitButton")(main);
  });
  EXPECT_EQ(path, "YIRL's own readme (the Quake II folder has none)");
  EXPECT_TRUE(shown.startsWith("# YIRL: the YIR Bot Launcher\n")) << shown.left(80).toStdString();
  EXPECT_TRUE(readOnly);
  // The streamed text is evaluated only when the check fails, that is when there is a message, so
  // messages[0] is not reached with an empty list.
  EXPECT_TRUE(platform.messages.empty()) << platform.messages[0].text.toStdString();
  EXPECT_FALSE(yirl::fileExists(dir.file("Fresh/yir/yirl/readme.txt"))) << "nothing is written into the mod";
}

TEST_F(StartUp, MissingYirlFolderInsideTheModIsMade) {
  profile.WriteProfileString("Setup", "Q2PATH", dir.file("Fresh"));
  dir.write("Fresh/yir/bots.cfg", "");
  // Called again after Q2PATH has changed, because on Windows the launch starts the quake2.exe of
  // the folder that is set, and SetUp prepared the other one.
  engineTheLaunchStarts(dir, profile);
  run(clicking("launchButton"));
  EXPECT_EQ(dir.read("Fresh/yir/yirl/cmd.BAT").substr(0, 3), "cd ");
  EXPECT_EQ(platform.starts.size(), 1u);
}

// The launch button with a folder that is gone names the folder, not the
// batch file it cannot write in it, and the dialog stays.
TEST_F(StartUp, MissingGameFolderIsReportedAsMissing) {
  profile.WriteProfileString("Setup", "Q2PATH", dir.file("gone"));
  // Rejected is 0, the same result the other tests compare with.
  EXPECT_EQ(run(clicking("launchButton")), QDialog::Rejected);
  EXPECT_TRUE(platform.starts.empty());
  // Closing the dialog afterwards adds no second message, unlike with a folder that exists but
  // holds no yir folder.
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text.toStdString(),
            "The Quake II folder " + dir.file("gone") +
                " is missing.\n\nChoose your Quake II folder with the \"...\" button in YIRL's main "
                "dialog.\n\nQuake II was not started.");
}

TEST_F(StartUp, MissingEngineIsReportedWithWhatWasLookedFor) {
  const std::string told = removeTheEngine();
  run(clicking("launchButton"));
  EXPECT_TRUE(platform.starts.empty());
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].text.indexOf(QString::fromStdString(told)), -1)
      << platform.messages[0].text.toStdString();
  EXPECT_EQ(batchFile(), "cd " + dir.file("Quake2") + "\r\n" + expectedLine) << "the batch file is still written";
}

// On Windows what is started is cmd.exe, which runs cmd.BAT.
TEST_F(StartUp, EngineThatFailsToStartIsReported) {
  // The engine file is in place here, so this is a start that fails, not an engine that is
  // missing. The system's own words are wanted in this message.
  platform.startSucceeds = false;
  run(clicking("launchButton"));
  ASSERT_EQ(platform.messages.size(), 1u);
#ifdef _WIN32
  EXPECT_TRUE(platform.messages[0].text.startsWith("YIRL could not start Quake II:\ncmd.exe\n"))
      << platform.messages[0].text.toStdString();
#else
  EXPECT_NE(platform.messages[0].text.indexOf(QString::fromStdString(engine)), -1);
#endif
  EXPECT_NE(platform.messages[0].text.indexOf("No such file or directory"), -1);
}

TEST_F(StartUp, LaunchingInTheConnectFormRemembersTheServerFirst) {
  // Declared as a local of the test so that it goes on answering for all the runs below; its port
  // goes into the profile and into the expected entry.
  const StatusResponder server(replies::kThreePlayers);  // a connect asks its server first
  profile.WriteProfileString("Recent Servers", "Server1", "10.0.0.9");
  // The same host as the one joined below but without a port, so it has to survive as an entry of
  // its own.
  profile.WriteProfileString("Recent Servers", "Server2", "127.0.0.1");
  profile.WriteProfileInt("Game Options", "IPConnect", 1);
  profile.WriteProfileString("Game Options", "IPConnect4", "127.0.0.1");
  profile.WriteProfileString("Game Options", "Port", std::to_string(server.port()));
  const std::string joined = "127.0.0.1:" + std::to_string(server.port());
  const auto recent = [this](const char* key) { return stored("Recent Servers", key); };

  run(clicking("quitButton"));
  EXPECT_EQ(recent("Server1"), "10.0.0.9") << "quitting connects nowhere";
  platform.startSucceeds = false;
  run(clicking("launchButton"));
  EXPECT_EQ(recent("Server1"), "10.0.0.9") << "a game that did not start connected nowhere";

  platform.startSucceeds = true;
  run(clicking("launchButton"));
  // The joined server goes to the front and the two stored ones move down a place, from 1 and 2 to
  // 2 and 3.
  EXPECT_EQ(recent("Server1"), joined);
  EXPECT_EQ(recent("Server2"), "10.0.0.9");
  EXPECT_EQ(recent("Server3"), "127.0.0.1") << "another port, another server";
  // Joining the same server again must not push the list down: a second entry for it would take
  // place 2.
  run(clicking("launchButton"));
  EXPECT_EQ(recent("Server2"), "10.0.0.9") << "each server once";
}

TEST_F(StartUp, OpensWithTheStoredSettingsFromTheirStartAndQuittingKeepsTheStoredMap) {
  profile.WriteProfileString("Map", "Q2MAP", "(D_M) Q2DM5");  // another entry than the one shown first
  QString name, folder;
  // A cursor position is never negative, so -1 shows up as a failure if the handler did not run.
  int nameCursor = -1, folderCursor = -1;
  run([&](QDialog& dialog) {
    name = child<QLineEdit>(dialog, "playerNameEdit")->text();
    folder = child<QLineEdit>(dialog, "folderEdit")->text();
    nameCursor = child<QLineEdit>(dialog, "playerNameEdit")->cursorPosition();
    folderCursor = child<QLineEdit>(dialog, "folderEdit")->cursorPosition();
    return clicking("quitButton")(dialog);
  });
  EXPECT_EQ(name, "Ranger");
  EXPECT_EQ(folder.toStdString(), dir.file("Quake2"));
  EXPECT_EQ(nameCursor, 0) << "the edits show the start of their text";
  EXPECT_EQ(folderCursor, 0);
  EXPECT_EQ(stored("Map", "Q2MAP"), "(D_M) Q2DM5");
  EXPECT_EQ(stored("Setup", "ClientName"), "Ranger");
  // Leaves out the cd line and compares from the map to the end of the file. If "+map" were
  // missing, substr would throw and the test would fail.
  EXPECT_EQ(batchFile().substr(batchFile().find("+map")),
            "+map Q2DM5 +set run_loader 1 +set dmflags 16 +set dedicated 1  ");
}

TEST_F(StartUp, StoredFoldersOfAnyLengthAreShownWhole) {
  // The folder's own path padded to a length: `length` characters in all.
  const auto folderOf = [this](int length) {
    const std::string base = dir.file("Q");
    // The folder's path must not be longer than the length asked for. With a base of 40 characters
    // and a length of 100, 60 letters are added.
    std::string folder = base + std::string(length - base.size(), 'q');
    // dir.write takes a path relative to dir, so dir's own path and the separator after it are cut
    // off: with "/tmp/a", 6 characters long, the name starts at index 7.
    dir.write(folder.substr(dir.path().size() + 1) + "/yir/yirl/readme.txt", "");
#ifdef _WIN32
    windowsGameIn(folder);
#endif
    return folder;
  };
  // 100 is the longest folder a launch accepts; the 130 used further down is over the limit.
  const std::string exactly100 = folderOf(100);
  profile.WriteProfileString("Setup", "Q2PATH", exactly100);
  run(clicking("launchButton"));
  ASSERT_EQ(platform.starts.size(), 1u) << "a folder of 100 characters is taken";
  EXPECT_EQ(platform.starts[0].workingFolder.toStdString(), exactly100);

  const std::string longer = folderOf(130);
  profile.WriteProfileString("Setup", "Q2PATH", longer);
  QString shown;
  run([&](QDialog& dialog) {
    shown = child<QLineEdit>(dialog, "folderEdit")->text();
    click(dialog, "launchButton");  // refused, never launched cut
    EXPECT_TRUE(dialog.isVisible());
    return clicking("quitButton")(dialog);
  });
  EXPECT_EQ(shown.toStdString(), longer);
  // Still the one start of the first run, so the press with the long folder started nothing.
  EXPECT_EQ(platform.starts.size(), 1u);
  EXPECT_EQ(platform.messages.back().text, "Please enter no more than 100 characters.");
  EXPECT_EQ(stored("Setup", "Q2PATH"), longer);
  // Quitting writes the batch file even for a folder too long to launch. The part compared is the
  // folder's length plus the 3 characters of "cd ".
  EXPECT_EQ(dir.read(longer.substr(dir.path().size() + 1) + "/yir/yirl/cmd.BAT").substr(0, longer.size() + 3),
            "cd " + longer);
}

TEST_F(StartUp, ChoosingTheFolderAlreadyShownStoresItAgain) {
  const std::string shown = dir.file("Quake2");
  // The answer the platform gives when the browse button asks for a folder.
  platform.folders.push_back(QString::fromStdString(shown));
  run([&](QDialog& dialog) {
    // Changes the profile behind the open dialog. The edit still shows the old folder, so choosing
    // that folder changes no text, and it must be stored all the same.
    profile.WriteProfileString("Setup", "Q2PATH", "/changed/by/another/YIRL");
    click(dialog, "browseFolderButton");
    // Checked before the launch, so that the choice itself is shown to have stored the folder and
    // not the steps that follow.
    EXPECT_EQ(stored("Setup", "Q2PATH"), shown);
    return clicking("launchButton")(dialog);
  });
  EXPECT_EQ(stored("Setup", "Q2PATH"), shown);
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_EQ(platform.starts[0].workingFolder.toStdString(), shown);
}

TEST_F(StartUp, WithoutAFolderQuittingWritesNothingAndSaysNothing) {
  run([](QDialog& dialog) {
    child<QLineEdit>(dialog, "folderEdit")->clear();
    return clicking("quitButton")(dialog);
  });
  EXPECT_EQ(stored("Setup", "Q2PATH"), "");
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_FALSE(yirl::fileExists(yirl::batchFilePath("")));
  EXPECT_TRUE(platform.starts.empty());

  // Launching asks for a folder first; once chosen, the game starts there.
  storeFinishedSetup();
  platform.folders.push_back(QString::fromStdString(dir.file("Quake2")));
  run([](QDialog& dialog) {
    child<QLineEdit>(dialog, "folderEdit")->clear();
    click(dialog, "launchButton");
    EXPECT_TRUE(dialog.isVisible());
    click(dialog, "browseFolderButton");
    return clicking("launchButton")(dialog);
  });
  // Counts both runs: quitting without a folder said nothing, the first press of the launch button
  // asked for one, and the second press succeeded.
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].text.indexOf("No Quake II folder is set"), -1);
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_EQ(platform.starts[0].workingFolder.toStdString(), dir.file("Quake2"));
}

namespace {

// A tooltip as the user reads it: Qt shows a text that looks like markup as
// rich text, any other as it is.
QString shownToolTip(const QWidget& widget) {
  const QString tip = widget.toolTip();
  // Where Qt would take the text for markup, the tags are dropped here as they would be on the
  // screen, so a command shown with parts missing does not compare equal.
  return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
}

// The launch button's tooltip as the user reads it, after hovering.
QString hoverPreview(QDialog& dialog) {
  auto* button = dialog.findChild<QPushButton*>("launchButton");
  // The event is sent directly, without moving the pointer and waiting for Qt's delay. sendEvent
  // returns when the button has handled it, so a tooltip renewed in answer to it is the one read
  // below.
  QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(button, &hover);
  return shownToolTip(*button);
}

// The tooltip's command on one line again, as a shell reads it.
QString onOneLine(QString preview) { return preview.replace(QString::fromUtf8(yirl::kToolTipLineBreak), " "); }

// Picks "Copy command line" in the dialog's context menu.
void copyCommandLine(QDialog& dialog) {
  // Set up before the event is sent, because an open menu can hold up sendEvent until it is
  // closed; the timer then fires in the menu's own event loop and picks the entry from there.
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // With no menu open nothing is copied, and the caller notices because the clipboard or the
    // message it expects is missing.
    if (!menu) return;
    for (QAction* action : menu->actions())
      if (action->text() == "Copy command line") menu->setActiveAction(action);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), dialog.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&dialog, &event);
}

}  // namespace

TEST_F(StartUp, PreviewAndCopiedCommandLineAreWhatTheLaunchStarts) {
  // A name with a blank, an apostrophe and tags tries the shell quoting and the tooltip's display
  // at the same time.
  profile.WriteProfileString("Game Options", "Host", "<b>Bob's</b> den");
  QString preview, copied;
  run([&](QDialog& dialog) {
    child<QComboBox>(dialog, "mapList")->setCurrentIndex(2);  // shown, not yet stored
    preview = hoverPreview(dialog);
    // Text left from before must not be able to pass for the copied command.
    QApplication::clipboard()->clear();
    copyCommandLine(dialog);
    copied = QApplication::clipboard()->text();
    click(dialog, "launchButton");
    return dialog.result();
  });
  // Quoted only where the shell needs it; the tooltip breaks between words.
  // On Windows it is what cmd.BAT runs, as typed at a command prompt.
#ifdef _WIN32
  const QString expected = QString::fromStdString("cd /d " + dir.file("Quake2") +
                                                  " && quake2.exe +set game yir +map Q2DM3 +set run_loader 1 +set "
                                                  "hostname \"<b>Bob's</b> den\" +set dmflags 16 +set dedicated 1");
#else
  // The double quotes belong to the host argument, so the shell text wraps the whole in single
  // quotes. The apostrophe inside closes them, adds an escaped one and opens them again: Bob's
  // becomes Bob'\''s.
  const QString expected = QString::fromStdString("cd " + dir.file("Quake2") + " && " + engine +
                                                  " +set game yir +map Q2DM3 +set run_loader 1 +set hostname "
                                                  "'\"<b>Bob'\\''s</b> den\"' +set dmflags 16 +set dedicated 1");
#endif
  EXPECT_EQ(onOneLine(preview), expected);
  EXPECT_EQ(copied, expected);
  ASSERT_EQ(platform.starts.size(), 1u);
  const GameStart& start = platform.starts[0];
  EXPECT_EQ(platform.engines[0].program.toStdString(), engine);
  EXPECT_EQ(start.workingFolder.toStdString(), dir.file("Quake2"));
  // The host name is one argument although it holds a blank, and it keeps its double quotes. None
  // of the shell's single quotes or backslashes get into it.
  EXPECT_EQ(platform.engines[0].arguments,
            (QStringList{"+set", "game", "yir", "+map", "Q2DM3", "+set", "run_loader", "1", "+set", "hostname",
                         "\"<b>Bob's</b> den\"", "+set", "dmflags", "16", "+set", "dedicated", "1"}));
}

// A screen reader hears what a launch runs as soon as the window opens, and
// both it and the pointer get plain text with every folder whole on a line.
TEST_F(StartUp, TheLaunchCommandIsTheButtonsDescriptionFromTheStartAndItsPlainTooltip) {
  // The blanks in the folder's name force the command to quote it.
  dir.write("Quake II Enhanced/yir/yirl/readme.txt", "");
  profile.WriteProfileString("Setup", "Q2PATH", dir.file("Quake II Enhanced"));
  engineTheLaunchStarts(dir, profile);  // the folder's own on Windows
  QString description, tip;
  run([&](QDialog& dialog) {
    const QPushButton* launch = child<QPushButton>(dialog, "launchButton");
    // Read before any hover, so the text has to be there from the time the dialog opens.
    description = launch->accessibleDescription();
    tip = launch->toolTip();
    return clicking("quitButton")(dialog);
  });
  const QString folder = QString::fromStdString(dir.file("Quake II Enhanced"));
#ifdef _WIN32
  // With /d, cd changes the drive as well, which a command typed on another drive needs.
  const QString command = "cd /d \"" + folder + "\" ";
  const QString game = "quake2.exe";  // as cmd.BAT starts it
#else
  const QString command = "cd '" + folder + "' ";
  const QString game = QString::fromStdString(engine);
#endif
  EXPECT_TRUE(description.startsWith(command)) << description.toStdString();
  EXPECT_EQ(tip, description) << "plain text, no markup";
  EXPECT_FALSE(Qt::mightBeRichText(tip));
  EXPECT_TRUE(onOneLine(tip).contains(" && " + game + " +set game yir +map Q2CTF1 ")) << tip.toStdString();
  // A line may have up to 90 characters. A longer one passes only as a single word, such as a long
  // path, because it offers no blank to break at.
  for (const QString& line : tip.split('\n'))
    EXPECT_TRUE(line.size() <= 90 || !line.trimmed().contains(' '))
        << "broken only between words: " << line.toStdString();
}

TEST_F(StartUp, WithoutAnEngineThePreviewAndTheCopySayWhy) {
  removeTheEngine();
  QString preview;
  run([&](QDialog& dialog) {
    preview = hoverPreview(dialog);
    copyCommandLine(dialog);
    click(dialog, "quitButton");
    return dialog.result();
  });
  EXPECT_TRUE(preview.startsWith("YIRL could not find the Quake II engine")) << preview.toStdString();
  // The one message comes from the copy; neither hovering nor quitting shows any.
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, preview);
}

// On Windows no cmd.sh is written: cmd.BAT itself, run by cmd.exe from
// elsewhere, starts the folder's quake2.exe there with the same arguments.
TEST_F(StartUp, LaunchScriptStartsTheSameEngineWithTheSameArgumentsFromTheGameFolder) {
  dir.write("Quake 2/yir/yirl/readme.txt", "");
  profile.WriteProfileString("Setup", "Q2PATH", dir.file("Quake 2"));
  // In a shell, an unquoted $HOME would be replaced and the apostrophe would open a quotation, so
  // the host arrives unchanged only if the script quotes it properly.
  profile.WriteProfileString("Game Options", "Host", "Bob's $HOME");
#ifdef _WIN32
  QFile::copy(YIRL_STAND_IN_ENGINE, QString::fromStdString(dir.file("Quake 2/quake2.exe")));
  // Quitting writes the batch file without starting the game, so the run that follows is the
  // script's own work.
  run(clicking("quitButton"));
  ASSERT_TRUE(platform.starts.empty());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("Quake 2/yir/yirl/cmd.sh"))));
  ASSERT_EQ(runWithCmd(dir.file("Quake 2/yir/yirl/cmd.BAT"), dir.path()), 0);
  // The stand-in notes its command line in the folder it runs in.
  const std::string ran = dir.read("Quake 2/engine-ran.txt");
  EXPECT_NE(ran.find("+set game yir +map Q2CTF1 +set run_loader 1 +set hostname \"Bob's $HOME\" +set dmflags 16 "
                     "+set dedicated 1"),
            std::string::npos)
      << ran;
#else
  // A stand-in engine that writes down where it runs and what it was given.
  const std::string record = dir.file("engine-saw.txt");
  // Writes its current folder on the first line and then one argument to a line in brackets, so an
  // argument that was split at a blank or left empty would be seen.
  const std::string recorder =
      dir.write("engines/recorder",
                "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" + record + "'\n");
  // The script can only start the recorder if it is marked as executable.
  chmod(recorder.c_str(), 0755);
  profile.WriteProfileString("Setup", "Engine", recorder);
  run(clicking("quitButton"));
  ASSERT_TRUE(platform.starts.empty());

  const std::string script = dir.file("Quake 2/yir/yirl/cmd.sh");
  // Started from / so that the folder in the record proves that the script changes to it by
  // itself. The quotes are needed for the blank in "Quake 2".
  ASSERT_EQ(std::system(("cd / && '" + script + "'").c_str()), 0);
  EXPECT_EQ(dir.read("engine-saw.txt"), dir.file("Quake 2") +
                                            "\n[+set]\n[game]\n[yir]\n[+map]\n[Q2CTF1]\n[+set]\n[run_loader]\n[1]\n"
                                            "[+set]\n[hostname]\n[\"Bob's $HOME\"]\n[+set]\n[dmflags]\n[16]\n[+set]\n"
                                            "[dedicated]\n[1]\n");
#endif
}
