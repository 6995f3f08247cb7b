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

// The Windows game, quake2.exe, in the Quake II folder, whatever the case
// of its name; nothing when there is none.
std::optional<std::string> windowsGame(const std::string& q2Folder);

// Engines looked for, in this order, in the Quake II folder and then on PATH.
const std::vector<std::string>& knownEngineNames();

// The command line's words, split on blanks outside double quotes; a
// quoted word keeps its quotes, since the game reads its arguments as
// console text, where a double-quoted word is one value.
std::vector<std::string> splitCommandLine(const std::string& commandLine);

// "Setup"/Engine as the launch reads it: blanks around a hand-written value
// are not part of it.
std::string engineSetting(const Profile& profile);

struct EngineLookup {
  std::string engineSetting;  // "Setup"/Engine; empty means look for one
  std::string q2Folder;
  std::string searchPath;     // the PATH variable
  std::function<bool(const std::string&)> isExecutable;
};

// How one engine is run: a Linux engine by itself, the Windows game
// (quake2.exe) through wine.
struct EngineCommand {
  std::string engine;                         // the engine's file
  std::string program;                        // what is started: the engine, or wine
  std::vector<std::string> leadingArguments;  // before the command line's words
  bool throughWine() const { return program != engine; }
  bool operator==(const EngineCommand&) const = default;
};

// The automatic search, best first: the known engines in the Quake II
// folder, then each known name on the PATH, then the folder's quake2.exe
// through wine when wine is on the PATH. The setting plays no part.
std::vector<EngineCommand> findEngines(const EngineLookup& lookup);

// The engine a launch starts: the setting when there is one (a path as it
// is, a bare name on the PATH, a path to a .exe through wine), else the
// first engine the automatic search finds. Nothing when none can be run.
std::optional<EngineCommand> findEngine(const EngineLookup& lookup);

// Whether the path names a file this user may run.
bool isExecutableFile(const std::string& path);

// Why the chosen file cannot serve as the engine (missing, a folder, not
// executable, a Windows program without wine), or empty when it can.
std::string engineFileProblem(const std::string& path, const std::string& searchPath);

// What to tell the user when no engine could be found: what was looked for,
// what to install, and where to set one.
std::string noEngineMessage(const EngineLookup& lookup, const std::string& profilePath);

struct EnginePlan {
  std::string program;
  std::vector<std::string> arguments;
  std::string workingFolder;
  std::string logFile;
  bool operator==(const EnginePlan&) const = default;
};

EnginePlan planEngineStart(const EngineCommand& engine, const std::string& commandLine, const std::string& q2Folder);

// Beside the batch file: the engine's output, for diagnosing a failed start.
std::string engineLogPath(const std::string& q2Folder);
// Beside it: the output of a game started beside a dedicated server YIRL
// runs, which keeps engine.log.
std::string clientLogPath(const std::string& q2Folder);

}  // namespace yirl
