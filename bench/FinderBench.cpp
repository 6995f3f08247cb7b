// Cost of what the dialogs look up: the Quake II folders of a home with many
// games, the maps of a Quake II folder whose pak holds thousands of files,
// the maps and models of a 2 GiB pak read from the disk, and the launch
// plan behind the launch button's tooltip.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PakFiles.h"
#include "files/GameFolderFinder.h"
#include "launch/LaunchPlan.h"
#include "maps/MapFinder.h"
#include "roster/InstalledModels.h"
#include "settings/Profile.h"

namespace fs = std::filesystem;

namespace {

class Scratch {
 public:
  explicit Scratch(const std::string& name)
      : root_(fs::temp_directory_path() / ("yirl-bench-" + std::to_string(::getpid()) + "-" + name)) {
    fs::create_directories(root_);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  std::string write(const std::string& relative, const std::string& bytes) const {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  std::string path(const std::string& relative = "") const { return (root_ / relative).string(); }

 private:
  fs::path root_;
};

// A home with `games` games under ~/Games, two of them Quake II, and a
// Steam library.
void FindQuake2Folders(benchmark::State& state) {
  Scratch home("home");
  for (int i = 0; i < state.range(0); ++i) home.write("Games/Game " + std::to_string(i) + "/data/readme.txt", "");
  home.write("Games/Quake II/baseq2/pak0.pak", "PACK");
  home.write(".local/share/Steam/steamapps/common/Quake 2/baseq2/pak0.pak", "PACK");
  yirl::SystemPlaces places{home.path(), "", {"/usr/share/games/quake2"}, home.path(".local/share")};
  for (auto _ : state) benchmark::DoNotOptimize(yirl::findQuake2Folders(places));
}
BENCHMARK(FindQuake2Folders)->Arg(10)->Arg(300)->Unit(benchmark::kMillisecond);

// A pak of `files` files, 60 of them maps of 500 kB, and ten loose maps.
void FindMaps(benchmark::State& state) {
  Scratch q2("maps");
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 0; i < state.range(0); ++i) {
    const bool map = i < 60;
    files.emplace_back(map ? "maps/map" + std::to_string(i) + ".bsp" : "pics/pic" + std::to_string(i) + ".pcx",
                       map ? bench::bsp(500000, i % 5 == 0) : std::string(100, 'd'));
  }
  q2.write("baseq2/pak0.pak", bench::pak(files));
  for (int i = 0; i < 10; ++i) q2.write("baseq2/maps/loose" + std::to_string(i) + ".bsp", bench::bsp(500000, false));
  for (auto _ : state) benchmark::DoNotOptimize(yirl::findMaps(q2.path()));
}
BENCHMARK(FindMaps)->Arg(100)->Arg(3000)->Unit(benchmark::kMillisecond);

// A Quake II folder whose one pak is 2 GiB (bench::writeLargePak), written
// once for the benchmarks below, with its pages dropped from the system's
// file cache before each scan, so that each reads the disk as the first scan
// after a start does.
class LargePak {
 public:
  static constexpr int kMaps = 2000;
  static constexpr std::size_t kMapBytes = std::size_t{1} << 20;

  LargePak() : q2_("large-pak"), pak_(q2_.path("baseq2/pak0.pak")) {
    bench::writeLargePak(pak_, kMaps, kMapBytes);
  }
  const std::string& pak() const { return pak_; }
  std::string folder() const { return q2_.path(); }
  void dropFromCache() const { bench::dropFromFileCache(pak_); }

 private:
  Scratch q2_;
  std::string pak_;
};

const LargePak& largePak() {
  static const LargePak pak;
  return pak;
}

template <typename Scan>
void scanColdLargePak(benchmark::State& state, Scan scan) {
  const LargePak& pak = largePak();
  for (auto _ : state) {
    state.PauseTiming();
    pak.dropFromCache();
    state.ResumeTiming();
    benchmark::DoNotOptimize(scan(pak.folder()));
  }
}

// The maps with their kinds: every map's header and entity text is read.
void FindMapsInColdLargePak(benchmark::State& state) { scanColdLargePak(state, yirl::findMaps); }
BENCHMARK(FindMapsInColdLargePak)->Iterations(3)->Unit(benchmark::kMillisecond);
// Their names: only the pak's directory is read.
void FindMapNamesInColdLargePak(benchmark::State& state) { scanColdLargePak(state, yirl::findMapNames); }
BENCHMARK(FindMapNamesInColdLargePak)->Iterations(3)->Unit(benchmark::kMillisecond);
// The installed models: only the pak's directory is read.
void FindInstalledModelsInColdLargePak(benchmark::State& state) {
  scanColdLargePak(state, yirl::findInstalledModels);
}
BENCHMARK(FindInstalledModelsInColdLargePak)->Iterations(3)->Unit(benchmark::kMillisecond);

// What hovering over the launch button costs: the profile read, the command
// line and the engine lookup on a PATH of eight folders.
void PlanLaunch(benchmark::State& state) {
  Scratch folder("plan");
  yirl::Profile profile(folder.write("yirl.ini", "[Setup]\nQ2PATH=/nowhere\n[Game Options]\nDMFlags=16\n"));
  const std::string path = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games:/snap/bin";
  for (auto _ : state) benchmark::DoNotOptimize(yirl::planLaunch(profile, "/nowhere", "(D_M) Q2DM1", path));
}
BENCHMARK(PlanLaunch)->Unit(benchmark::kMicrosecond);

}  // namespace
