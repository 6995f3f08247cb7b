// Joining a chosen server: asked again first, a password in a masked edit,
// the wait for a free slot and its Cancel, the warning about a missing map.
#include "ui/join/ServerJoin.h"

#include <sys/stat.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "core/maps/MapFixtures.h"
#include "files/FileIo.h"
#include "launch/AfterLaunch.h"
#include "net/BrowserSettings.h"
#include "net/JoinChecks.h"
#include "support/SlowDisk.h"
#include "support/StatusResponder.h"
#include "ui/browser/JoinThroughTheWindow.h"
#include "ui/app/CLauncherApp.h"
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
        .join(address, [this](const std::optional<std::string>& password) {
          launches.push_back(password);
          return true;
        });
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

TEST_F(Join, APasswordIsAskedInAMaskedEditAndOneTheEngineCannotTakeIsRefused) {
  platform.dialogs.push_back([this](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Server Password");
    QLineEdit* edit = child<QLineEdit>(dialog, "passwordEdit");
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    QTest::keyClicks(edit, "bad\"one");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(platform.messages.size(), 1u) << "refused";
    EXPECT_TRUE(dialog.isVisible());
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

TEST_F(Join, AFullServerIsWaitedForUntilASlotFreesAndNoOtherServerIsJoined) {
  const yirl::ServerAddress address = serve(statusReply("q2dm1", 2, 2, 0));
  StatusResponder other(statusReply("q2dm1", 8, 0, 0));  // free, but never asked
  platform.dialogs.push_back([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Wait for a Free Slot");
    click(dialog, "waitButton");
    // Still full at the next answer; then a player leaves.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server->queries() >= 2; }, 7000));
    EXPECT_TRUE(dialog.isVisible());
    server->setReply(statusReply("q2dm1", 2, 1, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 7000)) << "joins when a slot frees";
    return dialog.result();
  });
  EXPECT_EQ(join(address), ServerJoin::Outcome::Joined);
  EXPECT_EQ(launches.size(), 1u);
  EXPECT_EQ(other.queries(), 0);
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
  storeFinishedSetup();
  const std::string engine = dir.write("engines/quake2", "#!/bin/sh\n");
  chmod(engine.c_str(), 0755);
  profile.WriteProfileString("Setup", "Engine", engine);
  // The stand-in reports whether the file is there and private when it runs
  // it, and whether it is still there a moment after it said it ran it.
  const std::string standIn = dir.write("engines/stand-in",
                                        "#!/bin/sh\nls -l yir/yirl/password.cfg | cut -c1-10\n"
                                        "cat yir/yirl/password.cfg\necho 'execing yirl/password.cfg.'\nsleep 1\n"
                                        "test -e yir/yirl/password.cfg && echo 'still there' || echo 'gone'\n");
  chmod(standIn.c_str(), 0755);
  platform.standInEngine = QString::fromStdString(standIn);
  const yirl::ServerAddress address = serve(statusReply("q2dm1", 8, 0, 1));
  profile.WriteProfileString("Server Browser", "Masters", "");
  profile.WriteProfileString("Server Browser", "LanAddresses", "");
  ASSERT_TRUE(yirl::addFavouriteServer(profile, address));
  QString preview;
  platform.dialogs.push_back([&](QDialog& main) {
    joinThroughTheServersWindow(main, address);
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
  EXPECT_EQ(dir.read("Quake2/yir/yirl/engine.log"),
            "-rw-------\nset password \"s3cret\"\nexecing yirl/password.cfg.\ngone\n")
      << "removed once the engine said it ran it, while it runs on";
  EXPECT_FALSE(preview.contains("s3cret")) << preview.toStdString();
  EXPECT_TRUE(preview.contains("+connect 127.0.0.1:" + QString::number(address.port))) << preview.toStdString();
  for (const char* file : {"Quake2/yir/yirl/cmd.BAT", "Quake2/yir/yirl/cmd.sh", "config/yirl.ini"})
    EXPECT_EQ(dir.read(file).find("s3cret"), std::string::npos) << file;
  EXPECT_FALSE(yirl::fileExists(dir.file("Quake2/yir/yirl/password.cfg")));
}

TEST_F(Join, APasswordFileTheEngineNeverRunsIsGoneWhenTheEngineEnds) {
  storeFinishedSetup();
  const std::string engine = dir.write("engines/quake2", "#!/bin/sh\n");
  chmod(engine.c_str(), 0755);
  profile.WriteProfileString("Setup", "Engine", engine);
  const std::string standIn = dir.write("engines/stand-in", "#!/bin/sh\necho 'no exec here'\nsleep 1\n");
  chmod(standIn.c_str(), 0755);
  platform.standInEngine = QString::fromStdString(standIn);
  const yirl::ServerAddress address = serve(statusReply("q2dm1", 8, 0, 1));
  profile.WriteProfileString("Server Browser", "Masters", "");
  profile.WriteProfileString("Server Browser", "LanAddresses", "");
  ASSERT_TRUE(yirl::addFavouriteServer(profile, address));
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
