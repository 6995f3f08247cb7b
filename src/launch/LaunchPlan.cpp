/*
 * Joins the command line, the engine search and the start plan into one result. The command line
 * is filled in even when no engine is found. Elsewhere than on Windows, either the start or the
 * problem is set; on Windows cmd.exe is started without a search.
 */
#include "launch/LaunchPlan.h"

#include "files/GamePaths.h"
#include "launch/CommandLine.h"

namespace yirl {

LaunchPlan planLaunch(const Profile& profile, const std::string& q2Folder, const std::string& mapEntry,
                      const std::string& searchPath) {
  CommandLineInputs inputs = readCommandLineInputs(profile);
  // Must come before composing: it replaces the stored map just read.
  inputs.q2Map = mapEntry;
  LaunchPlan launch;
  launch.commandLine = ComposeCommandLine(inputs);
#ifdef _WIN32
  // cmd.exe runs the batch file without showing its window.
  std::string batch = batchFilePath(q2Folder);
  for (char& c : batch)
    if (c == '/') c = '\\';
  launch.start = EnginePlan{"cmd.exe", {"/c", batch}, q2Folder, engineLogPath(q2Folder)};
#else
  const EngineLookup lookup{engineSetting(profile), q2Folder, searchPath, isExecutableFile};
  if (const auto engine = findEngine(lookup))
    launch.start = planEngineStart(*engine, launch.commandLine, q2Folder);
  else
    launch.problem = noEngineMessage(lookup, profile.path());
#endif
  return launch;
}

}  // namespace yirl
