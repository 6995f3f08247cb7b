#include "ui/app/CLauncherApp.h"

#include "launch/AfterLaunch.h"
#include "launch/LaunchPlan.h"
#include "settings/ProfileReadSession.h"
#include "ui/app/GameLaunch.h"
#include "ui/main/CLauncherDlg.h"

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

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
  // Accepted: the launch has stored and written everything already.
  if (context_.platform.runDialog(dialog) == QDialog::Accepted) return 0;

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
  const yirl::LaunchPlan plan =
      yirl::planLaunch(profile, q2Folder, dialog.MapEntry.toStdString(), context_.places.searchPath);
  // A failure leaves the dialog open: its message's advice is to change
  // something there.
  const LaunchOutcome outcome = writeAndStartGame(context_, q2Folder, plan, true, [this, &dialog](const QString& text) {
    context_.platform.showMessage(&dialog, text, MessageIcon::Error);
  });
  return outcome.started && !yirl::keepOpenAfterLaunch(profile);
}
