// Cost of confirming the bot options: composing loader.cfg, the commit's
// profile writes and file, the fields and bot fragment stored after it, and
// loading the custom maps. The profile holds 200 custom maps and every other
// container full, as a long-used installation would. The argument is the
// number of bots in the committed container.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "LongUsedInstallation.h"
#include "bots/BotFlags.h"
#include "bots/BotOptionsCommit.h"
#include "maps/CustomMaps.h"
#include "settings/Profile.h"

namespace {

using bench::botNames;
using bench::kFullContainer;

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

void BM_ComposeLoaderCfg(benchmark::State& state) {
  const yirl::LoaderInputs in = deathMatchWith(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(yirl::composeLoaderCfg(in, "Ranger"));
}

void BM_CommitBotOptions(benchmark::State& state) {
  bench::LongUsedInstallation disk("options");
  const yirl::LoaderInputs in = deathMatchWith(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(yirl::commitBotOptions(disk.profile(), in));
  state.SetComplexityN(state.range(0));
}

void BM_ConfirmBotOptions(benchmark::State& state) {
  bench::LongUsedInstallation disk("options");
  yirl::BotOptionsFields fields = yirl::loadBotOptionsFields(disk.profile());
  for (auto _ : state)
    benchmark::DoNotOptimize(
        yirl::confirmBotOptions(disk.profile(), fields, 2, [](const std::string&) { return false; }));
}

void BM_LoadCustomMaps(benchmark::State& state) {
  bench::LongUsedInstallation disk("options");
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
