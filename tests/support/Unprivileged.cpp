/*
 * Forks, runs the body in the child and hands its exit code back to the waiting parent.
 */
#include "support/Unprivileged.h"

#ifndef _WIN32  // forked children and users are POSIX
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {
constexpr uid_t kNobody = 65534;
}

int runUnprivileged(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid < 0) return 126;
  if (pid == 0) {
    // The user goes last: once root is given up, the groups can no longer be changed.
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
      ::_exit(125);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by SIGABRT, signal 6, gives 134.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

void openFolderToEveryone(const std::string& folder) {
  const std::filesystem::path top = std::filesystem::temp_directory_path();
  // The temporary folder itself keeps its mode.
  for (std::filesystem::path at = folder; !at.empty() && at != top && at != at.root_path(); at = at.parent_path())
    ::chmod(at.c_str(), 0777);
}
#endif
