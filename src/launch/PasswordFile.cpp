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
    if (c == '"') return "A password with a double quote cannot be handed to Quake II.";
    if (byte < 0x20 || byte == 0x7F) return "A password with a control character cannot be handed to Quake II.";
  }
  return {};
}

std::string passwordFileText(std::string_view password) { return "set password \"" + std::string(password) + "\"\n"; }

WriteResult writePasswordFile(const std::string& q2Folder, std::string_view password) {
  const std::string path = passwordFilePath(q2Folder);
  if (const std::string problem = passwordProblem(password); !problem.empty()) return {false, problem};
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

void addPasswordExec(LaunchPlan& plan) {
  const std::vector<std::string> exec = passwordExecArguments();
#ifdef _WIN32
  // cmd.BAT's line is what starts the engine here.
  const std::size_t connect = plan.commandLine.find(" +connect ");
  plan.commandLine.insert(connect == std::string::npos ? plan.commandLine.size() : connect,
                          " " + exec[0] + " " + exec[1]);
#else
  if (!plan.start) return;
  std::vector<std::string>& arguments = plan.start->arguments;
  arguments.insert(std::find(arguments.begin(), arguments.end(), "+connect"), exec.begin(), exec.end());
#endif
}

bool removePasswordFile(const std::string& q2Folder) {
  std::error_code ec;
  std::filesystem::remove(toFsPath(passwordFilePath(q2Folder)), ec);
  return !std::filesystem::exists(std::filesystem::symlink_status(toFsPath(passwordFilePath(q2Folder)), ec));
}

}  // namespace yirl
