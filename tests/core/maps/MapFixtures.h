// Small Quake II map and pak files built byte by byte for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline std::string int32Bytes(int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  return {static_cast<char>(u & 0xff), static_cast<char>((u >> 8) & 0xff), static_cast<char>((u >> 16) & 0xff),
          static_cast<char>((u >> 24) & 0xff)};
}

// A map whose entity lump holds `entities`, after the 19 lump slots.
inline std::string bspBytes(const std::string& entities) {
  constexpr int32_t kHeader = 8 + 19 * 8;
  std::string bsp = "IBSP" + int32Bytes(38) + int32Bytes(kHeader) + int32Bytes(static_cast<int32_t>(entities.size()));
  bsp += std::string(kHeader - bsp.size(), '\0');
  return bsp + entities;
}

inline std::string ctfEntities() {
  return "{\n\"classname\" \"worldspawn\"\n}\n{\n\"classname\" \"info_player_team1\"\n\"origin\" \"0 0 0\"\n}\n";
}
inline std::string dmEntities() {
  return "{\n\"classname\" \"worldspawn\"\n}\n{\n\"classname\" \"info_player_deathmatch\"\n}\n";
}

// A pak holding the files, the directory after them.
inline std::string pakBytes(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string data, directory;
  for (const auto& [name, bytes] : files) {
    std::string record = name;
    record.resize(56, '\0');
    directory +=
        record + int32Bytes(static_cast<int32_t>(12 + data.size())) + int32Bytes(static_cast<int32_t>(bytes.size()));
    data += bytes;
  }
  return "PACK" + int32Bytes(static_cast<int32_t>(12 + data.size())) +
         int32Bytes(static_cast<int32_t>(directory.size())) + data + directory;
}
