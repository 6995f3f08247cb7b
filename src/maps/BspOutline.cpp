/*
 * Draws a map from above: reads a Quake II .bsp and returns its upward faces as flat polygons
 * shaded by height, with marks for spawns, bases and flags. OutlineReader follows each face
 * through the surface edges and edges to its vertices, and marksOf scans the entity text.
 * readMapOutline joins the two and grows the bounds over both. File indexes are checked before
 * use: a damaged face is skipped, while a map without a usable floor gives no outline.
 */
#include "maps/BspOutline.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "maps/BspEntities.h"
#include "maps/LittleEndian.h"
#include "maps/PakDirectory.h"

namespace yirl {
namespace {

constexpr size_t kLumpCount = 19;
// Magic and version take 8 bytes, then each lump has an offset and a length of 4 bytes each: 8 +
// 19 * 8 = 160.
constexpr size_t kHeaderSize = 8 + kLumpCount * 8;
enum Lump : size_t {
  kEntities = 0,
  kPlanes = 1,
  kVertices = 2,
  kFaces = 6,
  kEdges = 11,
  kSurfEdges = 12,
  kModels = 13
};
constexpr size_t kPlaneSize = 20;
constexpr size_t kVertexSize = 12;
constexpr size_t kFaceSize = 20;
constexpr size_t kEdgeSize = 4;
constexpr size_t kSurfEdgeSize = 4;
constexpr size_t kModelSize = 48;
// A face counts as seen from above when it looks more up than sideways.
constexpr float kUpwards = 0.5F;

bool usable(float value) { return std::isfinite(value) && std::fabs(value) <= kMaxOutlineCoordinate; }

// One lump's records, each checked to lie inside the map.
class Records {
 public:
  Records(std::string_view bsp, size_t lump, size_t recordSize) : recordSize_(recordSize) {
    const int32_t offset = int32At(bsp, 8 + lump * 8);
    const int32_t length = int32At(bsp, 12 + lump * 8);
    // A lump that does not fit leaves bytes_ empty, so count() is 0 and the index checks turn its
    // records away.
    if (offset < 0 || length < 0 || static_cast<uint64_t>(offset) + static_cast<uint64_t>(length) > bsp.size()) return;
    bytes_ = bsp.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
  }
  // The division drops a partial record at the end: 50 bytes of 20-byte records count as 2.
  size_t count() const { return bytes_.size() / recordSize_; }
  // The index must be below count(); callers check that first.
  std::string_view at(size_t index) const { return bytes_.substr(index * recordSize_, recordSize_); }

 private:
  std::string_view bytes_;
  size_t recordSize_;
};

struct Point3 {
  float x, y, z;
};

// Holds views into the map's bytes, which must outlive the reader; the floors it returns are
// copies.
class OutlineReader {
 public:
  explicit OutlineReader(std::string_view bsp)
      : planes_(bsp, kPlanes, kPlaneSize),
        vertices_(bsp, kVertices, kVertexSize),
        faces_(bsp, kFaces, kFaceSize),
        edges_(bsp, kEdges, kEdgeSize),
        surfEdges_(bsp, kSurfEdges, kSurfEdgeSize),
        models_(bsp, kModels, kModelSize) {}

