// Cost of storing many profile keys: one write at a time (each locks,
// re-reads, replaces and flushes the file) against one batch of them. The
// argument is the number of keys, as a dialog's OK or a commit stores them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "settings/Profile.h"
#include "settings/ProfileBatch.h"

namespace fs = std::filesystem;

namespace {

// A profile in a fresh temporary folder, already holding the keys written,
// so that every run rewrites a file of the same size.
class ProfileOnDisk {
 public:
  explicit ProfileOnDisk(const char* name)
      : folder_(fs::temp_directory_path() / ("yirl-bench-" + std::to_string(::getpid()) + "-" + name)),
        profile_((folder_ / "yirl.ini").string()) {}
  ~ProfileOnDisk() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  yirl::Profile& profile() { return profile_; }

 private:
  fs::path folder_;
  yirl::Profile profile_;
};

void writeKeys(yirl::Profile& profile, int keys, int round) {
  for (int i = 0; i < keys; ++i) profile.WriteProfileInt("Players" + std::to_string(i % 7), std::to_string(i), round);
}

void BM_ProfileSingleWrites(benchmark::State& state) {
  ProfileOnDisk disk("single");
  const int keys = static_cast<int>(state.range(0));
  int round = 0;
  for (auto _ : state) writeKeys(disk.profile(), keys, ++round);
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_ProfileSingleWrites)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_ProfileBatch(benchmark::State& state) {
  ProfileOnDisk disk("batch");
  const int keys = static_cast<int>(state.range(0));
  int round = 0;
  for (auto _ : state) {
    yirl::ProfileBatch batch(disk.profile());
    writeKeys(disk.profile(), keys, ++round);
    if (!batch.commit()) state.SkipWithError("the batch was not stored");
  }
  state.SetItemsProcessed(state.iterations() * keys);
}
BENCHMARK(BM_ProfileBatch)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
