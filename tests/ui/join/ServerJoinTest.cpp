// Joining a chosen server: asked again first, a password in a masked edit,
// the wait for a free slot and its Cancel, the warning about a missing map.
#include "ui/join/ServerJoin.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "core/maps/MapFixtures.h"
#include "files/FileIo.h"
#include "launch/AfterLaunch.h"
#include "net/BrowserSettings.h"
#include "net/JoinChecks.h"
#include "net/ServerProfile.h"
#include "support/PrivateAccess.h"
#include "support/SlowDisk.h"
#include "support/StartedEngine.h"
#include "support/StatusResponder.h"
#include "ui/app/CLauncherApp.h"
#include "ui/browser/JoinThroughTheWindow.h"
#include "ui/engine/EngineConsole.h"
#include "ui/join/JoinDialogs.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/main/MainDialogFixture.h"

namespace {

std::string statusReply(const std::string& map, int maxClients, int players, int needPass) {
  std::string reply = "\xFF\xFF\xFF\xFFprint\n\\hostname\\Arena\\mapname\\" + map + "\\maxclients\\" +
                      std::to_string(maxClients) + "\\needpass\\" + std::to_string(needPass) + "\\game\\yir\n";
  for (int i = 0; i < players; ++i) reply += "0 50 \"Player" + std::to_string(i) + "\"\n";
  return reply;
}

class Join : public MainDialogFixture {
 protected:
  std::unique_ptr<StatusResponder> server;
  std::vector<std::optional<std::string>> launches;

  yirl::ServerAddress serve(const std::string& reply, quint16 port = 0) {
    server = std::make_unique<StatusResponder>(reply, port);
    return *yirl::parseServerAddress("127.0.0.1:" + std::to_string(server->port()));
  }
  ServerJoin::Outcome join(const yirl::ServerAddress& address) {
    return ServerJoin(context, nullptr, dir.file("Quake2"))
        .join(address, [this](const std::optional<std::string>& password) { launches.push_back(password); });
  }

  // A finished setup whose engine is found, so a launch gets as far as the start.
  void storeSetupWithAnEngine() {
    storeFinishedSetup();
    engineTheLaunchStarts(dir, profile);
  }
  // The server window lists this server, and no other.
  void listOnlyAsAFavourite(const yirl::ServerAddress& address) {
    profile.WriteProfileString("Server Browser", "Masters", "");
    profile.WriteProfileString("Server Browser", "LanAddresses", "");
    ASSERT_TRUE(yirl::addFavouriteServer(profile, address));
  }
  // "Connect to:" chosen in the game settings, with the server's address and port.
  void chooseTheConnectForm(const yirl::ServerAddress& address) {
    profile.WriteProfileInt("Game Options", "IPConnect", 1);
    profile.WriteProfileString("Game Options", "IPConnect4", address.host());
    profile.WriteProfileString("Game Options", "Port", std::to_string(address.port));
  }

  // The password dialog as the player answers it: "s3cret", then Enter.
  static int typingThePassword(QDialog& password) {
    QTest::keyClicks(child<QLineEdit>(password, "passwordEdit"), "s3cret");
    QTest::keyClick(child<QLineEdit>(password, "passwordEdit"), Qt::Key_Return);
    return password.result();
  }
};

}  // namespace

TEST_F(Join, AFreeServerWithAKnownMapIsJoinedAtOnce) {
  EXPECT_EQ(join(serve(statusReply("q2dm1", 8, 3, 0))), ServerJoin::Outcome::Joined);
  EXPECT_EQ(server->queries(), 1) << "asked again first";
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_FALSE(launches[0].has_value());
  EXPECT_TRUE(platform.messages.empty());
}

