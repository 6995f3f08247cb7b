#include "ui/app/GameLaunch.h"

#include <QDir>

#include "files/GameFileFailure.h"
#include "files/GamePaths.h"
#include "launch/CommandLine.h"
#include "launch/LaunchScript.h"
#include "net/ServerProfile.h"

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

QStringList toQStringList(const std::vector<std::string>& words) {
  QStringList list;
  for (const std::string& word : words) list << fromStd(word);
  return list;
}

bool writeLaunchFiles(const std::string& q2Folder, const yirl::LaunchPlan& plan, bool launching,
                      const LaunchProblemTeller& tell) {
  // Named as what is wrong, rather than as a batch file that cannot be
  // written; quitting, like quitting without a folder, needs no word.
  if (const auto missing = yirl::missingGameFolderProblem(q2Folder)) {
    if (launching) tell(fromStd(*missing) + QStringLiteral("\n\nQuake II was not started."));
    return false;
  }
  yirl::makeYirlFolder(q2Folder);  // the batch file's folder
  const yirl::WriteResult written = yirl::WriteBatchFile(q2Folder, plan.commandLine);
  if (!written) {
    const std::string path = yirl::batchFilePath(q2Folder);
    QString text = QStringLiteral("YIRL could not write the batch file\n%1\n\n%2")
                       .arg(QDir::toNativeSeparators(fromStd(path)),
                            fromStd(yirl::gameFileWriteFailure(q2Folder, path, written)));
    if (launching) text += QStringLiteral("\n\nQuake II was not started.");
    tell(text);
    return false;
  }
#ifndef Q_OS_WIN
  // The script only adds a way to start the game without YIRL: when it
  // cannot be written the launch still goes ahead.
  const yirl::WriteResult script = yirl::writeLaunchScript(q2Folder, plan);
  if (const std::string path = yirl::launchScriptPath(q2Folder); !script)
    tell(QStringLiteral("YIRL could not write the launch script\n%1\n\n%2")
             .arg(fromStd(path), fromStd(yirl::gameFileWriteFailure(q2Folder, path, script))));
#endif
  return true;
}

std::unique_ptr<EngineProcess> startGame(AppContext& context, const yirl::LaunchPlan& plan,
                                         const LaunchProblemTeller& tell) {
  if (!plan.start) {
    tell(fromStd(plan.problem));
    return nullptr;
  }
  const GameStart start{fromStd(plan.start->program), toQStringList(plan.start->arguments),
                        fromStd(plan.start->workingFolder), fromStd(plan.start->logFile)};
  QString error;
  if (auto engine = context.platform.startGame(start, &error)) return engine;
  tell(QStringLiteral("YIRL could not start Quake II:\n%1\n\n%2").arg(start.program, error));
  return nullptr;
}

}  // namespace

LaunchOutcome writeAndStartGame(AppContext& context, const std::string& q2Folder, const yirl::LaunchPlan& plan,
                                bool start, const LaunchProblemTeller& tell) {
  LaunchOutcome outcome;
  outcome.written = writeLaunchFiles(q2Folder, plan, start, tell);
  if (!outcome.written || !start) return outcome;
  outcome.engine = startGame(context, plan, tell);
  outcome.started = outcome.engine != nullptr;
  if (outcome.started && plan.joins) yirl::rememberRecentServer(context.profile, *plan.joins);
  return outcome;
}
