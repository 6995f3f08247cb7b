// A program the test starts and may kill, with its standard output read
// through a pipe: the same steps on Linux and Windows.
#pragma once

#include <optional>
#include <string>
#include <vector>

class ChildProcess {
 public:
  // Starts `program` with `arguments`, each passed whole.
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
  // Kills it when it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return started_; }
  // The next byte it writes, waiting for it; nothing at the end of its output.
  std::optional<char> readByte();
  // Ends it at once, wherever it is: SIGKILL, TerminateProcess.
  void kill();
  // Waits for its end: its exit code, or nothing when it was killed.
  std::optional<int> wait();

 private:
  bool started_ = false;
  bool ended_ = false;
  std::optional<int> exitCode_;
#ifdef _WIN32
  void* process_ = nullptr;
  void* output_ = nullptr;
#else
  int pid_ = -1;
  int output_ = -1;
#endif
};

// Where the tests' writer program is (tests/support/TestWriter.cpp).
inline std::string testWriterProgram() { return YIRL_TEST_WRITER; }
