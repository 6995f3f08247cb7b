// Cost of what the dialogs look up when they open: the Quake II folders of
// a home with many games, the maps of a Quake II folder whose pak holds
// thousands of files, and the launch plan behind the launch button's
// tooltip.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/GameFolderFinder.h"
#include "launch/LaunchPlan.h"
#include "maps/MapFinder.h"
#include "settings/Profile.h"

namespace fs = std::filesystem;

namespace {

std::string int32Bytes(int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  return {static_cast<char>(u & 0xff), static_cast<char>((u >> 8) & 0xff), static_cast<char>((u >> 16) & 0xff),
          static_cast<char>((u >> 24) & 0xff)};
}

// A map of about `size` bytes with a short entity text.
std::string bsp(size_t size, bool ctf) {
  const std::string entities = ctf ? "{ \"classname\" \"info_player_team1\" }" : "{ \"classname\" \"worldspawn\" }";
  std::string bytes = "IBSP" + int32Bytes(38) + int32Bytes(168) + int32Bytes(static_cast<int32_t>(entities.size()));
  bytes.resize(168, '\0');
  bytes += entities;
  bytes.resize(size, 'x');
  return bytes;
}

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
  std::string data, directory;
  for (int i = 0; i < state.range(0); ++i) {
    const bool map = i < 60;
    const std::string bytes = map ? bsp(500000, i % 5 == 0) : std::string(100, 'd');
    std::string name = map ? "maps/map" + std::to_string(i) + ".bsp" : "pics/pic" + std::to_string(i) + ".pcx";
    name.resize(56, '\0');
    directory +=
        name + int32Bytes(static_cast<int32_t>(12 + data.size())) + int32Bytes(static_cast<int32_t>(bytes.size()));
    data += bytes;
  }
  q2.write("baseq2/pak0.pak", "PACK" + int32Bytes(static_cast<int32_t>(12 + data.size())) +
                                  int32Bytes(static_cast<int32_t>(directory.size())) + data + directory);
  for (int i = 0; i < 10; ++i) q2.write("baseq2/maps/loose" + std::to_string(i) + ".bsp", bsp(500000, false));
  for (auto _ : state) benchmark::DoNotOptimize(yirl::findMaps(q2.path()));
}
BENCHMARK(FindMaps)->Arg(100)->Arg(3000)->Unit(benchmark::kMillisecond);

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
