#include "launch/LaunchPlan.h"

#include <filesystem>

#include "files/FileIo.h"
#include "files/GamePaths.h"
#include "launch/CommandLine.h"
#include "launch/ExtraArguments.h"
#include "net/ServerProfile.h"

namespace yirl {

std::optional<std::string> missingGameFolderProblem(const std::string& q2Folder) {
  std::error_code ec;
  if (q2Folder.empty() || std::filesystem::is_directory(toFsPath(q2Folder), ec)) return std::nullopt;
  return "The Quake II folder " + q2Folder +
         " is missing.\n\nChoose your Quake II folder with the \"...\" button in YIRL's main dialog.";
}

LaunchPlan planLaunch(const Profile& profile, const std::string& q2Folder, const std::string& mapEntry,
                      [[maybe_unused]] const std::string& searchPath, const std::optional<ServerAddress>& joinOnce) {
  CommandLineInputs inputs = readCommandLineInputs(profile);
  inputs.q2Map = mapEntry;
  if (joinOnce) {
    inputs.ipConnect = 1;
    inputs.ipConnect4 = joinOnce->host();
    inputs.port = std::to_string(joinOnce->port);
  }
  const ExtraArguments extra = readExtraArguments(profile);
  LaunchPlan launch;
  launch.joins = joinOnce ? joinOnce : connectServer(profile);
  launch.commandLine = withExtraArguments(ComposeCommandLine(inputs), extra.words);
  // Not the engine's fault: nothing can start in a folder that is not there.
  if (auto missing = missingGameFolderProblem(q2Folder)) {
    launch.problem = std::move(*missing);
    return launch;
  }
  // Refused extra arguments are left out of every file, and nothing starts
  // until they are mended.
  if (!extra.usable()) {
    launch.problem = extra.refusal + " Change them under \"Game Options\".";
    return launch;
  }
#ifdef _WIN32
  // cmd.exe runs the batch file without showing its window, and with /q
  // without echoing its lines into the engine's output before the engine's own.
  std::string batch = batchFilePath(q2Folder);
  for (char& c : batch)
    if (c == '/') c = '\\';
  launch.start = EnginePlan{"cmd.exe", {"/q", "/c", batch}, q2Folder, engineLogPath(q2Folder)};
#else
  const EngineLookup lookup{engineSetting(profile), q2Folder, searchPath, isExecutableFile};
  if (const auto engine = findEngine(lookup)) {
    // The extra words as the batch file holds them: one with a blank in
    // double quotes, which the game reads as one value.
    launch.start = planEngineStart(*engine, launch.commandLine, q2Folder);
  } else {
    launch.problem = noEngineMessage(lookup, profile.path());
  }
#endif
  return launch;
}

}  // namespace yirl