// Typed or pasted, a password the game could not send as it stands is
// refused when confirmed, saying why, and the player may type it again.
TEST_F(Join, APasswordIsAskedInAMaskedEditAndOneTheGameCannotSendIsRefusedWithItsReason) {
  platform.dialogs.push_back([this](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Server Password");
    QLineEdit* edit = child<QLineEdit>(dialog, "passwordEdit");
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    const struct {
      QString text;
      bool pasted;
      const char* reason;
    } refused[] = {{"bad\"one", false, "double quote"},
                   {"back\\slash", false, "backslash"},
                   {QStringLiteral(u"p\u00E4ssword"), false, "letters without accents"},
                   {"s3cret\n", true, "line break"}};  // as a copied line brings it along
    for (const auto& c : refused) {
      edit->clear();
      if (c.pasted) {
        QGuiApplication::clipboard()->setText(c.text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      } else {
        for (const QChar typed : c.text)  // as a keyboard types it, also beyond ASCII
          QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(typed), Qt::NoModifier);
      }
      const std::size_t told = platform.messages.size();
      QTest::keyClick(edit, Qt::Key_Return);
      EXPECT_TRUE(dialog.isVisible()) << c.reason;
      EXPECT_EQ(platform.messages.size(), told + 1) << c.reason;
      if (platform.messages.size() > told) {
        EXPECT_TRUE(platform.messages.back().text.contains(c.reason)) << platform.messages.back().text.toStdString();
      }
      EXPECT_EQ(dialog.focusWidget(), edit);
    }
    edit->clear();
    QTest::keyClicks(edit, "s3cret");
    QTest::keyClick(edit, Qt::Key_Return);
    return dialog.result();
  });
  EXPECT_EQ(join(serve(statusReply("q2dm1", 8, 1, 1))), ServerJoin::Outcome::Joined);
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0], "s3cret");
}

TEST_F(Join, CancelledPasswordJoinsNothing) {
  platform.dialogs.push_back([](QDialog& dialog) {
    QTest::keyClick(&dialog, Qt::Key_Escape);
    return dialog.result();
  });
  EXPECT_EQ(join(serve(statusReply("q2dm1", 8, 1, 1))), ServerJoin::Outcome::Cancelled);
  EXPECT_TRUE(launches.empty());
}

TEST_F(Join, AMissingMapIsToldBeforeJoiningAndYesJoins) {
  for (const bool yes : {false, true}) {
    platform.answers.push_back(yes);
    EXPECT_EQ(join(serve(statusReply("nowhere7", 8, 0, 0))),
              yes ? ServerJoin::Outcome::Joined : ServerJoin::Outcome::Cancelled);
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_TRUE(platform.messages.back().question);
    EXPECT_NE(platform.messages.back().text.indexOf("plays the map nowhere7"), -1);
  }
  EXPECT_EQ(launches.size(), 1u);
}

// Only a slot that is really free ends the wait: an answer that the server
// is still full keeps waiting. What the server says once the slot frees (a
// password now, another map) is what the join then asks about.
TEST_F(Join, AFullServerIsWaitedForUntilASlotFreesAndJoinedOnWhatItSaysThen) {
  const yirl::ServerAddress address = serve(statusReply("q2dm1", 2, 2, 0));
  StatusResponder other(statusReply("q2dm1", 8, 0, 0));  // free, but never asked
  platform.dialogs.push_back([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Wait for a Free Slot");
    click(dialog, "waitButton");
    QLabel* state = child<QLabel>(dialog, "waitState");
    EXPECT_TRUE(QTest::qWaitFor([&] { return state->text().startsWith("Still full"); }, 7000))
        << state->text().toStdString();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(launches.empty());
    server->setReply(statusReply("nowhere7", 2, 1, 1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 7000)) << "joins when a slot frees";
    return dialog.result();
  });
  platform.answers.push_back(true);  // joins without the map
  platform.dialogs.push_back(typingThePassword);
  EXPECT_EQ(join(address), ServerJoin::Outcome::Joined);
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0], "s3cret") << "the server needs a password now";
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].text.indexOf("plays the map nowhere7"), -1);
  EXPECT_EQ(server->queries(), 3) << "asked again, still full, then free";
  EXPECT_EQ(other.queries(), 0);
}

// A server that leaves out maxclients never said it was full, and one that
// leaves out its map has no map to ask about: each is joined at once.
TEST_F(Join, AServerThatLeavesOutItsPlayerLimitOrItsMapIsJoinedAtOnce) {
  for (const char* reply : {"\xFF\xFF\xFF\xFFprint\n\\hostname\\Arena\\mapname\\q2dm1\n0 50 \"Player\"\n",
                            "\xFF\xFF\xFF\xFFprint\n\\hostname\\Arena\\maxclients\\8\n"}) {
    EXPECT_EQ(join(serve(reply)), ServerJoin::Outcome::Joined) << reply;
    EXPECT_TRUE(platform.dialogTitles.empty()) << "no wait for a slot";
    EXPECT_TRUE(platform.messages.empty()) << "no question about a map";
  }
  EXPECT_EQ(launches.size(), 2u);
}

