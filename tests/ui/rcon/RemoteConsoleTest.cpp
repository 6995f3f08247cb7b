// The remote console, opened where a player opens it: from the server
// window's context menu and from the hosted server's output window, over a
// loopback stand-in that answers as the game does. And the hosted server's
// passwords and player limit, typed into the game settings, reaching the
// server through the private file only.
#include "ui/rcon/CRconDlg.h"

#include <sys/stat.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTableView>
#include <memory>
#include <vector>

#include "net/ServerProfile.h"
#include "net/ServerSummary.h"
#include "settings/SecretStore.h"
#include "setups/SetupSnapshot.h"
#include "setups/SetupStore.h"
#include "support/PrivateAccess.h"
#include "support/RconStandIn.h"
#include "support/StandInGame.h"
#include "support/StartedEngine.h"
#include "ui/ContextMenu.h"
#include "ui/app/CLauncherApp.h"
#include "ui/browser/CServersDlg.h"
#include "ui/browser/ServerBrowserEngine.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/main/MainDialogFixture.h"

namespace {

const std::string kStatus = "\xFF\xFF\xFF\xFFprint\n\\hostname\\Admin Box\\mapname\\q2dm1\\maxclients\\8\\game\\yir\n";

class RemoteConsole : public MainDialogFixture {
 protected:
  RconStandIn server{"s3cret", kStatus};
  std::unique_ptr<CLauncherDlg> mainDialog;

  static QString output(CRconDlg* console) { return child<QPlainTextEdit>(*console, "outputView")->toPlainText(); }
  static void type(CRconDlg* console, const char* edit, const QString& text) {
    auto* line = child<QLineEdit>(*console, edit);
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, text);
  }
  // A command typed and sent with Enter, as a player sends it.
  static void send(CRconDlg* console, const QString& command) {
    type(console, "commandEdit", command);
    QTest::keyClick(child<QLineEdit>(*console, "commandEdit"), Qt::Key_Return);
  }

  // "Find Servers...", the stand-in's row selected, "RCON..." on its menu.
  CRconDlg* openFromTheServerWindow() {
    if (!mainDialog) {
      mainDialog = std::make_unique<CLauncherDlg>(context);
      mainDialog->OnInitDialog();
      mainDialog->show();
    }
    click(*mainDialog, "findServersButton");
    auto* servers = mainDialog->findChild<CServersDlg*>();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !servers->engine().running(); }, 15000));
    auto* list = child<QTableView>(*servers, "serverList");
    const QRect cell = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(pickFromTheContextMenu(list, "RCON..."));
    auto* console = servers->findChild<CRconDlg*>();
    EXPECT_NE(console, nullptr);
    if (console) {
      EXPECT_TRUE(console->isVisible());
    }
    return console;
  }

  void SetUp() override {
    storeFinishedSetup();
    profile.WriteProfileString("Server Browser", "Masters", "");
    profile.WriteProfileString("Server Browser", "LanAddresses", "");
    ASSERT_TRUE(yirl::addFavouriteServer(profile, server.address()));
  }
};

}  // namespace

