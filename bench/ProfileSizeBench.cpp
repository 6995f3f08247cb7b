// Cost of a profile read and write as the dialogs make them, one key at a
// time, on profiles of 20, 200 and 2,000 keys. Every call goes to the file:
// a read parses it, a write locks, re-reads and replaces it (with a flush
// to disk, so the write's figure depends on the file system).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "settings/Profile.h"

namespace fs = std::filesystem;

namespace {

// A profile of `keys` keys in sections of 20, in a fresh temporary folder.
class ProfileOnDisk {
 public:
  explicit ProfileOnDisk(int keys)
      : folder_(fs::temp_directory_path() / ("yirl-bench-profile-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(keys))),
        profile_((fs::create_directories(folder_), (folder_ / "yirl.ini").string())) {
    for (int i = 0; i < keys; ++i) profile_.WriteProfileInt(sectionOf(i), "Key" + std::to_string(i), i);
  }
  ~ProfileOnDisk() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  static std::string sectionOf(int key) { return "Section" + std::to_string(key / 20); }
  yirl::Profile& profile() { return profile_; }

 private:
  fs::path folder_;
  yirl::Profile profile_;
};

// The last key: the furthest a lookup goes.
void BM_ProfileRead(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  ProfileOnDisk disk(keys);
  const std::string section = ProfileOnDisk::sectionOf(keys - 1);
  const std::string key = "Key" + std::to_string(keys - 1);
  for (auto _ : state) benchmark::DoNotOptimize(disk.profile().GetProfileString(section, key, ""));
}

// A new value for the middle key each time, so the file really changes.
void BM_ProfileWrite(benchmark::State& state) {
  const int keys = static_cast<int>(state.range(0));
  ProfileOnDisk disk(keys);
  const std::string section = ProfileOnDisk::sectionOf(keys / 2);
  const std::string key = "Key" + std::to_string(keys / 2);
  int value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(disk.profile().WriteProfileInt(section, key, ++value));
}

}  // namespace

BENCHMARK(BM_ProfileRead)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProfileWrite)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);