TEST_F(Join, CancelEndsTheWaitAndJoinsNothing) {
  platform.dialogs.push_back([&](QDialog& dialog) {
    click(dialog, "waitButton");
    EXPECT_TRUE(static_cast<WaitForSlotDlg&>(dialog).waiting());
    click(dialog, "cancelButton");
    return dialog.result();
  });
  EXPECT_EQ(join(serve(statusReply("q2dm1", 2, 2, 0))), ServerJoin::Outcome::Cancelled);
  EXPECT_TRUE(launches.empty());
  const int asked = server->queries();
  QTest::qWait(5500);
  EXPECT_EQ(server->queries(), asked) << "the wait is over";
}

TEST_F(Join, AServerThatDoesNotAnswerIsToldAndNotJoined) {
  EXPECT_EQ(join(serve("")), ServerJoin::Outcome::Failed);
  EXPECT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(launches.empty());
}

TEST_F(Join, AJoinedPasswordServerGetsTheFileThroughExecAndNeverSeesThePasswordElsewhere) {
  storeSetupWithAnEngine();
  std::filesystem::remove_all(dir.file("Quake2/yir/yirl"));  // a fresh Quake II folder: nothing launched from it yet
  // The stand-in says it ran the file a moment after it started, and runs on
  // a second longer.
  platform.standInSteps = {"--sleep", "700",  "--print", "execing yirl/password.cfg.",
                           "--sleep", "1000", "--print", "ran on"};
  const yirl::ServerAddress address = serve(statusReply("q2dm1", 8, 0, 1));
  listOnlyAsAFavourite(address);
  const std::string file = dir.file("Quake2/yir/yirl/password.cfg");
  const std::string log = dir.file("Quake2/yir/yirl/engine.log");
  QString preview;
  std::string privacy = "not looked at", shownToTheEngine;
  bool goneWhileItRuns = false;
  platform.dialogs.push_back([&](QDialog& main) {
    joinThroughTheServersWindow(main, address);
    // The engine has started and not yet said it ran the file.
    privacy = whyNotPrivate(file);
    shownToTheEngine = yirl::readFileBytes(file).value_or("");
    goneWhileItRuns = QTest::qWaitFor([&] { return !yirl::fileExists(file); }, 5000) &&
                      yirl::readFileBytes(log).value_or("").find("ran on") == std::string::npos;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return yirl::readFileBytes(log).value_or("").find("ran on") != std::string::npos; }, 5000));
    preview = child<QPushButton>(main, "launchButton")->toolTip() + '\n' +
              child<QPushButton>(main, "launchButton")->accessibleDescription();
    return main.result();
  });
  platform.dialogs.push_back(typingThePassword);
  CLauncherApp(context).InitInstance();

  EXPECT_EQ(server->queries(), 2) << "listed, then asked again by the join";
  ASSERT_EQ(platform.starts.size(), 1u);
  const QStringList arguments = platform.engines[0].arguments;
  EXPECT_EQ(arguments.join(' '),
            "+set game yir +exec yirl/password.cfg +connect 127.0.0.1:" + QString::number(address.port));
  EXPECT_EQ(privacy, "") << "the engine's file is the player's alone";
  EXPECT_EQ(shownToTheEngine, "set password \"s3cret\"\n");
  EXPECT_TRUE(goneWhileItRuns) << "removed once the engine said it ran it, while it runs on";
  EXPECT_FALSE(preview.contains("s3cret")) << preview.toStdString();
  EXPECT_FALSE(preview.contains("+connect")) << "the join connected once: " << preview.toStdString();
  for (const char* file : {"Quake2/yir/yirl/cmd.BAT", "Quake2/yir/yirl/cmd.sh", "config/yirl.ini"})
    EXPECT_EQ(dir.read(file).find("s3cret"), std::string::npos) << file;
  EXPECT_FALSE(yirl::fileExists(dir.file("Quake2/yir/yirl/password.cfg")));
}

