/*
 * Finds the entity text in a map's bytes and tells from it whether the map is for capture the
 * flag. The header check comes first, then the lump's place is checked against the map's size, and
 * only then is the text cut out, as a view into the caller's bytes.
 */
#include "maps/BspEntities.h"

#include <algorithm>

#include "maps/LittleEndian.h"

namespace yirl {
namespace {

constexpr int32_t kQuake2BspVersion = 38;

}  // namespace

bool isQuake2BspHeader(std::string_view header) {
  return header.size() >= 8 && header.substr(0, 4) == "IBSP" && int32At(header, 4) == kQuake2BspVersion;
}

std::optional<BspLump> bspEntityLump(std::string_view header, uint64_t bspSize) {
  if (header.size() < kBspHeaderPrefix || !isQuake2BspHeader(header)) return std::nullopt;
  const int32_t offset = int32At(header, 8);
  const int32_t length = int32At(header, 12);
  if (offset < 0 || length < 0) return std::nullopt;
  // Added as 64-bit numbers, since two large int32 values would overflow.
  if (static_cast<uint64_t>(offset) + static_cast<uint64_t>(length) > bspSize) return std::nullopt;
  return BspLump{static_cast<uint64_t>(offset), std::min<uint64_t>(static_cast<uint64_t>(length), kMaxEntityTextBytes)};
}

std::optional<std::string_view> bspEntityText(std::string_view bsp) {
  const auto lump = bspEntityLump(bsp, bsp.size());
  if (!lump) return std::nullopt;
  return bsp.substr(lump->offset, lump->length);
}

bool isCtfEntityText(std::string_view entities) {
  return entities.find("info_player_team1") != std::string_view::npos ||
         entities.find("item_flag_team1") != std::string_view::npos;
}

}  // namespace yirl
