// A Quake II map (.bsp, "IBSP" version 38) seen from above: the faces of
// the world that look upwards (floors, stairs, ledges), each shaded by its
// height, and the places where players start and where the CTF flags
// stand. A map comes from anywhere (a download, a friend's pak), so every
// number of it is checked against the bytes there are and every list is
// bounded: a damaged or hostile file gives a smaller outline or none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yirl {

struct OutlinePoint {
  float x = 0;
  float y = 0;
  bool operator==(const OutlinePoint&) const = default;
};

struct OutlinePolygon {
  std::vector<OutlinePoint> points;  // as seen from above, x east and y north
  float shade = 0;                   // 0 the map's lowest floor, 1 its highest
};

enum class OutlineMarkKind { Spawn, RedBase, BlueBase, RedFlag, BlueFlag };

struct OutlineMark {
  OutlineMarkKind kind = OutlineMarkKind::Spawn;
  OutlinePoint at;
};

struct MapOutline {
  std::vector<OutlinePolygon> polygons;  // lowest first, so a higher floor covers a lower one
  std::vector<OutlineMark> marks;
  OutlinePoint min, max;  // the box around every polygon and mark
};

// The most read of one map: the game's largest maps are some MiB.
inline constexpr uint64_t kMaxOutlineMapBytes = uint64_t{64} << 20;
// The bounds of the lists read, the game's own limits (MAX_MAP_FACES and so on).
inline constexpr size_t kMaxOutlineFaces = 65536;
inline constexpr size_t kMaxOutlineFaceEdges = 256;
inline constexpr size_t kMaxOutlinePoints = 512 * 1024;
inline constexpr size_t kMaxOutlineMarks = 256;
// Quake II's world ends well inside this; a coordinate beyond it is damage.
inline constexpr float kMaxOutlineCoordinate = 65536;

// The outline of a whole map's bytes; nothing when they are not a Quake II
// map or it has no face that looks upwards.
std::optional<MapOutline> readMapOutline(std::string_view bsp);

// The outline of the map at `offset` of a file (a pak or a loose map),
// `length` bytes long; nothing when it cannot be read or is longer than
// kMaxOutlineMapBytes.
std::optional<MapOutline> readMapOutlineAt(const std::string& path, uint64_t offset, uint64_t length);

}  // namespace yirl
