/*
 * Hands passwords to the engine through a config file instead of the command line. The text is
 * checked first, then written as "set" lines to a private file in the YIRL folder, and
 * addPasswordExec puts the matching +exec into the plan. The write functions refuse a password
 * that fails the check before they touch the disk. The exec arguments and the console line to
 * expect share one file name, so they stay in step.
 */
#include "launch/PasswordFile.h"

#include <algorithm>
#include <filesystem>

#include "files/GamePaths.h"
#include "files/PrivateFile.h"

namespace yirl {
namespace {

constexpr const char* kExecName = "yirl/password.cfg";

WriteResult writeFileText(const std::string& q2Folder, const std::string& text) {
  const std::string path = passwordFilePath(q2Folder);
  // The folder has to be there before the file can be created in it.
  makeYirlFolder(q2Folder);
  return replaceWithPrivateFile(path, text);
}

// The value goes in unescaped, so it must have passed passwordProblem: a double quote or line
// break in it would end the value early.
std::string setLine(std::string_view cvar, std::string_view value) {
  return "set " + std::string(cvar) + " \"" + std::string(value) + "\"\n";
}

}  // namespace

std::string passwordFilePath(const std::string& q2Folder) { return gamePath(q2Folder, "\\yir\\yirl\\password.cfg"); }

std::vector<std::string> passwordExecArguments() { return {"+exec", kExecName}; }

std::string passwordExecLine() { return std::string("execing ") + kExecName; }

std::string passwordProblem(std::string_view password) {
  for (const char c : password) {
    // Plain char may be signed, and then bytes above 0x7F would be negative and slip past the
    // range checks below.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n' || c == '\r')
      return "The password holds a line break, but a password is one line. Type it again, or paste it without "
             "the line break.";
    // The game refuses to send a value with either of these to the server.
    if (c == '"') return "Quake II cannot send a password with a double quote (\") to the server.";
    if (c == '\\') return "Quake II cannot send a password with a backslash (\\) to the server.";
    if (byte < 0x20 || byte == 0x7F) return "A password with a control character cannot be handed to Quake II.";
    // It would send such a character with its top bit cleared: another password.
    if (byte > 0x7F)
      return "Quake II can send only the plain characters of the keyboard in a password: letters without accents, "
             "digits and punctuation.";
  }
  // Only ASCII bytes get this far, so the size in bytes is the number of characters; exactly
  // kPasswordLimit still passes.
  if (password.size() > kPasswordLimit)
    return "Quake II sends a password of at most " + std::to_string(kPasswordLimit) + " characters.";
  return {};
}

std::string passwordFileText(std::string_view password) { return setLine("password", password); }

// Reports one problem at a time, the server password's before the RCON password's.
std::string serverPasswordsProblem(const ServerPasswords& passwords) {
  if (const std::string problem = passwordProblem(passwords.password); !problem.empty())
    return "Server password: " + problem;
  if (const std::string problem = passwordProblem(passwords.rconPassword); !problem.empty())
    return "RCON password: " + problem;
  return {};
}

std::string serverPasswordFileText(const ServerPasswords& passwords) {
  std::string text;
  if (!passwords.password.empty()) text += setLine("password", passwords.password);
  if (!passwords.rconPassword.empty()) text += setLine("rcon_password", passwords.rconPassword);
  return text;
}

WriteResult writePasswordFile(const std::string& q2Folder, std::string_view password) {
  if (const std::string problem = passwordProblem(password); !problem.empty()) return {false, problem};
  return writeFileText(q2Folder, passwordFileText(password));
}

WriteResult writeServerPasswordFile(const std::string& q2Folder, const ServerPasswords& passwords) {
  if (const std::string problem = serverPasswordsProblem(passwords); !problem.empty()) return {false, problem};
  return writeFileText(q2Folder, serverPasswordFileText(passwords));
}

void addPasswordExec(LaunchPlan& plan) {
  const std::vector<std::string> exec = passwordExecArguments();
#ifdef _WIN32
  // cmd.BAT's line is what starts the engine here.
  std::size_t at = plan.commandLine.find(" +connect ");
  if (at == std::string::npos) at = plan.commandLine.find(" +map ");
  // The match starts at the blank before the word, so the inserted text brings its own leading
  // blank: "x +map y" becomes "x +exec yirl/password.cfg +map y".
  plan.commandLine.insert(at == std::string::npos ? plan.commandLine.size() : at, " " + exec[0] + " " + exec[1]);
#else
  if (!plan.start) return;
  std::vector<std::string>& arguments = plan.start->arguments;
  const auto at = std::find_if(arguments.begin(), arguments.end(),
                               [](const std::string& word) { return word == "+connect" || word == "+map"; });
  // When neither word is found, `at` is the end and the insert appends.
  arguments.insert(at, exec.begin(), exec.end());
#endif
}

WriteResult removePasswordFile(const std::string& q2Folder) {
  const std::string path = passwordFilePath(q2Folder);
  std::error_code ec;
  // A file that is already gone sets no error, so removing twice succeeds.
  std::filesystem::remove(toFsPath(path), ec);
  if (ec) return {false, "Cannot remove " + path + ": " + ec.message()};
  return {};
}

}  // namespace yirl
