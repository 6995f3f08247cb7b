#include "ui/app/CLauncherApp.h"

#include "launch/AfterLaunch.h"
#include "launch/LaunchPlan.h"
#include "net/BrowserSettings.h"
#include "net/ServerAddress.h"
#include "settings/ProfileReadSession.h"
#include "ui/app/GameLaunch.h"
#include "ui/game/GameOptions.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/rcon/CRconDlg.h"

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// The dedicated server a launch starts, asked on this computer at the port
// it is told to use.
std::optional<ServerLaunch> dedicatedServer(const yirl::Profile& profile, const yirl::LaunchPlan& plan) {
  if (!hostsServer(profile, plan)) return std::nullopt;
  yirl::ServerAddress address;
  address.parts = {127, 0, 0, 1};
  address.port =
      yirl::readServerPort(profile.GetProfileString("Game Options", "Port", "")).value_or(yirl::kQuake2DefaultPort);
  return ServerLaunch{address, profile.GetProfileInt("Game Options", "Public", 0) != 0,
                      yirl::udpMasters(yirl::loadBrowserSettings(profile).masters)};
}

}  // namespace

CLauncherApp::CLauncherApp(AppContext& context) : context_(context), console_(context.platform) {
  context_.console = &console_;
  // The hosted server's console knows the RCON password the game settings keep.
  QObject::connect(&console_, &EngineConsole::remoteConsoleRequested, &console_,
                   [this](const yirl::ServerAddress& server) {
                     const std::string password = hostedServerPasswords(context_).rconPassword;
                     openRemoteConsole(context_, console_.window(), server,
                                       password.empty() ? std::nullopt : std::optional(password));
                   });
}

CLauncherApp::~CLauncherApp() { context_.console = nullptr; }

int CLauncherApp::InitInstance(const QString& setupToLoad) {
  yirl::Profile& profile = context_.profile;

  CLauncherDlg dialog(context_);
  {
    const yirl::ProfileReadSession session(profile);
    dialog.Q2Path = fromStd(profile.GetProfileString("Setup", "Q2PATH", ""));
    dialog.MapEntry = fromStd(profile.GetProfileString("Map", "Q2MAP", ""));
    dialog.PlayerName = fromStd(profile.GetProfileString("Setup", "ClientName", "player"));
  }
  // A YIRL that was killed while the engine had not yet read the password
  // file left it behind.
  if (!dialog.Q2Path.isEmpty())
    removePasswordFile(dialog.Q2Path.toStdString(), [this](const QString& text) {
      context_.platform.showMessage(nullptr, text, MessageIcon::Warning);
    });
  dialog.setLaunchHandler([this, &dialog](const LaunchRequest& request) { return launchFrom(dialog, request); });

  if (!dialog.OnInitDialog()) return 0;  // the setup wizard was cancelled
  if (!setupToLoad.isEmpty()) dialog.loadSetup(setupToLoad);
  // Accepted: the launch has stored and written everything already. The
  // main dialog has closed; YIRL lives on while the output window is open,
  // else only as long as an engine that fails at once takes to fail. A start
  // that failed brings the main dialog back with every choice, as a start
  // that could not be made keeps it.
  while (context_.platform.runDialog(dialog) == QDialog::Accepted) {
    if (serverStarted_)
      context_.platform.runDialog(*console_.makeWindow());
    else
      console_.runThroughEarlyExit();
    if (!console_.startFailed()) return 0;
  }

  dialog.storeFields();
  const std::string q2Folder = dialog.Q2Path.toStdString();
  // Without a Quake II folder there is nowhere to write the batch file, and
  // quitting needs no word.
  if (q2Folder.empty()) return 0;
  writeAndStartGame(context_, q2Folder,
                    yirl::planLaunch(profile, q2Folder, dialog.MapEntry.toStdString(), context_.places.searchPath),
                    false,
                    [this](const QString& text) { context_.platform.showMessage(nullptr, text, MessageIcon::Error); });
  return 0;
}

