// The launch as shell text: the preview the player sees and copies, and
// cmd.sh, which starts the last prepared game from a terminal or a desktop
// shortcut without YIRL.
#pragma once

#include <string>
#include <string_view>

#include "files/FileIo.h"
#include "launch/LaunchPlan.h"

namespace yirl {

// The text in single quotes, so that a POSIX shell takes it as one word
// whatever it holds.
std::string shellQuoted(std::string_view text);

// "cd 'folder' && 'program' 'argument' ...": what a launch runs, and where.
std::string commandPreview(const EnginePlan& plan);

// Q2PATH followed by "\yir\yirl\cmd.sh".
std::string launchScriptPath(const std::string& q2Folder);

// A POSIX sh script that changes to the working folder and execs the
// program with the arguments; when nothing can be started, one that says
// why and fails.
std::string launchScriptText(const LaunchPlan& launch);

// Writes cmd.sh and makes it executable.
WriteResult writeLaunchScript(const std::string& q2Folder, const LaunchPlan& launch);

}  // namespace yirl
