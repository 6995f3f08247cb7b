// Every file the core writes, as one table: how a test lays out its world
// with an old version of the file, and how it makes the core write the file
// the way a user's action does. The fault tests run each fault over it.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/TempDir.h"

struct WriteOutcome {
  bool ok = false;
  std::string message;  // what the user is told on failure
};

struct WrittenFile {
  std::string name;
  std::string relativePath;  // inside the test's folder
  // Where the user's message must name the file: the path, or the fixed
  // name the roster's messages use. Empty where the caller adds the path
  // (the batch file's message is composed by start-up).
  std::function<std::string(const TempDir&)> namedInMessage;
  std::function<void(const TempDir&)> prepare;  // the old file and whatever else its writer needs
  // The write whose outcome the user sees; `version` makes each write's bytes differ.
  std::function<WriteOutcome(const TempDir&, int version)> write;
  // The version the file holds, or -1 when it holds none of them whole.
  std::function<int(const std::string& bytes)> versionIn;
  // A copy that is checked against its original before each use (the
  // working copy): after a kill it may hold any version the original held,
  // as long as it holds one whole.
  bool refreshedBeforeUse = false;
};

const std::vector<WrittenFile>& writtenFiles();

// For INSTANTIATE_TEST_SUITE_P: the table's names as test names.
std::string writtenFileName(const WrittenFile& file);
// For GoogleTest's messages: the name, not the bytes of the entry.
inline void PrintTo(const WrittenFile& file, std::ostream* out) { *out << file.name; }
