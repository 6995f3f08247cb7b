// Cost of the bot options dialog as the user meets it, on the offscreen
// platform: opening it (construction, fields loaded, shown until its
// opening sequence ran) and pressing OK (the commit: profile keys,
// loader.cfg, the bot count), on a long-used installation with a roster of
// 499 bots. Destroying the closed dialog is not timed. The argument is the
// number of bots in the deathmatch container that OK commits.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "LongUsedInstallation.h"
#include "roster/RosterWriter.h"
#include "ui/AppContext.h"
#include "ui/bots/CBotOptionsDlg.h"
#include "ui/platform/QtPlatformServices.h"

namespace fs = std::filesystem;

namespace {

// The long-used installation with its roster of 499 bots, as the current
// folder (where the roster's working copy goes).
class Installation {
 public:
  Installation() {
    std::ofstream roster(disk_.folder() / "yir" / "bots.cfg");
    roster << "[BOTS]\n";
    for (const std::string& name : bench::botNames(bench::kFullContainer))
      roster << yirl::writtenBotLine({name, "male", "grunt", 3, 3, 3, 3, 5}) << "\n";
    roster.close();
    fs::current_path(disk_.folder());
  }
  ~Installation() {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
  }
  // The deathmatch container holds `bots` bots at the next opening.
  void storeDeathmatch(int bots) {
    yirl::LoaderInputs in;
    in.deathmatch = bench::botNames(bots);
    yirl::commitBotOptions(disk_.profile(), in);
  }
  AppContext& context() { return context_; }

 private:
  bench::LongUsedInstallation disk_{"dialog"};
  QtPlatformServices platform_;
  AppContext context_{disk_.profile(), platform_};
};

// Constructed, its fields loaded, shown: the opening sequence has run.
std::unique_ptr<CBotOptionsDlg> open(AppContext& context) {
  auto dialog = std::make_unique<CBotOptionsDlg>(context);
  dialog->setFields(yirl::loadBotOptionsFields(context.profile));
  dialog->show();
  return dialog;
}

void pressOk(CBotOptionsDlg& dialog) { dialog.findChild<QPushButton*>("okButton")->click(); }

// Destroys the dialog outside the timing and lets the events it left be
// handled, as the program's event loop would: left queued, they would pile
// up over the iterations and slow each later one.
void destroy(benchmark::State& state, std::unique_ptr<CBotOptionsDlg>& dialog) {
  state.PauseTiming();
  dialog.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  state.ResumeTiming();
}

void BM_OpenBotOptions(benchmark::State& state) {
  Installation installation;
  installation.storeDeathmatch(bench::kFullContainer);
  for (auto _ : state) {
    auto dialog = open(installation.context());
    destroy(state, dialog);
  }
}

void BM_CommitBotOptionsDialog(benchmark::State& state) {
  Installation installation;
  installation.storeDeathmatch(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto dialog = open(installation.context());
    state.ResumeTiming();
    pressOk(*dialog);
    destroy(state, dialog);
  }
  state.SetComplexityN(state.range(0));
}

void BM_OpenAndCommitBotOptions(benchmark::State& state) {
  Installation installation;
  installation.storeDeathmatch(bench::kFullContainer);
  // The shares of the two steps, reported beside the total.
  using Clock = std::chrono::steady_clock;
  std::chrono::duration<double, std::milli> opening{}, ok{};
  for (auto _ : state) {
    const auto start = Clock::now();
    auto dialog = open(installation.context());
    const auto opened = Clock::now();
    pressOk(*dialog);
    opening += opened - start;
    ok += Clock::now() - opened;
    destroy(state, dialog);
  }
  state.counters["open_ms"] = opening.count() / static_cast<double>(state.iterations());
  state.counters["ok_ms"] = ok.count() / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_OpenBotOptions)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CommitBotOptionsDialog)
    ->Arg(62)
    ->Arg(125)
    ->Arg(250)
    ->Arg(bench::kFullContainer)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_OpenAndCommitBotOptions)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
