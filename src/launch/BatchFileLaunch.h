// How a launch runs on Windows: cmd.exe runs cmd.BAT, hidden, in the Quake II
// folder, and the batch file starts the folder's quake2.exe with the command
// line. Built on every system so that both test it; only the Windows program
// launches this way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "launch/EngineLaunch.h"

namespace yirl {

// Why the batch file cannot start the game: the Quake II folder holds no
// quake2.exe (in any letter case). Nothing when it does.
std::optional<std::string> missingWindowsGameProblem(const std::string& q2Folder);

// cmd.exe /c on the folder's cmd.BAT, in the folder, its output to engine.log.
EnginePlan planBatchFileStart(const std::string& q2Folder);

// What the batch file runs, as a person would type it at a Windows command
// prompt, word by word: "cd", "/d", the folder, "&&", then the command
// line's words as cmd.BAT holds them ("quake2.exe", "+set", ...).
std::vector<std::string> batchFilePreviewWords(const std::string& q2Folder, const std::string& commandLine);

}  // namespace yirl