TEST_F(Join, APasswordFileTheEngineNeverRunsIsGoneWhenTheEngineEnds) {
  storeSetupWithAnEngine();
  platform.standInSteps = {"--print", "no exec here", "--sleep", "1000"};
  const yirl::ServerAddress address = serve(statusReply("q2dm1", 8, 0, 1));
  listOnlyAsAFavourite(address);
  yirl::storeKeepOpenAfterLaunch(profile, true);  // YIRL stays: only the engine's end can remove it
  bool thereWhileItRuns = false, goneAfter = false;
  platform.dialogs.push_back([&](QDialog& main) {
    joinThroughTheServersWindow(main, address);
    const std::string file = dir.file("Quake2/yir/yirl/password.cfg");
    thereWhileItRuns = yirl::fileExists(file);
    goneAfter = QTest::qWaitFor([&] { return !yirl::fileExists(file); }, 5000);
    click(main, "quitButton");
    return main.result();
  });
  platform.dialogs.push_back(typingThePassword);
  CLauncherApp(context).InitInstance();
  for (const auto& message : platform.messages) ADD_FAILURE() << message.text.toStdString();
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_TRUE(thereWhileItRuns) << "the engine may still run it";
  EXPECT_TRUE(goneAfter) << "removed when the engine ended";
}

// The connect form's launch joins as the server browser's Join does: the
// server is asked first, a full one offers the wait, a map the player lacks
// is asked about, a password is asked for. The caption names the port.
TEST_F(Join, ConnectToAsksItsServerFirstAndRunsTheJoinsChecks) {
  storeSetupWithAnEngine();
  const yirl::ServerAddress address = serve(statusReply("q2dm1", 2, 2, 0));
  chooseTheConnectForm(address);
  const QString joined = "127.0.0.1:" + QString::number(address.port);
  platform.dialogs.push_back([&](QDialog& main) {
    EXPECT_EQ(child<QPushButton>(main, "launchButton")->text(), "&CONNECT TO:\n" + joined);
    profile.WriteProfileString("Game Options", "IPConnect4", "10..");
    click(main, "launchButton");
    EXPECT_FALSE(platform.messages.empty() || platform.messages.back().text.indexOf("not a server address") < 0);
    profile.WriteProfileString("Game Options", "IPConnect4", "127.0.0.1");
    platform.dialogs.push_back(clicking("cancelButton"));
    click(main, "launchButton");
    EXPECT_EQ(platform.dialogTitles.back(), "Wait for a Free Slot");
    server->setReply(statusReply("nowhere7", 8, 0, 0));
    click(main, "launchButton");  // and No to the question
    EXPECT_FALSE(platform.messages.empty() || platform.messages.back().text.indexOf("plays the map nowhere7") < 0);
    EXPECT_TRUE(platform.starts.empty());
    EXPECT_TRUE(main.isVisible());
    server->setReply(statusReply("q2dm1", 8, 0, 1));
    platform.dialogs.push_back(typingThePassword);
    click(main, "launchButton");
    return main.result();
  });
  CLauncherApp(context).InitInstance();
  EXPECT_EQ(server->queries(), 3);
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_EQ(platform.engines[0].arguments.join(' '), "+set game yir +exec yirl/password.cfg +connect " + joined);
  EXPECT_EQ(stored("Game Options", "IPConnect"), "1");
}

// The launch button pressed again while its server is asked (a double
// click, say) starts no second game.
TEST_F(Join, ASecondPressWhileTheServerIsAskedStartsNoSecondGame) {
  storeSetupWithAnEngine();
  SlowDisk disk;  // the join waits for the maps meanwhile
  context.scans.knownMaps = disk.hold(yirl::knownMaps);
  const yirl::ServerAddress address = serve(statusReply("q2dm1", 8, 0, 0));
  chooseTheConnectForm(address);
  platform.dialogs.push_back([&](QDialog& main) {
    QTimer::singleShot(100, [&] { click(main, "launchButton"); });
    QTimer::singleShot(300, [&] { disk.release(); });
    click(main, "launchButton");
    return main.result();
  });
  CLauncherApp(context).InitInstance();
  EXPECT_EQ(platform.starts.size(), 1u);
}

