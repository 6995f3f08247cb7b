#include "ui/app/CLauncherApp.h"

#include <QDir>
#include <filesystem>

#include "files/GamePaths.h"
#include "launch/AfterLaunch.h"
#include "launch/CommandLine.h"
#include "launch/LaunchPlan.h"
#include "launch/LaunchScript.h"
#include "net/ServerProfile.h"
#include "settings/ProfileReadSession.h"
#include "ui/main/CLauncherDlg.h"

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

QStringList toQStringList(const std::vector<std::string>& words) {
  QStringList list;
  for (const std::string& word : words) list << fromStd(word);
  return list;
}

// The batch file lives in the mod's own "yirl" folder; make it when the mod
// is there but that folder is not.
void ensureBatchFolder(const std::string& q2Folder) {
  std::error_code ec;
  namespace fs = std::filesystem;
  if (fs::is_directory(yirl::toFsPath(yirl::gamePath(q2Folder, "\\yir")), ec))
    fs::create_directory(yirl::toFsPath(yirl::gamePath(q2Folder, "\\yir\\yirl")), ec);
}

}  // namespace

int CLauncherApp::InitInstance() {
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
  // Accepted: the launch has stored and written everything already.
  if (context_.platform.runDialog(dialog) == QDialog::Accepted) return 0;

  dialog.storeFields();
  const std::string q2Folder = dialog.Q2Path.toStdString();
  // Without a Quake II folder there is nowhere to write the batch file, and
  // quitting needs no word.
  if (q2Folder.empty()) return 0;
  writeLaunchFiles(nullptr, q2Folder,
                   yirl::planLaunch(profile, q2Folder, dialog.MapEntry.toStdString(), context_.places.searchPath),
                   false);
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
  if (!writeLaunchFiles(&dialog, q2Folder, plan, true) || !launch(&dialog, plan)) return false;
  if (const auto server = yirl::connectServer(profile)) yirl::rememberRecentServer(profile, *server);
  return !yirl::keepOpenAfterLaunch(profile);
}

bool CLauncherApp::writeLaunchFiles(QWidget* owner, const std::string& q2Folder, const yirl::LaunchPlan& plan,
                                    bool launching) {
  ensureBatchFolder(q2Folder);
  const yirl::WriteResult written = yirl::WriteBatchFile(q2Folder, plan.commandLine);
  if (!written) {
    QString text = QStringLiteral("YIRL could not write the batch file\n%1\n\n%2")
                       .arg(QDir::toNativeSeparators(fromStd(yirl::batchFilePath(q2Folder))), fromStd(written.error));
    if (launching) text += QStringLiteral("\n\nQuake II was not started.");
    context_.platform.showMessage(owner, text, MessageIcon::Error);
    return false;
  }
#ifndef Q_OS_WIN
  // The script only adds a way to start the game without YIRL: when it
  // cannot be written the launch still goes ahead.
  const yirl::WriteResult script = yirl::writeLaunchScript(q2Folder, plan);
  if (!script)
    context_.platform.showMessage(owner,
                                  QStringLiteral("YIRL could not write the launch script\n%1\n\n%2")
                                      .arg(fromStd(yirl::launchScriptPath(q2Folder)), fromStd(script.error)),
                                  MessageIcon::Error);
#endif
  return true;
}

bool CLauncherApp::launch(QWidget* owner, const yirl::LaunchPlan& plan) {
  if (!plan.start) {
    context_.platform.showMessage(owner, fromStd(plan.problem), MessageIcon::Error);
    return false;
  }
  const GameStart start{fromStd(plan.start->program), toQStringList(plan.start->arguments),
                        fromStd(plan.start->workingFolder), fromStd(plan.start->logFile)};
  QString error;
  if (context_.platform.startGame(start, &error)) return true;
  context_.platform.showMessage(
      owner, QStringLiteral("YIRL could not start Quake II:\n%1\n\n%2").arg(start.program, error), MessageIcon::Error);
  return false;
}
