// Quake II maps made here for tests and sample pictures: floors as
// rectangles at their heights (each also gets a wall, which a view from
// above leaves out), and an entity text, in a BSP of version 38.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace samplemap {

struct Floor {
  float x0, y0, x1, y1, z;
};

inline void put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
inline void put16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}
inline void putFloat(std::string& out, float v) { put32(out, std::bit_cast<uint32_t>(v)); }

// A map of `floors` with `entities` as its entity text.
inline std::string bsp(const std::vector<Floor>& floors, const std::string& entities) {
  std::string planes, vertices, edges, surfEdges, faces, models;
  uint16_t vertexCount = 0;
  int32_t edgeCount = 1;  // edge 0 is never used: its sign could not tell its direction
  put16(edges, 0);
  put16(edges, 0);
  int32_t surfEdgeCount = 0;
  uint16_t planeCount = 0;
  int faceCount = 0;
  const auto face = [&](const std::vector<std::array<float, 3>>& corners, float nx, float ny, float nz, float dist) {
    putFloat(planes, nx);
    putFloat(planes, ny);
    putFloat(planes, nz);
    putFloat(planes, dist);
    put32(planes, 0);
    const uint16_t first = vertexCount;
    for (const auto& c : corners) {
      for (float v : c) putFloat(vertices, v);
      ++vertexCount;
    }
    const int32_t firstSurfEdge = surfEdgeCount;
    for (size_t i = 0; i < corners.size(); ++i) {
      put16(edges, static_cast<uint16_t>(first + i));
      put16(edges, static_cast<uint16_t>(first + (i + 1) % corners.size()));
      put32(surfEdges, static_cast<uint32_t>(edgeCount++));
      ++surfEdgeCount;
    }
    put16(faces, planeCount++);
    put16(faces, 0);
    put32(faces, static_cast<uint32_t>(firstSurfEdge));
    put16(faces, static_cast<uint16_t>(corners.size()));
    put16(faces, 0);
    put32(faces, 0);
    put32(faces, 0xffffffffu);
    ++faceCount;
  };
  for (const Floor& f : floors) {
    face({{f.x0, f.y0, f.z}, {f.x1, f.y0, f.z}, {f.x1, f.y1, f.z}, {f.x0, f.y1, f.z}}, 0, 0, 1, f.z);
    face({{f.x0, f.y0, f.z}, {f.x0, f.y1, f.z}, {f.x0, f.y1, f.z + 128}, {f.x0, f.y0, f.z + 128}}, -1, 0, 0, -f.x0);
  }
  for (int i = 0; i < 9; ++i) putFloat(models, 0);
  put32(models, 0);
  put32(models, 0);
  put32(models, static_cast<uint32_t>(faceCount));

  std::vector<std::string> lumps(19);
  lumps[0] = entities + std::string(1, '\0');
  lumps[1] = planes;
  lumps[2] = vertices;
  lumps[6] = faces;
  lumps[11] = edges;
  lumps[12] = surfEdges;
  lumps[13] = models;
  std::string out = "IBSP";
  put32(out, 38);
  std::string body;
  const uint32_t headerSize = 8 + 19 * 8;
  for (const std::string& lump : lumps) {
    put32(out, static_cast<uint32_t>(headerSize + body.size()));
    put32(out, static_cast<uint32_t>(lump.size()));
    body += lump;
    body.resize((body.size() + 3) / 4 * 4, '\0');
  }
  return out + body;
}

inline std::string entity(const std::string& classname, float x, float y, float z) {
  return "{\n\"classname\" \"" + classname + "\"\n\"origin\" \"" + std::to_string(static_cast<int>(x)) + " " +
         std::to_string(static_cast<int>(y)) + " " + std::to_string(static_cast<int>(z)) + "\"\n}\n";
}

// Two bases joined by a lower hall and a raised bridge, with the team
// starts and flags at either end; `ctf` false gives deathmatch starts only.
inline std::string twoBases(bool ctf) {
  const std::vector<Floor> floors = {{-1024, -256, -512, 256, 64}, {512, -256, 1024, 256, 64},
                                     {-512, -128, 512, 128, -64},  {-128, -512, 128, 512, 160},
                                     {-896, -640, -640, -256, 0},  {640, 256, 896, 640, 0}};
  std::string entities = "{\n\"classname\" \"worldspawn\"\n}\n";
  for (const auto& [x, y] : {std::pair{-300.0F, 0.0F}, {300.0F, 0.0F}, {0.0F, 400.0F}, {0.0F, -400.0F}})
    entities += entity("info_player_deathmatch", x, y, 0);
  if (ctf) {
    entities += entity("info_player_team1", -900, 100, 80) + entity("info_player_team1", -900, -100, 80);
    entities += entity("info_player_team2", 900, 100, 80) + entity("info_player_team2", 900, -100, 80);
    entities += entity("item_flag_team1", -960, 0, 80) + entity("item_flag_team2", 960, 0, 80);
  }
  return bsp(floors, entities);
}

}  // namespace samplemap

namespace samplemap {

// A pak holding `files` (name inside the pak, bytes).
inline std::string pak(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string data, directory;
  for (const auto& [inside, bytes] : files) {
    std::string name = inside;
    name.resize(56, '\0');
    directory += name;
    put32(directory, static_cast<uint32_t>(12 + data.size()));
    put32(directory, static_cast<uint32_t>(bytes.size()));
    data += bytes;
  }
  std::string out = "PACK";
  put32(out, static_cast<uint32_t>(12 + data.size()));
  put32(out, static_cast<uint32_t>(directory.size()));
  return out + data + directory;
}

}  // namespace samplemap