// A join from the server browser connects there once: the connect form
// stays as stored, so the caption and the next launch are still the game the
// dialog shows; a join whose game could not start stores nothing either.
TEST_F(Join, AJoinFromTheServerBrowserConnectsOnceAndLeavesTheConnectFormAsStored) {
  storeSetupWithAnEngine();
  const yirl::ServerAddress address = serve(statusReply("q2dm1", 8, 0, 0));
  listOnlyAsAFavourite(address);
  profile.WriteProfileString("Game Options", "IPConnect4", "10.0.0.5");  // typed once, not chosen
  yirl::storeKeepOpenAfterLaunch(profile, true);
  const auto connectForm = [this] {
    return stored("Game Options", "IPConnect") + " " + stored("Game Options", "IPConnect4") + " " +
           stored("Game Options", "Port");
  };
  const std::string before = connectForm();
  QString caption;
  platform.dialogs.push_back([&](QDialog& main) {
    platform.startSucceeds = false;
    joinThroughTheServersWindow(main, address);
    EXPECT_EQ(platform.messages.size(), 1u) << "the failed start is told";
    EXPECT_EQ(connectForm(), before);
    platform.startSucceeds = true;
    joinThroughTheServersWindow(main, address);
    caption = child<QPushButton>(main, "launchButton")->text();
    // The joined game has ended (a start takes a while under wine), so the
    // launch is not asked about a game still running.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !context.console->engine()->runningNow(); }, 5000));
    click(main, "launchButton");
    click(main, "quitButton");
    return main.result();
  });
  CLauncherApp(context).InitInstance();
  ASSERT_EQ(platform.starts.size(), 3u);
  const QString connect = "+connect 127.0.0.1:" + QString::number(address.port);
  EXPECT_TRUE(platform.engines[1].arguments.join(' ').endsWith(connect))
      << platform.engines[1].arguments.join(' ').toStdString();
  EXPECT_TRUE(platform.engines[2].arguments.contains("+map")) << "the next launch is the dialog's game";
  EXPECT_EQ(caption, "LAUN&CH\nYIR!");
  EXPECT_EQ(connectForm(), before);
  EXPECT_EQ(yirl::loadRecentServers(profile), std::vector<yirl::ServerAddress>{address}) << "the join is remembered";
}

// A YIRL killed before the engine read the file left it: the next start
// removes it, and says so when it cannot.
TEST_F(Join, APasswordFileLeftBehindIsRemovedAtTheNextStartOrTold) {
  storeFinishedSetup();
  dir.write("Quake2/yir/yirl/password.cfg", "set password \"s3cret\"\n");
  platform.dialogs.push_back(clicking("quitButton"));
  CLauncherApp(context).InitInstance();
  EXPECT_FALSE(yirl::fileExists(dir.file("Quake2/yir/yirl/password.cfg")));
  EXPECT_TRUE(platform.messages.empty());

  dir.write("Quake2/yir/yirl/password.cfg/held.txt", "");  // a folder in its place cannot be removed
  platform.dialogs.push_back(clicking("quitButton"));
  CLauncherApp(context).InitInstance();
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].text.contains(QString::fromStdString(dir.file("Quake2/yir/yirl/password.cfg"))))
      << platform.messages[0].text.toStdString();
  EXPECT_TRUE(platform.messages[0].text.contains("remove it yourself"));
  EXPECT_EQ(platform.dialogTitles.size(), 2u) << "the main dialog opened after the word";
}

// The maps are looked up on another thread while the server is asked again,
// here held as a large pak on a slow disk would hold it: the window answers
// meanwhile, and the join goes on with what the look found.
TEST_F(Join, TheWindowAnswersWhileTheMapsAreLookedForAndTheJoinUsesWhatWasFound) {
  dir.write("Quake2/baseq2/pak0.pak", pakBytes({{"maps/fragpit9.bsp", bspBytes(dmEntities())}}));
  SlowDisk disk;  // on the interface thread it would hold the window this long
  context.scans.knownMaps = disk.hold(yirl::knownMaps);
  QLineEdit window;
  window.show();
  bool answered = false;
  QTimer::singleShot(300, [&] {
    // The server has answered by now; the join waits for the look.
    EXPECT_TRUE(launches.empty());
    EXPECT_TRUE(platform.messages.empty());
    QTest::keyClicks(&window, "still here");
    answered = window.text() == "still here";
    disk.release();
  });
  EXPECT_EQ(join(serve(statusReply("fragpit9", 8, 0, 0))), ServerJoin::Outcome::Joined);
  disk.release();
  EXPECT_TRUE(answered);
  EXPECT_TRUE(platform.messages.empty()) << "the map in the pak is known: no question";
  EXPECT_EQ(launches.size(), 1u);
}
