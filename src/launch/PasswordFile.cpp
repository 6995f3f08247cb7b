#include "launch/PasswordFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "files/GamePaths.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace yirl {
namespace {

constexpr const char* kExecName = "yirl/password.cfg";

}  // namespace

std::string passwordFilePath(const std::string& q2Folder) { return gamePath(q2Folder, "\\yir\\yirl\\password.cfg"); }

std::vector<std::string> passwordExecArguments() { return {"+exec", kExecName}; }

std::string passwordExecLine() { return std::string("execing ") + kExecName; }

std::string passwordProblem(std::string_view password) {
  for (const char c : password) {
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
  if (password.size() > kPasswordLimit)
    return "Quake II sends a password of at most " + std::to_string(kPasswordLimit) + " characters.";
  return {};
}

std::string passwordFileText(std::string_view password) { return "set password \"" + std::string(password) + "\"\n"; }

WriteResult writePasswordFile(const std::string& q2Folder, std::string_view password) {
  const std::string path = passwordFilePath(q2Folder);
  if (const std::string problem = passwordProblem(password); !problem.empty()) return {false, problem};
  makeYirlFolder(q2Folder);
  std::error_code ec;
  std::filesystem::remove(toFsPath(path), ec);  // a link itself, never its target
#ifndef _WIN32
  // Born private: the atomic writer keeps an existing file's permissions.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return {false, "Cannot write " + path + ": " + std::strerror(errno)};
  ::close(fd);
#endif
  return writeFileAtomically(path, passwordFileText(password));
}

void addPasswordExec(std::vector<std::string>& arguments) {
  auto connect = std::find(arguments.begin(), arguments.end(), "+connect");
  const std::vector<std::string> exec = passwordExecArguments();
  arguments.insert(connect, exec.begin(), exec.end());
}

WriteResult removePasswordFile(const std::string& q2Folder) {
  const std::string path = passwordFilePath(q2Folder);
  std::error_code ec;
  std::filesystem::remove(toFsPath(path), ec);
  if (ec) return {false, "Cannot remove " + path + ": " + ec.message()};
  return {};
}

}  // namespace yirl
