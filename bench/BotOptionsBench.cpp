// Cost of confirming the bot options: composing loader.cfg, the commit's
// profile writes and file, the fields and bot fragment stored after it, and
// loading the custom maps. The profile holds 200 custom maps and every other
// container full, as a long-used installation would. The argument is the
// number of bots in the committed container.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bots/BotFlags.h"
#include "bots/BotOptionsCommit.h"
#include "maps/CustomMaps.h"
#include "settings/Profile.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFullContainer = 499;
constexpr int kCustomMaps = 200;

std::vector<std::string> botNames(int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back("Bot" + std::to_string(i));
  return names;
}

yirl::LoaderInputs deathMatchWith(int bots) {
  yirl::LoaderInputs in;
  in.fields.HandicapEnable = 1;
  in.fields.map_change = 1;
  in.velocityIndex = 0;
  in.globalSkillText = "2";
  in.botStyleIndex = 0;
  in.mode = yirl::kModeDeathMatch;
  in.deathmatch = botNames(bots);
  return in;
}

class InstallationOnDisk {
 public:
  InstallationOnDisk()
      : folder_(fs::temp_directory_path() / ("yirl-bench-options-" + std::to_string(::getpid()))),
        profile_((fs::create_directories(folder_ / "yir"), (folder_ / "yirl.ini").string())) {
    profile_.WriteProfileString("Setup", "Q2PATH", folder_.string());
    profile_.WriteProfileString("Setup", "ClientName", "Ranger");
    for (int i = 0; i < kCustomMaps; ++i) yirl::addCustomMap(profile_, "custom" + std::to_string(i), i % 2 == 0);
    yirl::LoaderInputs full = deathMatchWith(kFullContainer);
    full.red = full.blue = full.deathmatch;
    full.teams.fill(full.deathmatch);
    for (int mode : {yirl::kModeDeathMatch, yirl::kModeCtf, yirl::kModeTeamPlay}) {
      full.mode = mode;
      yirl::commitBotOptions(profile_, full);
    }
  }
  ~InstallationOnDisk() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  yirl::Profile& profile() { return profile_; }

 private:
  fs::path folder_;
  yirl::Profile profile_;
};

void BM_ComposeLoaderCfg(benchmark::State& state) {
  const yirl::LoaderInputs in = deathMatchWith(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(yirl::composeLoaderCfg(in, "Ranger"));
}

void BM_CommitBotOptions(benchmark::State& state) {
  InstallationOnDisk disk;
  const yirl::LoaderInputs in = deathMatchWith(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(yirl::commitBotOptions(disk.profile(), in));
  state.SetComplexityN(state.range(0));
}

void BM_ConfirmBotOptions(benchmark::State& state) {
  InstallationOnDisk disk;
  yirl::BotOptionsFields fields = yirl::loadBotOptionsFields(disk.profile());
  for (auto _ : state)
    benchmark::DoNotOptimize(
        yirl::confirmBotOptions(disk.profile(), fields, 2, [](const std::string&) { return false; }));
}

void BM_LoadCustomMaps(benchmark::State& state) {
  InstallationOnDisk disk;
  for (auto _ : state) benchmark::DoNotOptimize(yirl::loadCustomMaps(disk.profile()));
}

}  // namespace

BENCHMARK(BM_ComposeLoaderCfg)->Arg(kFullContainer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommitBotOptions)
    ->Arg(62)
    ->Arg(125)
    ->Arg(250)
    ->Arg(kFullContainer)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ConfirmBotOptions)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadCustomMaps)->Unit(benchmark::kMillisecond)->Iterations(5);
