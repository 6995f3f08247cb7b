// The password for a server that asks for one, and the passwords of a
// dedicated server YIRL hosts, handed to the engine without a command line:
// a file of YIRL's own, readable only by the player, that the engine runs
// with +exec and YIRL removes once the engine has read it.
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

// The longest password the game sends to a server.
constexpr std::size_t kPasswordLimit = 63;

// Why the password cannot be handed over, or empty: a line break, a quote or
// a control character would end its console line early, and the game would
// not send a backslash, a character beyond ASCII or a longer password as
// typed.
std::string passwordProblem(std::string_view password);

// The file's text: one console line that sets the password.
std::string passwordFileText(std::string_view password);

// What a hosted server asks of players (`password`) and of a remote console
// (`rcon_password`); empty ones are not set.
struct ServerPasswords {
  std::string password;
  std::string rconPassword;
  bool empty() const { return password.empty() && rconPassword.empty(); }
};
// Why one of them cannot be handed over (passwordProblem, naming which), or
// empty.
std::string serverPasswordsProblem(const ServerPasswords& passwords);
// A console line for each password set.
std::string serverPasswordFileText(const ServerPasswords& passwords);

// Writes the file, readable and writable by its owner only from the moment
// it exists; whatever was at its place before is removed first, so no link
// can send the password elsewhere. The mod's "yirl" folder is made when it
// is missing.
WriteResult writePasswordFile(const std::string& q2Folder, std::string_view password);
// The same file for a hosted server.
WriteResult writeServerPasswordFile(const std::string& q2Folder, const ServerPasswords& passwords);

// The plan with the file's +exec before its +connect, so the password is set
// before the engine joins, or before its +map, whose later commands wait for
// the first player; at the end when there is neither. In the started
// arguments, and on Windows, where cmd.BAT's line starts the engine, in that
// line.
void addPasswordExec(LaunchPlan& plan);

// Removes the file; fails, saying why, when it is still there.
WriteResult removePasswordFile(const std::string& q2Folder);

}  // namespace yirl
