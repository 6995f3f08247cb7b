// How the command line becomes a running game on a system without cmd.exe:
// the engine is started directly, without a shell, in the Quake II folder,
// with the command line's words after the first as its arguments.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/Profile.h"

namespace yirl {

// Engines looked for, in this order, in the Quake II folder and then on PATH.
const std::vector<std::string>& knownEngineNames();

// The command line's words, split on blanks as cmd.exe hands them to a program.
std::vector<std::string> splitCommandLine(const std::string& commandLine);

struct EngineLookup {
  std::string engineSetting;  // "Setup"/Engine; empty means look for one
  std::string q2Folder;
  std::string searchPath;     // the PATH variable
  std::function<bool(const std::string&)> isExecutable;
};

// The engine's executable, or nothing when none was found.
std::optional<std::string> findEngine(const EngineLookup& lookup);

// Whether the path names a file this user may run.
bool isExecutableFile(const std::string& path);

// What to tell the user when no engine could be found: what was looked for
// and where to set one.
std::string noEngineMessage(const EngineLookup& lookup, const std::string& profilePath);

struct EnginePlan {
  std::string program;
  std::vector<std::string> arguments;
  std::string workingFolder;
  std::string logFile;
};

EnginePlan planEngineStart(const std::string& engine, const std::string& commandLine, const std::string& q2Folder);

// Beside the batch file: the engine's output, for diagnosing a failed start.
std::string engineLogPath(const std::string& q2Folder);

}  // namespace yirl
