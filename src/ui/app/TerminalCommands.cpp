#include "ui/app/TerminalCommands.h"

#include <QRegularExpression>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bots/BotOptionsCommit.h"
#include "files/FileIo.h"
#include "launch/CommandLine.h"
#include "launch/EngineConsole.h"
#include "launch/LaunchPlan.h"
#include "launch/LaunchScript.h"
#include "maps/MapSelection.h"
#include "settings/ProfileReadSession.h"
#include "setups/SetupLaunch.h"
#include "setups/SetupLoad.h"
#include "setups/SetupStore.h"
#include "ui/app/GameLaunch.h"
#include "ui/app/StandardOutput.h"
#include "ui/engine/EngineConsole.h"
#include "ui/setups/UnicodeSetupNames.h"

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

void printLine(const QString& text) { writeToStandardOutput(text + '\n'); }

const QString kNoFolder =
    QStringLiteral("YIRL has no Quake II folder yet: start yirl without options and choose it in the wizard.");

// Whether the plan can start the game in that folder; when it cannot, tells
// why. Settings that exist but cannot be read hide the
// folder rather than lack it.
bool canStart(const yirl::Profile& profile, const std::string& q2Folder, const yirl::LaunchPlan& plan,
              const FailureTelling& failures) {
  if (q2Folder.empty()) {
    std::error_code ec;
    if (std::filesystem::exists(yirl::toFsPath(profile.path()), ec) && !yirl::readFileBytes(profile.path()))
      failures.tell(QStringLiteral("YIRL cannot read its settings file %1, so it does not know the Quake II folder.")
                        .arg(fromStd(profile.path())));
    else
      failures.tell(kNoFolder);
    return false;
  }
  if (!plan.start) {
    failures.tell(fromStd(plan.problem));
    return false;
  }
  return true;
}

// The stored setup that `wanted` names in any letter case.
std::optional<std::string> findSetup(const yirl::SetupStore& store, const QString& wanted,
                                     const FailureTelling& failures) {
  const std::optional<std::string> name = store.find(wanted.toStdString());
  if (!name)
    failures.tell(QStringLiteral("There is no saved setup named \"%1\"; yirl --list-setups lists them.").arg(wanted));
  return name;
}

int listSetups(AppContext& context) {
  const yirl::SetupStore store = setupStoreOf(context.profile);
  for (const std::string& name : store.names()) printLine(fromStd(name));
  return 0;
}

int printCommand(AppContext& context, const QString& setupName, const FailureTelling& failures) {
  yirl::Profile& profile = context.profile;
  std::string q2Folder;
  yirl::LaunchPlan plan;
  if (setupName.isEmpty()) {
    const yirl::ProfileReadSession session(profile);
    q2Folder = profile.GetProfileString("Setup", "Q2PATH", "");
    plan = yirl::planLaunch(profile, q2Folder, yirl::shownMapEntry(profile), context.places.searchPath);
  } else {
    const yirl::SetupStore store = setupStoreOf(profile);
    const std::optional<std::string> name = findSetup(store, setupName, failures);
    if (!name) return 1;
    yirl::SetupLaunchTrial trial = yirl::trySetupLaunch(profile, store.pathOf(*name), context.places.searchPath);
    if (!trial.readable) {
      failures.tell(fromStd(trial.message));
      return 1;
    }
    q2Folder = trial.q2Folder;
    plan = std::move(trial.plan);
  }
  if (!canStart(profile, q2Folder, plan, failures)) return 1;
  printLine(fromStd(yirl::launchPreview(plan)));
  return 0;
}

// The files a launch rewrites, as they were before it: a launch that fails
// puts them back, so a failed call changes nothing.
class FilesBefore {
 public:
  explicit FilesBefore(std::vector<std::string> paths) {
    for (std::string& path : paths) {
      std::optional<std::string> bytes = yirl::readFileBytes(path);
      kept_.push_back({std::move(path), std::move(bytes)});
    }
  }
  void putBack() const {
    for (const Kept& file : kept_) {
      if (file.bytes) {
        yirl::writeFileAtomically(file.path, *file.bytes);
      } else {
        std::error_code ec;
        std::filesystem::remove(yirl::toFsPath(file.path), ec);
      }
    }
  }

 private:
  struct Kept {
    std::string path;
    std::optional<std::string> bytes;
  };
  std::vector<Kept> kept_;
};

// Whether the started engine runs on past the time an engine that fails at
// once takes to fail, as after the launch button; when it failed, its end and
// last lines are told.
bool engineRunsOn(AppContext& context, LaunchOutcome outcome, const std::string& q2Folder,
                  const FailureTelling& failures) {
  EngineConsole console(context.platform);
  console.setEarlyExitTeller([&failures](const yirl::EngineExit& exit, const std::string& output,
                                         const std::string& logFile) {
    // The engine's lines stay lines on the terminal; the box reads as
    // the launch button's does.
    std::fputs(QString::fromStdString(yirl::earlyExitReport(exit, output, logFile)).toLocal8Bit().constData(), stderr);
    failures.showInABox(fromStd(yirl::earlyExitMessage(exit, output, logFile)));
  });
  console.follow(std::move(outcome.engine), std::nullopt);
  // Removed once read, as after the launch button: the console waits for it
  // when it ends.
  if (outcome.passwordFile) console.removePasswordFileWhenRead(q2Folder);
  // The engine goes on when the console ends: it never depends on YIRL.
  return !console.runThroughEarlyExit();
}

