// A writer killed at random moments: a child process makes write after
// write, telling the test of each one that returned with a "+" on its
// standard output, and the test kills it after a random number of them and
// a random pause.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"

// Returns how many of the writer's writes returned (the next one may have
// been in flight). A write that fails ends the writer, which fails the test.
inline int killAtRandom(ChildProcess& writer, std::mt19937& random) {
  if (!writer.started()) {
    ADD_FAILURE() << "the writer did not start";
    return 0;
  }
  const int waitFor = static_cast<int>(random() % 3);
  int acknowledged = 0;
  while (acknowledged < waitFor && writer.readByte()) ++acknowledged;
  std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
  writer.kill();
  const std::optional<int> code = writer.wait();
  EXPECT_FALSE(code) << "the writer failed on its own, exit code " << code.value_or(0);
  while (writer.readByte()) ++acknowledged;
  return acknowledged;
}

// The tests' writer program (tests/support/TestWriter.cpp) with
// `arguments`, one of its "...-until-killed" tasks: Linux and Windows.
inline int writeUntilKilled(const std::vector<std::string>& arguments, std::mt19937& random) {
  ChildProcess writer(testWriterProgram(), arguments);
  return killAtRandom(writer, random);
}
