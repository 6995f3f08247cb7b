// A writer killed at random moments: a child process makes write after
// write, telling the parent of each one that returned, and the parent kills
// it after a random number of them and a random pause. POSIX only.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

// Runs `write(first)`, `write(first + 1)` ... in a child until it is killed
// and returns how many of them returned (the next one may have been in
// flight). A write that fails ends the child, which fails the test.
inline int writeUntilKilled(int first, const std::function<bool(int)>& write, std::mt19937& random) {
  int channel[2];
  if (::pipe(channel) != 0) {
    ADD_FAILURE() << "no pipe";
    return 0;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(channel[0]);
    for (int n = first;; ++n) {
      if (!write(n)) ::_exit(3);
      (void)!::write(channel[1], "+", 1);
    }
  }
  ::close(channel[1]);
  const int waitFor = static_cast<int>(random() % 3);
  int acknowledged = 0;
  char ack;
  while (acknowledged < waitFor && ::read(channel[0], &ack, 1) == 1) ++acknowledged;
  ::usleep(static_cast<useconds_t>(random() % 3000));
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own, status " << status;
  while (::read(channel[0], &ack, 1) == 1) ++acknowledged;
  ::close(channel[0]);
  return acknowledged;
}
