// How long every dialog of the catalogue takes to open on the interface
// thread, over a long-used installation grown further: 200 custom maps and
// every player container full with 499 bots (LongUsedInstallation), a
// roster of 499 bots, a Quake II folder with 2,000 maps in paks and 50
// saved setups. Each dialog is opened as its caller opens it, shown, and
// the events its opening posted are run; closing and destroying it are not
// timed. Prints each dialog's median wall-clock and interface-thread CPU
// time over several openings, slowest first, and the slowest against the
// goal of 50 ms. Runs on the offscreen platform.
// Usage: yirl_catalogue_bench [openings per dialog]
#include <QApplication>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DialogCatalogue.h"
#include "LongUsedInstallation.h"
#include "PakFiles.h"
#include "roster/RosterWriter.h"
#include "setups/SetupSnapshot.h"
#include "setups/SetupStore.h"
#include "ui/AppContext.h"
#include "ui/platform/QtPlatformServices.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPakMaps = 2000;
constexpr int kPaks = 4;
constexpr int kSavedSetups = 50;
constexpr double kGoalMs = 50;

void write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The mod's files, the roster, the maps in paks and the saved setups.
void grow(bench::LongUsedInstallation& disk) {
  const fs::path& q2 = disk.folder();
  std::string roster = "[BOTS]\n";
  for (const std::string& name : bench::botNames(bench::kFullContainer))
    roster += yirl::writtenBotLine({name, "male", "grunt", 3, 3, 3, 3, 5}) + "\n";
  write(q2 / "yir" / "bots.cfg", roster);
  write(q2 / "yir" / "autoexec.cfg", "set cl_run 1\n");
  fs::create_directories(q2 / "yir" / "yirl");
  for (int p = 0; p < kPaks; ++p) {
    std::vector<std::pair<std::string, std::string>> maps;
    for (int i = p; i < kPakMaps; i += kPaks)
      maps.emplace_back("maps/map" + std::to_string(i) + ".bsp", bench::bsp(20000, i % 5 == 0));
    write(q2 / "baseq2" / ("pak" + std::to_string(p) + ".pak"), bench::pak(maps));
  }
  const yirl::SetupStore setups(yirl::setupsFolderFor(disk.profile().path()));
  for (int i = 0; i < kSavedSetups; ++i)
    setups.save("Saved setup " + std::to_string(i), yirl::takeSetupSnapshot(disk.profile()));
}

double threadCpuMs() {
  timespec cpu{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
  return static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Opening {
  std::string name;
  double wallMs;
  double cpuMs;
};

Opening timeOpening(const CatalogueEntry& entry, AppContext& context, int openings) {
  std::vector<double> walls, cpus;
  for (int i = 0; i < openings; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuMs();
    std::unique_ptr<QDialog> dialog = entry.open(context);
    dialog->show();
    while (!dialog->windowHandle() || !dialog->windowHandle()->isExposed())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::processEvents();
    cpus.push_back(threadCpuMs() - cpuStart);
    walls.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    dialog->close();
    dialog.reset();
    QCoreApplication::processEvents();
  }
  return {entry.name, median(walls), median(cpus)};
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int openings = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  bench::LongUsedInstallation disk("catalogue");
  grow(disk);
  const fs::path previous = fs::current_path();
  fs::current_path(disk.folder());  // where the roster's working copy goes
  QtPlatformServices platform;
  AppContext context{disk.profile(), platform};
  context.places = yirl::SystemPlaces{(disk.folder() / "home").string(), "", {}, ""};

  std::vector<Opening> results;
  for (const CatalogueEntry& entry : dialogCatalogue()) results.push_back(timeOpening(entry, context, openings));
  fs::current_path(previous);

  std::sort(results.begin(), results.end(), [](const Opening& a, const Opening& b) { return a.cpuMs > b.cpuMs; });
  std::printf("%d maps in %d paks, %d saved setups, %d bots, %d openings each (medians)\n", kPakMaps, kPaks,
              kSavedSetups, bench::kFullContainer, openings);
  std::printf("%-16s %10s %10s\n", "dialog", "wall ms", "CPU ms");
  for (const Opening& result : results)
    std::printf("%-16s %10.1f %10.1f\n", result.name.c_str(), result.wallMs, result.cpuMs);
  const Opening& slowest = results.front();
  std::printf("slowest on the interface thread: %s, %.1f ms CPU (%.1f ms wall; goal <= %.0f ms)\n",
              slowest.name.c_str(), slowest.cpuMs, slowest.wallMs, kGoalMs);
  return 0;
}
