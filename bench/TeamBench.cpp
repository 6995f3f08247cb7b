// Cost of balancing teams by strength: 24 bots (the most the search takes
// on more than two teams) and 499 (a full roster: the table of totals on
// two teams, the greedy split improved by swaps and by exact re-splits of
// pairs on more), on the two CTF teams and on three and four TeamPlay
// teams, with the human on the first team. Strengths are drawn as skills of
// 1 to 5 give them, all bots starting on one team. BM_BalanceHardTeams is
// the slowest 24-bot roster a search over many thousands of rosters of
// narrow strength ranges found; BM_BalanceFewStrengths a full roster of
// three strengths, where a greedy split falls short and the pairs are
// split anew most often. BM_BalanceFewStrengthsSweep balances 200 rosters
// of 25 to 60 bots of one to four strengths on three or four teams, where
// the search by counts does most of its work, and counts those whose split
// is not known to be the best and those further than a step from the bound.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>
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
  const yirl::TeamProblem problem = rosterOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const yirl::TeamAssignment allOnOne(problem.strengths.size(), 0);
  for (auto _ : state) benchmark::DoNotOptimize(yirl::balanceTeams(problem, allOnOne));
  const yirl::BalancedTeams balanced = yirl::balanceWithBound(problem, allOnOne);
  state.counters["spread"] = static_cast<double>(balanced.spread);
  state.counters["least"] = static_cast<double>(balanced.leastPossible);
}

void BM_BalanceHardTeams(benchmark::State& state) {
  const yirl::TeamProblem problem{
      {16, 16, 17, 16, 16, 18, 20, 16, 20, 16, 20, 16, 16, 16, 18, 20, 16, 16, 15, 16, 16, 19, 19, 16}, 4, 3, 15};
  const yirl::TeamAssignment nowhere(problem.strengths.size(), -1);
  for (auto _ : state) benchmark::DoNotOptimize(yirl::balanceTeams(problem, nowhere));
}

void BM_BalanceFewStrengths(benchmark::State& state) {
  std::mt19937 random(3);
  yirl::TeamProblem problem{{}, static_cast<int>(state.range(1)), 0, 12};
  for (int i = 0; i < state.range(0); ++i) problem.strengths.push_back(std::array{7, 15, 20}[random() % 3]);
  const yirl::TeamAssignment allOnOne(problem.strengths.size(), 0);
  for (auto _ : state) benchmark::DoNotOptimize(yirl::balanceTeams(problem, allOnOne));
  const yirl::BalancedTeams balanced = yirl::balanceWithBound(problem, allOnOne);
  state.counters["spread"] = static_cast<double>(balanced.spread);
  state.counters["least"] = static_cast<double>(balanced.leastPossible);
}

void BM_BalanceFewStrengthsSweep(benchmark::State& state) {
  std::mt19937 random(60);
  std::vector<yirl::TeamProblem> problems(200);
  for (yirl::TeamProblem& problem : problems) {
    std::vector<int> few(1 + random() % 4);
    for (int& strength : few) strength = 4 + static_cast<int>(random() % 17);
    problem.teamCount = 3 + static_cast<int>(random() % 2);
    const int bots = 25 + static_cast<int>(random() % 36);
    for (int i = 0; i < bots; ++i) problem.strengths.push_back(few[random() % few.size()]);
    if (random() % 2) {
      problem.humanTeam = static_cast<int>(random() % problem.teamCount);
      problem.humanStrength = 4 + static_cast<int>(random() % 17);
    }
  }
  for (auto _ : state)
    for (const yirl::TeamProblem& problem : problems)
      benchmark::DoNotOptimize(yirl::balanceTeams(problem, yirl::TeamAssignment(problem.strengths.size(), 0)));
  int notBest = 0, beyondAStep = 0;
  for (const yirl::TeamProblem& problem : problems) {
    const yirl::BalancedTeams balanced =
        yirl::balanceWithBound(problem, yirl::TeamAssignment(problem.strengths.size(), 0));
    notBest += balanced.spread > balanced.leastPossible;
    beyondAStep += balanced.spread > balanced.leastPossible + 1;
  }
  state.counters["notBest"] = notBest;
  state.counters["beyondAStep"] = beyondAStep;
}

}  // namespace

// Bots, then teams: scripts/bench.sh compares the sizes of the last
// argument, here the team counts. The table of totals grows with the bots
// times a team's size times the totals, so a roster twenty times as large
// costs a thousand times as much (3 ms for 499 bots): the rosters are rows
// of their own.
BENCHMARK(BM_BalanceTeams)->ArgsProduct({{24, 499}, {2, 3, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceFewStrengths)->ArgsProduct({{499}, {2, 4}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceHardTeams)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceFewStrengthsSweep)->Arg(200)->Unit(benchmark::kMillisecond);
