// Quake II files as the benchmarks grow them: maps with a short entity text
// and paks that hold them.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

inline std::string int32Bytes(int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  return {static_cast<char>(u & 0xff), static_cast<char>((u >> 8) & 0xff), static_cast<char>((u >> 16) & 0xff),
          static_cast<char>((u >> 24) & 0xff)};
}

// A map of about `size` bytes with a short entity text.
inline std::string bsp(size_t size, bool ctf) {
  const std::string entities = ctf ? "{ \"classname\" \"info_player_team1\" }" : "{ \"classname\" \"worldspawn\" }";
  std::string bytes = "IBSP" + int32Bytes(38) + int32Bytes(168) + int32Bytes(static_cast<int32_t>(entities.size()));
  bytes.resize(168, '\0');
  bytes += entities;
  bytes.resize(size, 'x');
  return bytes;
}

// A pak holding `files` (name inside the pak, bytes).
inline std::string pak(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string data, directory;
  for (const auto& [inside, bytes] : files) {
    std::string name = inside;
    name.resize(56, '\0');
    directory +=
        name + int32Bytes(static_cast<int32_t>(12 + data.size())) + int32Bytes(static_cast<int32_t>(bytes.size()));
    data += bytes;
  }
  return "PACK" + int32Bytes(static_cast<int32_t>(12 + data.size())) +
         int32Bytes(static_cast<int32_t>(directory.size())) + data + directory;
}

// A pak of `maps` maps of `mapBytes` each (every fifth a CTF map) and 40
// player models with 12 skins each, written to `path` as it goes: a 2 GiB
// pak is never held in memory.
inline void writeLargePak(const std::string& path, int maps, std::size_t mapBytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out << std::string(12, '\0');  // the header, written last
  std::string directory;
  uint64_t at = 12;
  const auto add = [&](const std::string& name, const std::string& bytes) {
    out << bytes;
    std::string stored = name;
    stored.resize(56, '\0');
    directory += stored + int32Bytes(static_cast<int32_t>(at)) + int32Bytes(static_cast<int32_t>(bytes.size()));
    at += bytes.size();
  };
  for (int i = 0; i < maps; ++i) add("maps/big" + std::to_string(i) + ".bsp", bsp(mapBytes, i % 5 == 0));
  for (int m = 0; m < 40; ++m) {
    const std::string model = "players/big" + std::to_string(m) + "/";
    add(model + "tris.md2", std::string(2000, 'm'));
    for (int k = 0; k < 12; ++k) add(model + "skin" + std::to_string(k) + ".pcx", std::string(500, 's'));
  }
  out << directory;
  out.seekp(0);
  out << "PACK" << int32Bytes(static_cast<int32_t>(at)) << int32Bytes(static_cast<int32_t>(directory.size()));
}

// Flushes the file and drops its pages (its own only) from the system's file
// cache, so the next read goes to the disk.
inline void dropFromFileCache(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

}  // namespace bench