  // Floors with their heights, lowest first, within the bounds.
  std::vector<std::pair<float, std::vector<OutlinePoint>>> floors() const {
    std::vector<std::pair<float, std::vector<OutlinePoint>>> floors;
    const auto [first, count] = worldFaces();
    size_t points = 0;
    for (size_t face = first; face < first + count && points < kMaxOutlinePoints; ++face) {
      std::vector<Point3> polygon = upwardFace(faces_.at(face));
      // A polygon that would exceed the point budget is skipped whole, and a smaller one after it
      // may still fit.
      if (polygon.size() < 3 || polygon.size() > kMaxOutlinePoints - points) continue;
      points += polygon.size();
      float height = 0;
      std::vector<OutlinePoint> flat;
      for (const Point3& p : polygon) {
        height += p.z;
        flat.push_back({p.x, p.y});
      }
      // A floor's height is the mean z of its corners, so a slope counts as its middle.
      floors.emplace_back(height / static_cast<float>(polygon.size()), std::move(flat));
    }
    // Readers of the result take the lowest floor from the front and the highest from the back;
    // floors of equal height keep the map's order.
    std::stable_sort(floors.begin(), floors.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return floors;
  }

 private:
  // The world's own faces (model 0): doors, lifts and platforms are models
  // of their own and would stand wherever they were built.
  std::pair<size_t, size_t> worldFaces() const {
    const size_t all = std::min(faces_.count(), kMaxOutlineFaces);
    if (models_.count() == 0) return {0, all};
    const std::string_view world = models_.at(0);
    const int32_t first = int32At(world, 40);
    const int32_t count = int32At(world, 44);
    // Without a sound face range in model 0, all faces up to the limit are taken rather than none.
    if (first < 0 || count < 0 || static_cast<size_t>(first) >= all) return {0, all};
    // The count is cut to what is left: first 10 and count 50 with 40 faces gives 30.
    return {static_cast<size_t>(first), std::min(static_cast<size_t>(count), all - static_cast<size_t>(first))};
  }

  // The face's corners when it looks upwards and every one of them is sound.
  std::vector<Point3> upwardFace(std::string_view face) const {
    const uint16_t plane = uint16At(face, 0);
    const bool backSide = uint16At(face, 2) != 0;
    const int32_t firstEdge = int32At(face, 4);
    // Read as signed, so a count above 32767 turns negative and fails the minimum of 3.
    const auto edgeCount = static_cast<int16_t>(uint16At(face, 8));
    if (plane >= planes_.count() || firstEdge < 0 || edgeCount < 3 ||
        static_cast<size_t>(edgeCount) > kMaxOutlineFaceEdges ||
        static_cast<uint64_t>(firstEdge) + static_cast<uint64_t>(edgeCount) > surfEdges_.count())
      return {};
    // Offset 8 is the z of the plane's normal. A face on the plane's back side looks the other
    // way, so a z of -1 there means straight up.
    float up = floatAt(planes_.at(plane), 8);
    if (backSide) up = -up;
    // Written as a negation so that a NaN is turned away too.
    if (!(up > kUpwards)) return {};
    std::vector<Point3> corners;
    for (int32_t i = 0; i < edgeCount; ++i) {
      const int32_t surfEdge = int32At(surfEdges_.at(static_cast<size_t>(firstEdge + i)), 0);
      // This value has no positive counterpart in int32, so negating it below would overflow.
      if (surfEdge == INT32_MIN) return {};
      const auto edge = static_cast<size_t>(surfEdge < 0 ? -surfEdge : surfEdge);
      if (edge >= edges_.count()) return {};
      // The sign gives the direction the edge is walked in: 7 takes the first vertex of edge 7, -7
      // its second, at byte 2.
      const uint16_t vertex = uint16At(edges_.at(edge), surfEdge < 0 ? 2 : 0);
      if (vertex >= vertices_.count()) return {};
      const std::string_view v = vertices_.at(vertex);
      const Point3 p{floatAt(v, 0), floatAt(v, 4), floatAt(v, 8)};
      if (!usable(p.x) || !usable(p.y) || !usable(p.z)) return {};
      corners.push_back(p);
    }
    return corners;
  }

  Records planes_, vertices_, faces_, edges_, surfEdges_, models_;
};

std::optional<OutlineMarkKind> markKindOf(std::string_view classname) {
  if (classname == "info_player_deathmatch") return OutlineMarkKind::Spawn;
  if (classname == "info_player_team1") return OutlineMarkKind::RedBase;
  if (classname == "info_player_team2") return OutlineMarkKind::BlueBase;
  if (classname == "item_flag_team1") return OutlineMarkKind::RedFlag;
  if (classname == "item_flag_team2") return OutlineMarkKind::BlueFlag;
  return std::nullopt;
}

// Takes x and y from text such as "128 -64 24", which gives 128 and -64. The third number is
// dropped, but must be there and usable. Blanks are skipped by hand because from_chars does not
// skip them.
std::optional<OutlinePoint> originOf(std::string_view text) {
  float xyz[3];
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (float& value : xyz) {
    while (at < end && *at == ' ') ++at;
    const auto [next, error] = std::from_chars(at, end, value);
    if (error != std::errc() || !usable(value)) return std::nullopt;
    at = next;
  }
  return OutlinePoint{xyz[0], xyz[1]};
}

// The marked things of the entity text: `{ "key" "value" ... }` blocks.
// A quote left open ends the text.
std::vector<OutlineMark> marksOf(std::string_view text) {
  std::vector<OutlineMark> marks;
  std::string_view classname, origin, key;
  bool haveKey = false;
  for (size_t at = 0; at < text.size() && marks.size() < kMaxOutlineMarks; ++at) {
    const char c = text[at];
    if (c == '{') {
      classname = origin = {};
      haveKey = false;
    } else if (c == '}') {
      const auto kind = markKindOf(classname);
      const auto point = originOf(origin);
      // Judged only at the closing brace, since classname and origin may come in either order; a
      // block lacking one of them leaves no mark.
      if (kind && point) marks.push_back({*kind, *point});
      classname = origin = {};
      haveKey = false;
    } else if (c == '"') {
      const size_t close = text.find('"', at + 1);
      if (close == std::string_view::npos) break;
      const std::string_view word = text.substr(at + 1, close - at - 1);
      // Jumps to the closing quote, so a brace inside a quoted word does not start or end a block.
      at = close;
      if (!haveKey) {
        key = word;
      } else if (key == "classname") {
        classname = word;
      } else if (key == "origin") {
        origin = word;
      }
      // Words alternate between key and value, so the flag flips after each one, also after values
      // of keys that are not used.
      haveKey = !haveKey;
    }
  }
  return marks;
}

// The first point sets both corners; starting from the outline's defaults could pull a point into
// the bounds that the map does not have.
void widen(MapOutline& outline, OutlinePoint p, bool& first) {
  if (first) {
    outline.min = outline.max = p;
    first = false;
    return;
  }
  outline.min = {std::min(outline.min.x, p.x), std::min(outline.min.y, p.y)};
  outline.max = {std::max(outline.max.x, p.x), std::max(outline.max.y, p.y)};
}

}  // namespace

std::optional<MapOutline> readMapOutline(std::string_view bsp) {
  // The size check lets Records read the lump table without checks of its own.
  if (bsp.size() < kHeaderSize || !isQuake2BspHeader(bsp)) return std::nullopt;
  auto floors = OutlineReader(bsp).floors();
  if (floors.empty()) return std::nullopt;
  MapOutline outline;
  const float lowest = floors.front().first;
  const float range = floors.back().first - lowest;
  bool first = true;
  for (auto& [height, points] : floors) {
    // Must come before the points are moved into the outline below.
    for (const OutlinePoint& p : points) widen(outline, p, first);
    // Heights 0, 64 and 256 give shades 0, 0.25 and 1; a map with a single height gets 1 and
    // avoids dividing by zero.
    const float shade = range > 0 ? (height - lowest) / range : 1.0F;
    outline.polygons.push_back({std::move(points), std::clamp(shade, 0.0F, 1.0F)});
  }
  // Unreadable entity text only costs the marks; the floors are still returned.
  if (const auto entities = bspEntityText(bsp)) outline.marks = marksOf(*entities);
  for (const OutlineMark& mark : outline.marks) widen(outline, mark.at, first);
  return outline;
}

std::optional<MapOutline> readMapOutlineAt(const std::string& path, uint64_t offset, uint64_t length) {
  // Checked before the read, so an oversized length is never loaded into memory.
  if (length > kMaxOutlineMapBytes) return std::nullopt;
  const auto bytes = readFileRange(path, offset, length);
  if (!bytes) return std::nullopt;
  return readMapOutline(*bytes);
}

}  // namespace yirl
