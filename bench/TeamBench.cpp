// Cost of balancing teams by strength: 24 bots (the most the exact split
// takes) and 499 (a full roster, the greedy split improved by swaps), on
// the two CTF teams and on four TeamPlay teams, with the human on the first
// team. Strengths are drawn as skills of 1 to 5 give them, all bots
// starting on one team. BM_BalanceHardTeams is the slowest 24-bot roster a
// search over many thousands of rosters of narrow strength ranges found.
#include <benchmark/benchmark.h>

#include <random>

#include "teams/TeamSplit.h"

namespace {

yirl::TeamProblem rosterOf(int bots, int teams) {
  std::mt19937 random(static_cast<unsigned>(bots * 10 + teams));
  std::uniform_int_distribution<int> skill(1, 5);
  yirl::TeamProblem problem;
  for (int i = 0; i < bots; ++i)
    problem.strengths.push_back(skill(random) + skill(random) + skill(random) + skill(random));
  problem.teamCount = teams;
  problem.humanTeam = 0;
  problem.humanStrength = 12;
  return problem;
}

void BM_BalanceTeams(benchmark::State& state) {
  const yirl::TeamProblem problem = rosterOf(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
  const yirl::TeamAssignment allOnOne(problem.strengths.size(), 0);
  for (auto _ : state) benchmark::DoNotOptimize(yirl::balanceTeams(problem, allOnOne));
  state.counters["spread"] = static_cast<double>(yirl::strengthSpread(problem, yirl::balanceTeams(problem, allOnOne)));
}

void BM_BalanceHardTeams(benchmark::State& state) {
  const yirl::TeamProblem problem{
      {16, 16, 17, 16, 16, 18, 20, 16, 20, 16, 20, 16, 16, 16, 18, 20, 16, 16, 15, 16, 16, 19, 19, 16}, 4, 3, 15};
  const yirl::TeamAssignment nowhere(problem.strengths.size(), -1);
  for (auto _ : state) benchmark::DoNotOptimize(yirl::balanceTeams(problem, nowhere));
}

}  // namespace

// Teams, then bots: scripts/bench.sh compares the sizes of the last argument.
BENCHMARK(BM_BalanceTeams)->ArgsProduct({{2, 4}, {24, 499}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceHardTeams)->Arg(24)->Unit(benchmark::kMillisecond);