bool CLauncherApp::launchFrom(CLauncherDlg& dialog, const LaunchRequest& request) {
  yirl::Profile& profile = context_.profile;
  dialog.storeFields();
  // The folder and map come from the fields just stored: when the profile
  // cannot be written, the launch still takes what the dialog showed.
  const std::string q2Folder = dialog.Q2Path.toStdString();
  yirl::LaunchPlan plan =
      yirl::planLaunch(profile, q2Folder, dialog.MapEntry.toStdString(), context_.places.searchPath, request.joinOnce);
  const std::optional<ServerLaunch> server = dedicatedServer(profile, plan);
  const LaunchWay way = plan.start ? makeWayForLaunch(dialog, server) : LaunchWay::alone;
  if (way == LaunchWay::cancelled) return false;
  // engine.log stays the server's.
  if (way == LaunchWay::besideServer) plan.start->logFile = yirl::clientLogPath(q2Folder);
  const LaunchPasswords passwords =
      request.password ? LaunchPasswords{request.password, {}} : hostedPasswordsFor(context_, plan);
  // A failure leaves the dialog open: its message's advice is to change
  // something there.
  LaunchOutcome outcome = writeAndStartGame(
      context_, q2Folder, plan, true,
      [this, &dialog](const QString& text) { context_.platform.showMessage(&dialog, text, MessageIcon::Error); },
      passwords);
  if (!outcome.started) return false;
  const bool keepOpen = yirl::keepOpenAfterLaunch(profile);
  if (way == LaunchWay::besideServer) {
    console_.keepBeside(std::move(outcome.engine));  // the window and serverStarted_ stay the server's
  } else {
    console_.follow(std::move(outcome.engine), server);
    serverStarted_ = server.has_value();
  }
  if (outcome.passwordFile) console_.removePasswordFileWhenRead(q2Folder);
  // Beside the open main dialog the window runs on its own; after the main
  // dialog closes, start-up runs it for a dedicated server.
  if (keepOpen) console_.showWindow();
  return !keepOpen;
}

CLauncherApp::LaunchWay CLauncherApp::makeWayForLaunch(CLauncherDlg& dialog,
                                                      const std::optional<ServerLaunch>& server) {
  // An engine that has just ended is not asked about.
  EngineProcess* engine = console_.engine();
  if (!engine || !engine->runningNow()) return LaunchWay::alone;
  // Two engines would write into one engine.log; two servers on one port
  // would both be bound, and the players asked of the wrong one.
  const ServerWatch* watch = console_.serverWatch();
  EngineProcess* beside = console_.besideEngine();
  const bool besideRunning = beside && beside->runningNow();
  QString text = watch ? QStringLiteral("The dedicated server YIRL started, at port %1, is still running.")
                             .arg(watch->address().port)
                       : QStringLiteral("The game YIRL started is still running.");
  if (besideRunning) text += QStringLiteral(" So is the game started beside it.");
  text += watch && server && watch->address().port == server->address.port
              ? QStringLiteral(" A second server would take the same port and write into the same engine.log.")
              : QStringLiteral(" A second engine would write into the same engine.log.");
  QStringList choices{QStringLiteral("&Show It"), QStringLiteral("S&top It and Start Anew"), QStringLiteral("Cancel")};
  // Playing on one's own server: the game gets a log of its own, which
  // only one game beside the server may write.
  const bool besideOffered = watch && !server && !besideRunning;
  if (besideOffered) {
    text += QStringLiteral(" Started beside it, the game writes its output into client.log, and the output window "
                           "stays with the server.");
    choices.insert(2, QStringLiteral("Start &Beside It"));
  }
  const int choice = context_.platform.askChoice(&dialog, text, choices);
  if (choice == 0) console_.showWindow();
  if (besideOffered && choice == 2) return LaunchWay::besideServer;
  if (choice != 1) return LaunchWay::cancelled;
  if (console_.stopEngine()) return LaunchWay::alone;
  context_.platform.showMessage(&dialog, QStringLiteral("YIRL could not stop the running Quake II."),
                                MessageIcon::Error);
  return LaunchWay::cancelled;
}
