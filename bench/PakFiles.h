// Quake II files as the benchmarks grow them: maps with a short entity text
// and paks that hold them.
#pragma once

#include <cstdint>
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

}  // namespace bench
