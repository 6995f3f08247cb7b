/*
 * Carries out a launch plan in a fixed order: the files that start the game without YIRL, then the
 * password file, then the engine itself. Problems go to the caller's teller as they occur, and the
 * returned outcome says how far the launch came. The password file needs the most care: a failed
 * start removes it here, while a successful one leaves it for the engine to read and passes the
 * duty of removing it to the caller.
 */
#include "ui/app/GameLaunch.h"

#include <QDir>

#include "files/GameFileFailure.h"
#include "files/GamePaths.h"
#include "launch/CommandLine.h"
#include "launch/LaunchScript.h"
#include "net/ServerProfile.h"
#include "ui/game/GameOptions.h"

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

QStringList toQStringList(const std::vector<std::string>& words) {
  QStringList list;
  for (const std::string& word : words) list << fromStd(word);
  return list;
}

// True means the batch file was written, whatever became of the script. `launching` changes only
// what is told: a missing folder goes unmentioned when quitting, and the closing sentence about
// Quake II appears only when a start was wanted.
bool writeLaunchFiles(const std::string& q2Folder, const yirl::LaunchPlan& plan, bool launching,
                      const LaunchProblemTeller& tell) {
  // Named as what is wrong, rather than as a batch file that cannot be
  // written; quitting, like quitting without a folder, needs no word.
  if (const auto missing = yirl::missingGameFolderProblem(q2Folder)) {
    if (launching) tell(fromStd(*missing) + QStringLiteral("\n\nQuake II was not started."));
    return false;
  }
  // The result is not looked at: without the folder the write below fails, and that failure is
  // told.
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

// A join's password takes precedence over hosted ones. The test is whether `join` is set, not
// whether it has text, so an empty join password still writes the join's file.
yirl::WriteResult writePasswords(const std::string& q2Folder, const LaunchPasswords& passwords) {
  return passwords.join ? yirl::writePasswordFile(q2Folder, *passwords.join)
                        : yirl::writeServerPasswordFile(q2Folder, passwords.hosted);
}

// Collects whichever passwords are set, so the platform code knows which words are secret; with
// only an rcon password the list has one entry.
QStringList secretsOf(const LaunchPasswords& passwords) {
  QStringList secrets;
  for (const std::string& secret :
       {passwords.join.value_or(""), passwords.hosted.password, passwords.hosted.rconPassword})
    if (!secret.empty()) secrets << fromStd(secret);
  return secrets;
}

// Null means the failure has already been told, so the caller need not tell it again.
std::unique_ptr<EngineProcess> startGame(AppContext& context, const yirl::EnginePlan& plan,
                                         const LaunchPasswords& passwords, const LaunchProblemTeller& tell) {
  const GameStart start{fromStd(plan.program), toQStringList(plan.arguments), fromStd(plan.workingFolder),
                        fromStd(plan.logFile), secretsOf(passwords)};
  QString error;
  if (auto engine = context.platform.startGame(start, &error)) return engine;
  tell(QStringLiteral("YIRL could not start Quake II:\n%1\n\n%2").arg(start.program, error));
  return nullptr;
}

}  // namespace

// Joining outranks the stored setting: a profile with Dedicated=1 hosts nothing when the plan
// joins a server. A missing entry counts as 0.
bool hostsServer(const yirl::Profile& profile, const yirl::LaunchPlan& plan) {
  return !plan.joins && profile.GetProfileInt("Game Options", "Dedicated", 0) != 0;
}

LaunchPasswords hostedPasswordsFor(const AppContext& context, const yirl::LaunchPlan& plan) {
  if (!hostsServer(context.profile, plan)) return {};
  // `join` stays unset, which sends writePasswords down its server branch.
  return {std::nullopt, hostedServerPasswords(context)};
}

LaunchOutcome writeAndStartGame(AppContext& context, const std::string& q2Folder, const yirl::LaunchPlan& plan,
                                bool start, const LaunchProblemTeller& tell, const LaunchPasswords& passwords) {
  LaunchOutcome outcome;
  // A copy, so the words added for the password file stay out of the caller's plan.
  yirl::LaunchPlan launch = plan;
#ifdef Q_OS_WIN
  // cmd.BAT's line is what starts the engine here: the +exec goes into it
  // (the password itself never does).
  if (start && !passwords.empty()) yirl::addPasswordExec(launch);
#endif
  // Runs before the checks on `start` and `launch.start`, so quitting, or a plan that cannot
  // start, still leaves an up-to-date batch file.
  outcome.written = writeLaunchFiles(q2Folder, launch, start, tell);
  if (!outcome.written || !start) return outcome;
  // `launch.start` is dereferenced further down, so a plan without one must end here, with its
  // reason told.
  if (!launch.start) {
    tell(fromStd(launch.problem));
    return outcome;
  }
  if (!passwords.empty()) {
    if (const yirl::WriteResult written = writePasswords(q2Folder, passwords); !written) {
      // Going on would start the engine without its password, for instance a server open to
      // everybody, so the launch ends here.
      tell(QStringLiteral("YIRL could not hand the password to Quake II:\n%1").arg(fromStd(written.error)));
      return outcome;
    }
#ifndef Q_OS_WIN
    yirl::addPasswordExec(launch);  // the engine's own words: cmd.BAT and cmd.sh keep none of it
#endif
  }
  outcome.engine = startGame(context, *launch.start, passwords, tell);
  outcome.started = outcome.engine != nullptr;
  // Tells the caller that the file is still on disk and now theirs to remove.
  outcome.passwordFile = outcome.started && !passwords.empty();
  // No engine is left to read the file, so it must not stay behind.
  if (!outcome.started && !passwords.empty()) removePasswordFile(q2Folder, tell);
  // Only after a successful start, so a join that never ran does not enter the recent servers.
  if (outcome.started && plan.joins) yirl::rememberRecentServer(context.profile, *plan.joins);
  return outcome;
}

void removePasswordFile(const std::string& q2Folder, const LaunchProblemTeller& tell) {
  // A failed removal is told but not returned: the launch's outcome stays as it was.
  if (const yirl::WriteResult removed = yirl::removePasswordFile(q2Folder); !removed)
    tell(QStringLiteral("YIRL could not remove the file that hands a server's password to Quake II:\n%1\n\nIt "
                        "holds the password as plain text: remove it yourself.")
             .arg(fromStd(removed.error)));
}
