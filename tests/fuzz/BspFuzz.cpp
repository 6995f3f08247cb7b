// Fuzz target for the map entity reader. Invariant: the entity text found
// lies inside the map's bytes, starts where the header says and is no longer
// than the most that is read, and the CTF test answers as a plain search of
// that text does.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "maps/BspEntities.h"

void fuzzOne(const uint8_t* data, size_t size) {
  const std::string_view bsp(reinterpret_cast<const char*>(data), size);
  const auto text = yirl::bspEntityText(bsp);
  if (!text) return;
  const auto lump = yirl::bspEntityLump(bsp, size);
  if (!lump || text->data() != bsp.data() + lump->offset || text->size() != lump->length) std::abort();
  if (lump->offset + lump->length > size || lump->length > yirl::kMaxEntityTextBytes) std::abort();
  const bool naive = text->find("info_player_team1") != std::string_view::npos ||
                     text->find("item_flag_team1") != std::string_view::npos;
  if (yirl::isCtfEntityText(*text) != naive) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}
