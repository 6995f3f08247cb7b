// The entity text of a Quake II map (.bsp, "IBSP"): the first lump, which
// lists the map's things as text ("classname" "info_player_team1" ...).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace yirl {

constexpr size_t kBspHeaderPrefix = 16;  // magic, version and the entity lump's place

struct BspLump {
  uint64_t offset = 0;
  uint64_t length = 0;
};

// The most of an entity text that is read: a real map's text is some tens
// of KiB, so a longer one is damaged, and its start is enough to tell its kind.
constexpr uint64_t kMaxEntityTextBytes = uint64_t{4} << 20;

// Whether `header` starts as a Quake II map's does: "IBSP", version 38.
bool isQuake2BspHeader(std::string_view header);

// Where the entity text lies, from the map's first kBspHeaderPrefix bytes,
// its length cut to kMaxEntityTextBytes; nothing when they are not a Quake
// II map's or the text would not lie wholly inside a map of `bspSize` bytes.
std::optional<BspLump> bspEntityLump(std::string_view header, uint64_t bspSize);

// The entity text of a whole map's bytes.
std::optional<std::string_view> bspEntityText(std::string_view bsp);

// A capture-the-flag map has team starts or team flags.
bool isCtfEntityText(std::string_view entities);

}  // namespace yirl
