#include "ui/app/CLauncherApp.h"

#include "launch/AfterLaunch.h"
#include "launch/LaunchPlan.h"
#include "launch/PasswordFile.h"
#include "net/BrowserSettings.h"
#include "net/ServerAddress.h"
#include "settings/ProfileReadSession.h"
#include "ui/app/GameLaunch.h"
#include "ui/main/CLauncherDlg.h"

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// The dedicated server a launch starts, asked on this computer at the port
// it is told to use.
std::optional<ServerLaunch> dedicatedServer(const yirl::Profile& profile) {
  if (profile.GetProfileInt("Game Options", "Dedicated", 0) == 0) return std::nullopt;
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
  dialog.setLaunchHandler([this, &dialog] { return launchFrom(dialog); });

  if (!dialog.OnInitDialog()) return 0;  // the setup wizard was cancelled
  if (!setupToLoad.isEmpty()) dialog.loadSetup(setupToLoad);
  // Accepted: the launch has stored and written everything already. The
  // main dialog has closed; YIRL lives on while the output window is open,
  // else only as long as an engine that fails at once takes to fail.
  if (context_.platform.runDialog(dialog) == QDialog::Accepted) {
    if (console_.window())
      context_.platform.runDialog(*console_.window());
    else
      console_.runThroughEarlyExit();
    return 0;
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

bool CLauncherApp::launchFrom(CLauncherDlg& dialog) {
  yirl::Profile& profile = context_.profile;
  dialog.storeFields();
  // The folder and map come from the fields just stored: when the profile
  // cannot be written, the launch still takes what the dialog showed.
  const std::string q2Folder = dialog.Q2Path.toStdString();
  yirl::LaunchPlan plan =
      yirl::planLaunch(profile, q2Folder, dialog.MapEntry.toStdString(), context_.places.searchPath);
  // A join's password reaches the engine in a file of its own, never on a
  // command line.
  const std::optional<std::string> password = console_.takeJoinPassword();
  if (password && plan.start) {
    if (const yirl::WriteResult written = yirl::writePasswordFile(q2Folder, *password); !written) {
      context_.platform.showMessage(
          &dialog, QStringLiteral("YIRL could not hand the password to Quake II:\n%1").arg(fromStd(written.error)),
          MessageIcon::Error);
      return false;
    }
    yirl::addPasswordExec(plan);
  }
  // A failure leaves the dialog open: its message's advice is to change
  // something there.
  LaunchOutcome outcome = writeAndStartGame(context_, q2Folder, plan, true, [this, &dialog](const QString& text) {
    context_.platform.showMessage(&dialog, text, MessageIcon::Error);
  });
  if (!outcome.started) {
    if (password) yirl::removePasswordFile(q2Folder);
    return false;
  }
  const bool keepOpen = yirl::keepOpenAfterLaunch(profile);
  const std::optional<ServerLaunch> server = dedicatedServer(profile);
  console_.follow(std::move(outcome.engine), server);
  if (password) console_.removePasswordFileWhenRead(q2Folder);
  // Beside the open main dialog the window runs on its own; after the main
  // dialog closes, start-up runs it.
  if (keepOpen || server) {
    console_.makeWindow();
    if (keepOpen) console_.showWindow();
  }
  return !keepOpen;
}