TEST_F(RemoteConsole, FromTheServerWindowEachCommandGoesWithThePasswordAndEveryReplyShows) {
  CRconDlg* console = openFromTheServerWindow();
  ASSERT_NE(console, nullptr);
  const QString address = QString::fromStdString(server.address().text());
  EXPECT_EQ(console->windowTitle(), "YIRL Remote Console: " + address);

  // Without a password nothing goes, and the player hears why.
  send(console, "status");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].text.contains("RCON password")) << platform.messages[0].text.toStdString();
  EXPECT_TRUE(server.received().empty());

  type(console, "passwordEdit", "wrong");
  send(console, "status");
  EXPECT_TRUE(QTest::qWaitFor([&] { return output(console).contains("Bad rcon_password."); }, 5000));

  type(console, "passwordEdit", "s3cret");
  send(console, "status");
  EXPECT_TRUE(QTest::qWaitFor([&] { return output(console).contains("done"); }, 5000));
  EXPECT_TRUE(output(console).endsWith("] status\nran: status\ndone\n")) << output(console).toStdString();
  ASSERT_EQ(server.received().size(), 2u);
  EXPECT_EQ(server.received()[1], "\xFF\xFF\xFF\xFFrcon \"s3cret\" status");

  // A second command in the same line is refused, not sent.
  send(console, "say hi; quit");
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_TRUE(platform.messages[1].text.contains("';'")) << platform.messages[1].text.toStdString();
  EXPECT_EQ(server.received().size(), 2u);
  EXPECT_EQ(child<QLineEdit>(*console, "commandEdit")->text(), "say hi; quit") << "kept to mend";

  EXPECT_FALSE(output(console).contains("s3cret")) << "the password is never shown";
  EXPECT_EQ(child<QLineEdit>(*console, "passwordEdit")->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(yirl::fileExists(dir.file("config/passwords"))) << "not remembered: kept in memory only";
  EXPECT_EQ(dir.read("config/yirl.ini").find("s3cret"), std::string::npos);

  // Closed and opened again in this run, it still knows the password.
  QPointer<CRconDlg> closed = console;
  click(*console, "closeButton");
  EXPECT_TRUE(QTest::qWaitFor([&] { return closed.isNull(); }, 2000)) << "gone when closed";
  console = openFromTheServerWindow();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(child<QLineEdit>(*console, "passwordEdit")->text(), "s3cret");
  EXPECT_FALSE(child<QCheckBox>(*console, "rememberCheck")->isChecked());
}

TEST_F(RemoteConsole, RememberKeepsThePasswordInAPrivateFileOfItsOwnUntilUnticked) {
  CRconDlg* console = openFromTheServerWindow();
  ASSERT_NE(console, nullptr);
  type(console, "passwordEdit", "s3cret");
  QTest::mouseClick(child<QCheckBox>(*console, "rememberCheck"), Qt::LeftButton);
  send(console, "status");
  EXPECT_TRUE(QTest::qWaitFor([&] { return output(console).contains("done"); }, 5000));
  const std::string file = dir.file("config/passwords");
  EXPECT_EQ(dir.read("config/passwords"), "rcon " + server.address().text() + "=s3cret\n");
  EXPECT_EQ(whyNotPrivate(file), "");
  EXPECT_EQ(dir.read("config/yirl.ini").find("s3cret"), std::string::npos) << "never the profile";

  // The next run opens with it.
  const yirl::SecretStore nextRun(file);
  EXPECT_EQ(nextRun.find(yirl::rconSecretName(server.address().text())), "s3cret");

  QTest::mouseClick(child<QCheckBox>(*console, "rememberCheck"), Qt::LeftButton);
  EXPECT_EQ(dir.read("config/passwords"), "") << "unticked, forgotten at once";
}

TEST_F(RemoteConsole, AServerThatDoesNotAnswerIsTold) {
  const yirl::ServerAddress silent = {{127, 0, 0, 1}, 9};  // discard: nothing answers there
  auto* console = new CRconDlg(context, silent);
  console->setAttribute(Qt::WA_DeleteOnClose);
  console->setAnswerTimeout(std::chrono::milliseconds(300));
  console->show();
  type(console, "passwordEdit", "s3cret");
  send(console, "status");
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return output(console).contains("No answer from") || output(console).contains("Could not reach"); },
      5000))
      << output(console).toStdString();
  console->close();
}

