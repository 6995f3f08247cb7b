#include "ui/app/CLauncherApp.h"

#include <QDir>
#include <cstdlib>
#include <filesystem>

#include "files/GamePaths.h"
#include "launch/CommandLine.h"
#include "launch/EngineLaunch.h"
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

  if (!dialog.OnInitDialog()) return 0;  // the setup wizard was cancelled
  const int result = context_.platform.runDialog(dialog);

  dialog.storeFields();

  // The folder and map come from the fields just stored: when the profile
  // cannot be written, the launch still takes what the dialog showed.
  const std::string q2Folder = dialog.Q2Path.toStdString();
  yirl::CommandLineInputs inputs = yirl::readCommandLineInputs(profile);
  inputs.q2Map = dialog.MapEntry.toStdString();
  const std::string commandLine = yirl::ComposeCommandLine(inputs);
  const bool launching = result == QDialog::Accepted;
  // Without a Quake II folder there is nowhere to write the batch file; the
  // launch button has already said so, and quitting needs no word.
  if (q2Folder.empty()) return 0;
  if (writeBatchFile(q2Folder, commandLine, launching) && launching && launch(q2Folder, commandLine)) {
    if (const auto server = yirl::connectServer(profile)) yirl::rememberRecentServer(profile, *server);
  }
  return 0;
}

bool CLauncherApp::writeBatchFile(const std::string& q2Folder, const std::string& commandLine, bool launching) {
  ensureBatchFolder(q2Folder);
  const yirl::WriteResult written = yirl::WriteBatchFile(q2Folder, commandLine);
  if (written) return true;
  QString text = QStringLiteral("YIRL could not write the batch file\n%1\n\n%2")
                     .arg(QDir::toNativeSeparators(fromStd(yirl::batchFilePath(q2Folder))), fromStd(written.error));
  if (launching) text += QStringLiteral("\n\nQuake II was not started.");
  context_.platform.showMessage(nullptr, text, MessageIcon::Error);
  return false;
}

bool CLauncherApp::launch(const std::string& q2Folder, const std::string& commandLine) {
  GameStart start;
#ifdef Q_OS_WIN
  // cmd.exe runs the batch file without showing its window.
  start.program = QStringLiteral("cmd.exe");
  start.arguments = {QStringLiteral("/c"), QDir::toNativeSeparators(fromStd(yirl::batchFilePath(q2Folder)))};
  start.workingFolder = fromStd(q2Folder);
  start.logFile = fromStd(yirl::engineLogPath(q2Folder));
#else
  const char* searchPath = std::getenv("PATH");
  const yirl::EngineLookup lookup{context_.profile.GetProfileString("Setup", "Engine", ""), q2Folder,
                                  searchPath ? searchPath : "", yirl::isExecutableFile};
  const auto engine = yirl::findEngine(lookup);
  if (!engine) {
    context_.platform.showMessage(nullptr, fromStd(yirl::noEngineMessage(lookup, context_.profile.path())),
                                  MessageIcon::Error);
    return false;
  }
  const yirl::EnginePlan plan = yirl::planEngineStart(*engine, commandLine, q2Folder);
  start.program = fromStd(plan.program);
  start.arguments = toQStringList(plan.arguments);
  start.workingFolder = fromStd(plan.workingFolder);
  start.logFile = fromStd(plan.logFile);
#endif
  QString error;
  if (context_.platform.startGame(start, &error)) return true;
  context_.platform.showMessage(nullptr,
                                QStringLiteral("YIRL could not start Quake II:\n%1\n\n%2").arg(start.program, error),
                                MessageIcon::Error);
  return false;
}
