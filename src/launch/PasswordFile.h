// The password for a server that asks for one, handed to the engine without
// a command line: a file of YIRL's own, readable only by the player, that the
// engine runs with +exec and YIRL removes once the engine has read it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/FileIo.h"
#include "launch/LaunchPlan.h"

namespace yirl {

// The file, in the mod's YIRL folder.
std::string passwordFilePath(const std::string& q2Folder);
// What the command line says: the file's name as the engine finds it in the
// game folder.
std::vector<std::string> passwordExecArguments();
// The console line the engine prints when it runs the file.
std::string passwordExecLine();

// Why the password cannot be handed over (a quote or a control character
// would end its console line early), or empty.
std::string passwordProblem(std::string_view password);

// The file's text: one console line that sets the password.
std::string passwordFileText(std::string_view password);

// Writes the file, readable and writable by its owner only from the moment
// it exists; whatever was at its place before is removed first, so no link
// can send the password elsewhere.
WriteResult writePasswordFile(const std::string& q2Folder, std::string_view password);

// The plan with the file's +exec before its +connect, so the password is set
// before the engine joins; at the end when there is no +connect. In the
// started arguments, and on Windows, where cmd.BAT's line starts the engine,
// in that line.
void addPasswordExec(LaunchPlan& plan);

// Removes the file; true when it is gone.
bool removePasswordFile(const std::string& q2Folder);

}  // namespace yirl
