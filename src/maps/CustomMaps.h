// The user's own maps in the map list, kept in section "CUSTOMMAPS":
// NOCUSTOMMAPS holds their count, NOCUSTOMMAPS1, NOCUSTOMMAPS2 ... their
// entries with the kind prefix. The rules of the list's Add and Remove
// buttons work on the list's entries as plain strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/Profile.h"

namespace yirl {

// The stored entries in order, up to the first empty one and at most one
// past the stored count.
std::vector<std::string> loadCustomMaps(const Profile& profile);

// The first three characters of an entry, which tell its kind: "(D_" or "(CT".
std::string mapKind(std::string_view entry);
// The game mode a newly chosen kind stores: 2 (CTF) for "(CT", else 1.
int modeForMapKind(std::string_view kind);

// Why `name` cannot be added to a list holding `entries`; nothing when it can.
std::optional<std::string> newMapRefusal(const std::vector<std::string>& entries, std::string_view name);

inline constexpr std::string_view kMapTypeTitle = "Map Type";
std::string ctfMapQuestion(std::string_view name);

// Stores the new map after the others and returns its entry, the kind
// prefix followed by the name as typed.
std::string addCustomMap(Profile& profile, std::string_view name, bool ctf);

struct MapRemoval {
  int index = -1;       // the list entry to delete, -1 for none
  std::string refusal;  // what to tell the user when nothing is deleted
};

// What Remove does with the selected `mapEntry`: the entry to delete, a
// refusal, or neither when the list holds no such entry.
MapRemoval checkMapRemoval(const std::vector<std::string>& entries, std::string_view mapEntry);

// Closes the gap that deleting list entry `listIndex` (a custom map) leaves
// in the stored entries, and lowers the count.
void removeCustomMap(Profile& profile, int listIndex);

}  // namespace yirl
