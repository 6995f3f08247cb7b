// The launch as shell text: the preview the player sees and copies, and
// cmd.sh, which starts the last prepared game from a terminal or a desktop
// shortcut without YIRL.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/FileIo.h"
#include "launch/LaunchPlan.h"

namespace yirl {

// The text in single quotes, so that a POSIX shell takes it as one word
// whatever it holds.
std::string shellQuoted(std::string_view text);

// The text as a person would type it for a POSIX shell: as it is when the
// shell takes it as one word unchanged (letters, digits and _ @ % + : , . / -),
// else in single quotes.
std::string shellWord(std::string_view text);

// "cd folder && program argument ...", each word quoted only where the shell
// needs it: what a launch runs, and where.
std::string commandPreview(const EnginePlan& plan);
// The same, word by word ("cd", the folder, "&&", the program, ...).
std::vector<std::string> commandPreviewWords(const EnginePlan& plan);

// What the launch runs, as the player reads and copies it: on Windows what
// cmd.BAT runs, as typed at a command prompt (batchFilePreviewWords);
// elsewhere commandPreview. Only for a launch that starts something.
std::vector<std::string> launchPreviewWords(const LaunchPlan& launch);
std::string launchPreview(const LaunchPlan& launch);

// Q2PATH followed by "\yir\yirl\cmd.sh".
std::string launchScriptPath(const std::string& q2Folder);

// A POSIX sh script that changes to the working folder and execs the
// program with the arguments; when nothing can be started, one that says
// why and fails.
std::string launchScriptText(const LaunchPlan& launch);

// Writes cmd.sh and makes it executable.
WriteResult writeLaunchScript(const std::string& q2Folder, const LaunchPlan& launch);

}  // namespace yirl