// The game settings' Server password, RCON password and Max players for a
// dedicated server: the limit goes on the command line, the passwords only
// into the private file the engine runs before the map, and the hosted
// server's output window opens its remote console knowing the RCON password.
TEST_F(RemoteConsole, AHostedServersPasswordsReachItThroughTheFileAndItsConsoleKnowsTheRconOne) {
  engineTheLaunchStarts(dir, profile);
  profile.WriteProfileInt("Game Options", "Dedicated", 1);
  RconStandIn hosted{"admin pw", kStatus};
  profile.WriteProfileString("Game Options", "Port", std::to_string(hosted.address().port));
  platform.standInSteps = {"--print-access", "yir/yirl/password.cfg",
                           "--print-file",   "yir/yirl/password.cfg",
                           "--print",        "execing yirl/password.cfg.",
                           "--print",        "server up",
                           "--echo-console", "30000"};

  QString preview;
  platform.dialogs.push_back([&](QDialog& main) {
    click(main, "gameOptionsButton");
    EXPECT_TRUE(pickFromTheContextMenu(&main, "Copy command line"));
    preview = QGuiApplication::clipboard()->text();
    click(main, "launchButton");
    return main.result();
  });
  platform.dialogs.push_back([&](QDialog& settings) {
    auto* limit = child<QSpinBox>(settings, "maxPlayersSpin");
    EXPECT_TRUE(limit->isEnabled()) << "a dedicated server's";
    EXPECT_EQ(limit->text(), "Default");
    limit->setFocus();
    limit->selectAll();
    QTest::keyClicks(limit, "12");
    QTest::keyClicks(child<QLineEdit>(settings, "serverPasswordEdit"), "join me");
    QTest::keyClicks(child<QLineEdit>(settings, "rconPasswordEdit"), "admin pw");
    QTest::mouseClick(settings.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    return settings.result();
  });
  QString rconOutput;
  platform.dialogs.push_back([&](QDialog& window) {
    auto* view = window.findChild<QPlainTextEdit*>("outputView");
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->toPlainText().contains("server up"); }, 5000));
    click(window, "rconButton");
    auto* console = window.findChild<CRconDlg*>();
    EXPECT_NE(console, nullptr);
    if (console) {
      EXPECT_EQ(console->server(), hosted.address());
      send(console, "status");
      EXPECT_TRUE(QTest::qWaitFor([&] { return output(console).contains("done"); }, 5000));
      rconOutput = output(console);
    }
    click(window, "stopButton");
    click(window, "closeButton");
    return window.result();
  });
  CLauncherApp(context).InitInstance();

  EXPECT_TRUE(rconOutput.endsWith("] status\nran: status\ndone\n")) << rconOutput.toStdString();
  ASSERT_EQ(platform.starts.size(), 1u);
  const QString arguments = platform.engines[0].arguments.join(' ');
  EXPECT_TRUE(arguments.contains("+set maxclients 12")) << arguments.toStdString();
  EXPECT_TRUE(arguments.contains("+exec yirl/password.cfg +map ")) << arguments.toStdString();
  EXPECT_TRUE(dir.read("Quake2/yir/yirl/engine.log")
                  .starts_with(kPrivateFile + "\nset password \"join me\"\nset rcon_password \"admin pw\"\n"))
      << dir.read("Quake2/yir/yirl/engine.log");
  EXPECT_FALSE(yirl::fileExists(dir.file("Quake2/yir/yirl/password.cfg"))) << "removed once read";

  // No secret in any file a player shares or sees, nor in what is remembered.
  const yirl::SetupStore setups(yirl::setupsFolderFor(profile.path()));
  ASSERT_TRUE(setups.save("Hosting night", yirl::takeSetupSnapshot(profile)).ok);
  std::vector<std::string> shared{dir.file("Quake2/yir/yirl/cmd.BAT"), dir.file("config/yirl.ini"),
                                  setups.pathOf("Hosting night")};
#ifndef _WIN32
  shared.push_back(dir.file("Quake2/yir/yirl/cmd.sh"));  // written beside cmd.BAT off Windows
#endif
  for (const std::string& file : shared) {
    const std::string bytes = yirl::readFileBytes(file).value_or("<missing>");
    EXPECT_NE(bytes, "<missing>") << file;
    for (const char* secret : {"join me", "admin pw"}) EXPECT_EQ(bytes.find(secret), std::string::npos) << file;
  }
  EXPECT_TRUE(dir.read("Quake2/yir/yirl/cmd.BAT").find("+set maxclients 12") != std::string::npos);
  EXPECT_FALSE(preview.contains("join me") || preview.contains("admin pw")) << preview.toStdString();
  EXPECT_TRUE(preview.contains("maxclients 12")) << preview.toStdString();
  EXPECT_FALSE(yirl::fileExists(dir.file("config/passwords"))) << "Remember was not ticked";
}

