// Cost of the roster operations the bot setup dialog calls at every click,
// on a roster of the usual size and on a very long one. The argument is the
// number of bot lines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "roster/BotRoster.h"
#include "settings/Profile.h"

namespace fs = std::filesystem;

namespace {

// A Quake II folder with a roster of `lines` bots in a fresh temporary folder.
class RosterOnDisk {
 public:
  explicit RosterOnDisk(int lines)
      : folder_(fs::temp_directory_path() / ("yirl-bench-" + std::to_string(::getpid()) + "-" + std::to_string(lines))),
        profile_((fs::create_directories(folder_ / "yir"), (folder_ / "yirl.ini").string())),
        roster_(profile_, (folder_ / "bots_tmp.q2g").string()) {
    profile_.WriteProfileString("Setup", "Q2PATH", folder_.string());
    std::ofstream out(folder_ / "yir" / "bots.cfg", std::ios::binary);
    out << "// benchmark roster\n[BOTS]\n";
    for (int i = 1; i <= lines; ++i) out << "Bot" << i << " male/grunt 3 2 4 1 7\n";
  }
  ~RosterOnDisk() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  yirl::BotRoster& roster() { return roster_; }

 private:
  fs::path folder_;
  yirl::Profile profile_;
  yirl::BotRoster roster_;
};

void BM_ListBots(benchmark::State& state) {
  RosterOnDisk disk(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(disk.roster().ListBots());
}

// The 500th record: the furthest one LoadBot finds.
void BM_LoadBot(benchmark::State& state) {
  RosterOnDisk disk(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(disk.roster().LoadBot("bot500"));
}

// A save that changes the record each time, so the roster is really rewritten.
void BM_SaveBot(benchmark::State& state) {
  RosterOnDisk disk(static_cast<int>(state.range(0)));
  disk.roster().RefreshWorkingCopy();
  yirl::BotRecord record{"Bot250", "female", "athena", 1, 2, 3, 4, 5};
  for (auto _ : state) {
    record.aggression = record.aggression % 5 + 1;
    benchmark::DoNotOptimize(disk.roster().SaveBot(record));
  }
}

}  // namespace

BENCHMARK(BM_ListBots)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBot)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveBot)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);
