/*
 * Runs a program with its standard output redirected into a pipe that the parent reads byte by
 * byte. The constructor does all the set-up; when a step fails, started_ stays false and the other
 * methods do nothing. Read the output before calling wait() if there may be much of it, since a
 * child that fills the pipe blocks until someone reads.
 */
#include "support/ChildProcess.h"

#ifdef _WIN32
#include <windows.h>

#include "files/FileIo.h"
#include "setups/SetupShortcut.h"
#else
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

#ifdef _WIN32
// Ends a killed process with this code, so that a kill is told from an exit.
constexpr UINT kKilledCode = 0xDEAD;
#endif

}  // namespace

#ifndef _WIN32
extern "C" char** environ;
#endif

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
#ifdef _WIN32
  std::string words = yirl::windowsCommandLineArgument(program);
  for (const std::string& argument : arguments) words += " " + yirl::windowsCommandLineArgument(argument);
  std::wstring line = yirl::toFsPath(words).wstring();
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  // The pipe is created with both ends inheritable because the child needs the write end; the read
  // end loses that right straight afterwards.
  if (!::CreatePipe(&readEnd, &writeEnd, &inherited, 0)) return;
  ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION info{};
  started_ = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info);
  ::CloseHandle(writeEnd);  // the end of its output is then the end of the pipe
  if (!started_) {
    ::CloseHandle(readEnd);
    return;
  }
  ::CloseHandle(info.hThread);
  process_ = info.hProcess;
  output_ = readEnd;
#else
  int pipe[2];
  if (::pipe(pipe) != 0) return;
  // The child carries these actions out in order: the write end becomes its standard output, then
  // both original pipe descriptors are closed.
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  ::posix_spawn_file_actions_addclose(&actions, pipe[0]);
  ::posix_spawn_file_actions_addclose(&actions, pipe[1]);
  std::vector<char*> words{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) words.push_back(const_cast<char*>(argument.c_str()));
  words.push_back(nullptr);
  // posix_spawn does not search PATH, so `program` must be a path. The parent's write end is
  // closed next, or readByte() would keep waiting after the child has ended.
  started_ = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, words.data(), environ) == 0;
  ::posix_spawn_file_actions_destroy(&actions);
  ::close(pipe[1]);
  if (!started_) {
    ::close(pipe[0]);
    return;
  }
  output_ = pipe[0];
#endif
}

ChildProcess::~ChildProcess() {
  if (!started_) return;
  // Waiting after the kill reaps the child, so no zombie stays behind on POSIX. Both calls return
  // at once if wait() already ran.
  kill();
  wait();
#ifdef _WIN32
  ::CloseHandle(output_);
  ::CloseHandle(process_);
#else
  ::close(output_);
#endif
}

std::optional<char> ChildProcess::readByte() {
  if (!started_) return std::nullopt;
  char byte = 0;
#ifdef _WIN32
  DWORD got = 0;
  if (!::ReadFile(output_, &byte, 1, &got, nullptr) || got != 1) return std::nullopt;
#else
  ssize_t got;
  do got = ::read(output_, &byte, 1);
  while (got < 0 && errno == EINTR);
  if (got != 1) return std::nullopt;
#endif
  return byte;
}

void ChildProcess::kill() {
  // Once wait() has reaped the child, its process id may belong to another process, so no signal
  // may go out after that.
  if (!started_ || ended_) return;
#ifdef _WIN32
  ::TerminateProcess(process_, kKilledCode);
#else
  ::kill(pid_, SIGKILL);
#endif
}

std::optional<int> ChildProcess::wait() {
  if (!started_ || ended_) return exitCode_;
  ended_ = true;
#ifdef _WIN32
  ::WaitForSingleObject(process_, INFINITE);
  DWORD code = 0;
  ::GetExitCodeProcess(process_, &code);
  if (code != kKilledCode) exitCode_ = static_cast<int>(code);
#else
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal leaves exitCode_ empty, while one that exits with 3 gives 3.
  if (WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
#endif
  return exitCode_;
}