// The game's server prints each remote command it gets, password and all
// (what the real one prints, a line in two writes as the log may be read
// between them): the output window, and the message of a server that ended
// at once, show it masked, and the log the engine writes itself is made its
// owner's only, an older one's wider mode not kept.
TEST_F(RemoteConsole, AHostedServersPasswordsNeverShowInItsOutputAndItsLogIsItsOwnersOnly) {
  engineTheLaunchStarts(dir, profile);
  profile.WriteProfileInt("Game Options", "Dedicated", 1);
  profile.WriteProfileString("Game Options", "Port", "9");  // nothing answers there
  ASSERT_TRUE(context.secrets->keep(yirl::kHostedServerPasswordName, "join me", false));
  ASSERT_TRUE(context.secrets->keep(yirl::kHostedRconPasswordName, "admin pw", false));
  const QStringList printed{"--print",      "execing yirl/password.cfg",
                            "--print",      "Rcon from [127.0.0.1]:40412:",
                            "--print-part", "rcon \"adm",
                            "--sleep",      "300",
                            "--print",      "in pw\" status",
                            "--print",      "Bad rcon from [127.0.0.1]:40412:",
                            "--print",      "rcon \"join me\" status"};
  const QString masked = "Rcon from [127.0.0.1]:40412:\nrcon \"********\" status\nBad rcon from [127.0.0.1]:40412:\n"
                         "rcon \"********\" status\n";
  const struct {
    const char* what;
    QStringList end;
  } cases[] = {{"runs on", {"--print", "server up", "--ignore-console", "30000"}},
               {"ends at once", {"--print", "server up", "--exit", "1"}}};
  for (const auto& c : cases) {
    const std::string log = dir.write("Quake2/yir/yirl/engine.log", "an older server's output\n");
    chmod(log.c_str(), 0644);
    platform.standInSteps = printed + c.end;
    platform.messages.clear();
    QString shown;
    std::string logPrivacy = "not looked at";
    platform.dialogs.push_back(clicking("launchButton"));
    platform.dialogs.push_back([&](QDialog& window) {
      auto* view = window.findChild<QPlainTextEdit*>("outputView");
      EXPECT_TRUE(QTest::qWaitFor([&] { return view->toPlainText().contains("server up"); }, 5000)) << c.what;
      logPrivacy = whyNotPrivate(log);
      click(window, "stopButton");
      // Ended, not only asked to: Windows gives a program without a window
      // its grace before it is killed, and until then it holds the log.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !context.console->engine()->runningNow(); }, 7000)) << c.what;
      shown = view->toPlainText();
      click(window, "closeButton");
      return window.result();
    });
    if (std::string(c.what) == "ends at once") platform.dialogs.push_back(clicking("quitButton"));
    CLauncherApp(context).InitInstance();

    EXPECT_NE(shown.indexOf(masked), -1) << c.what << ":\n" << shown.toStdString();
    EXPECT_EQ(logPrivacy, "") << c.what;
    EXPECT_NE(dir.read("Quake2/yir/yirl/engine.log").find("rcon \"admin pw\" status"), std::string::npos)
        << c.what << ": the log is the engine's own, unfiltered";
    for (const QString& text : {shown, platform.messages.empty() ? QString() : platform.messages[0].text})
      for (const char* secret : {"admin pw", "join me", "\"adm"}) EXPECT_FALSE(text.contains(secret)) << c.what;
    if (std::string(c.what) == "ends at once") {
      ASSERT_EQ(platform.messages.size(), 1u);
      EXPECT_NE(platform.messages[0].text.indexOf(masked + "server up"), -1) << platform.messages[0].text.toStdString();
    }
  }
}