int launchSetup(AppContext& context, const QString& setupName, const FailureTelling& failures) {
  yirl::Profile& profile = context.profile;
  const yirl::SetupStore store = setupStoreOf(profile);
  const std::optional<std::string> name = findSetup(store, setupName, failures);
  if (!name) return 1;
  const std::string path = store.pathOf(*name);

  // Everything that can be known before the load is checked before it.
  const yirl::SetupLaunchTrial trial = yirl::trySetupLaunch(profile, path, context.places.searchPath);
  if (!trial.readable) {
    failures.tell(fromStd(trial.message));
    return 1;
  }
  if (!canStart(profile, trial.q2Folder, trial.plan, failures)) return 1;

  const yirl::SetupSnapshot settingsBefore = yirl::takeSetupSnapshot(profile);
  const int shownMapBefore = yirl::shownMapIndex(profile);
  const FilesBefore filesBefore(
      {yirl::loaderCfgPath(profile), yirl::batchFilePath(trial.q2Folder), yirl::launchScriptPath(trial.q2Folder)});
  const yirl::SetupLoadResult loaded = yirl::loadSetupFile(profile, path, *name);
  if (!loaded.loaded) {  // nothing of it was stored
    failures.tell(fromStd(loaded.message));
    return 1;
  }
  LaunchOutcome outcome;
  if (!loaded.message.empty()) {
    failures.tell(fromStd(loaded.message));
  } else {
    const yirl::LaunchPlan plan =
        yirl::planLaunch(profile, trial.q2Folder, yirl::shownMapEntry(profile), context.places.searchPath);
    // A server the player protected is not started open: the remembered
    // passwords are the ones this process knows.
    outcome = writeAndStartGame(
        context, trial.q2Folder, plan, true, [&failures](const QString& text) { failures.tell(text); },
        hostedPasswordsFor(context, plan));
  }
  // An engine that ran and failed leaves the launch as made: the setup
  // loaded and its files written, as the launch button leaves them, so
  // cmd.sh runs it again to look into the failure.
  if (outcome.started) return engineRunsOn(context, std::move(outcome), trial.q2Folder, failures) ? 0 : 1;
  yirl::restoreSetupSnapshot(profile, settingsBefore);
  if (yirl::shownMapIndex(profile) != shownMapBefore) yirl::storeShownMapIndex(profile, shownMapBefore);
  filesBefore.putBack();
  return 1;
}

}  // namespace

bool setupExists(AppContext& context, const QString& name, const FailureTelling& failures) {
  return findSetup(setupStoreOf(context.profile), name, failures).has_value();
}

QString asOneLine(const QString& text) {
  // Paragraphs become sentences of one line; a paragraph that ends without
  // a stop (a heading such as "could not write the file\nPATH") runs on
  // after a colon.
  static const QRegularExpression paragraphBreak(QStringLiteral("\\s*\\n\\s*\\n\\s*"));
  static const QRegularExpression lineBreak(QStringLiteral("[ \\t]*\\r?\\n[ \\t]*"));
  QString line;
  for (QString paragraph : text.trimmed().split(paragraphBreak, Qt::SkipEmptyParts)) {
    paragraph.replace(lineBreak, QStringLiteral(" "));
    if (!line.isEmpty())
      line += QStringLiteral(".:;!?").contains(line.back()) ? QStringLiteral(" ") : QStringLiteral(": ");
    line += paragraph;
  }
  return line;
}

void printErrorLine(const QString& text) { std::fputs((asOneLine(text) + '\n').toLocal8Bit().constData(), stderr); }

namespace {

int runAction(const CommandLineRequest& request, AppContext& context, const FailureTelling& failures) {
  using Action = CommandLineRequest::Action;
  switch (request.action) {
    case Action::Help:
      writeToStandardOutput(commandLineHelp());
      return 0;
    case Action::Version:
      printLine(versionText());
      return 0;
    case Action::ListSetups:
      return listSetups(context);
    case Action::PrintCommand:
      return printCommand(context, request.setupName, failures);
    case Action::LaunchSetup:
      return launchSetup(context, request.setupName, failures);
    case Action::OpenWindow:
    case Action::BadUsage:
      break;
  }
  printErrorLine(request.error);
  return 2;
}

}  // namespace

int runWithoutWindow(const CommandLineRequest& request, AppContext& context, const FailureTelling& failures) {
  const int code = runAction(request, context, failures);
  if (const QString failed = standardOutputFailure(); !failed.isEmpty()) {
    printErrorLine(failed);
    return code == 0 ? 1 : code;
  }
  return code;
}
