// Runs a piece of a test in a forked child process that has dropped to an
// unprivileged user (nobody, 65534) when the suite runs as root, as CI does,
// so permission failures are tried for real instead of skipped. The child
// must not use gtest's assertions: `body` returns the child's exit code,
// 0 for success, and the test checks it.
#pragma once

#include <functional>
#include <string>

// The child's exit code; 125 when it could not drop its privileges, 128 plus
// the signal number when it was killed.
int runUnprivileged(const std::function<int()>& body);

// Lets the unprivileged user reach and write into `folder` and its parents
// up to the system's temporary folder (test folders are private by default).
void openFolderToEveryone(const std::string& folder);
