// A second process that writes the files the tests share with it, on Linux
// and Windows alike, so that the lock and the atomic replace are tried
// across processes on both. Its arguments say what it writes:
//   keys PROFILE SECTION COUNT      K0=0 ... K(COUNT-1), one write each
//   batches PROFILE SECTION BATCHES KEYS
//                                   BATCHES batches of KEYS keys each: batch
//                                   b writes K(b*KEYS) ... as b
//   keys-until-killed PROFILE SECTION FIRST
//                                   K(FIRST)=FIRST, K(FIRST+1) ... for ever
//   batches-until-killed PROFILE SECTION KEYS
//                                   batch after batch of K0 ... K(KEYS-1),
//                                   each holding its round, 1, 2 ...
//   bots-until-killed PROFILE WORKING_COPY FIRST
//                                   adds bot B(FIRST), B(FIRST+1) ... to the
//                                   roster of the profile's Quake II folder
//   file-until-killed FOLDER NAME FIRST VERSIONS
//                                   writes version FIRST, FIRST+1 ... (each
//                                   modulo VERSIONS) of the written file NAME
//                                   (tests/core/faults/WrittenFiles.h) in the
//                                   test's FOLDER
// A "+" on standard output follows each write (or batch) that returned. A
// write that fails ends it with 3; wrong arguments with 2.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/faults/WrittenFiles.h"
#include "roster/BotRoster.h"
#include "settings/Profile.h"
#include "settings/ProfileBatch.h"

namespace {

void acknowledge() {
  std::fputc('+', stdout);
  std::fflush(stdout);
}

std::string key(int n) { return "K" + std::to_string(n); }

// One of the written files of the fault tests, in the test's folder.
int writeFileUntilKilled(const std::string& folderPath, const std::string& name, int first, int versions) {
  const TempDir folder(folderPath);
  for (const WrittenFile& file : writtenFiles()) {
    if (file.name != name) continue;
    for (int n = first;; ++n) {
      if (!file.write(folder, n % versions).ok) return 3;
      acknowledge();
    }
  }
  return 2;
}

int run(const std::string& what, const std::string& path, const std::string& name, int number, int keys) {
  if (what == "file-until-killed") return writeFileUntilKilled(path, name, number, keys);
  yirl::Profile profile(path);
  if (what == "keys") {
    for (int n = 0; n < number; ++n)
      if (!profile.WriteProfileInt(name, key(n), n)) return 3;
  } else if (what == "batches") {
    for (int b = 0; b < number; ++b) {
      const yirl::ProfileBatch batch(profile);
      for (int k = 0; k < keys; ++k) profile.WriteProfileInt(name, key(b * keys + k), b);
    }
  } else if (what == "keys-until-killed") {
    for (int n = number;; ++n) {
      if (!profile.WriteProfileInt(name, key(n), n)) return 3;
      acknowledge();
    }
  } else if (what == "batches-until-killed") {
    for (int round = 1;; ++round) {
      {
        const yirl::ProfileBatch batch(profile);
        for (int k = 0; k < number; ++k) profile.WriteProfileInt(name, key(k), round);
      }
      acknowledge();
    }
  } else if (what == "bots-until-killed") {
    const yirl::BotRoster roster(profile, name);
    for (int n = number;; ++n) {
      if (!roster.AddBot("B" + std::to_string(n)).ok()) return 3;
      acknowledge();
    }
  } else {
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  return run(argv[1], argv[2], argv[3], std::atoi(argv[4]), argc > 5 ? std::atoi(argv[5]) : 0);
}
