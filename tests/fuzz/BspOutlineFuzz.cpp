// Fuzz target for the map outline reader, over damaged and hostile maps.
// Invariant: whatever the bytes, the outline stays within the reader's
// bounds (faces, corners per face, corners in all, marks), every point is
// a finite coordinate inside the world and inside the outline's box, and
// the shades run from low to high within 0 to 1.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "maps/BspOutline.h"

namespace {

bool inside(const yirl::MapOutline& outline, yirl::OutlinePoint p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= yirl::kMaxOutlineCoordinate &&
         std::fabs(p.y) <= yirl::kMaxOutlineCoordinate && p.x >= outline.min.x && p.x <= outline.max.x &&
         p.y >= outline.min.y && p.y <= outline.max.y;
}

}  // namespace

void fuzzOne(const uint8_t* data, size_t size) {
  const auto outline = yirl::readMapOutline(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!outline) return;
  if (outline->polygons.empty() || outline->polygons.size() > yirl::kMaxOutlineFaces) std::abort();
  if (outline->marks.size() > yirl::kMaxOutlineMarks) std::abort();
  size_t points = 0;
  float shade = 0;
  for (const yirl::OutlinePolygon& polygon : outline->polygons) {
    if (polygon.points.size() < 3 || polygon.points.size() > yirl::kMaxOutlineFaceEdges) std::abort();
    if (!(polygon.shade >= shade && polygon.shade <= 1)) std::abort();
    shade = polygon.shade;
    points += polygon.points.size();
    for (const yirl::OutlinePoint& p : polygon.points)
      if (!inside(*outline, p)) std::abort();
  }
  if (points > yirl::kMaxOutlinePoints) std::abort();
  for (const yirl::OutlineMark& mark : outline->marks)
    if (!inside(*outline, mark.at)) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}
