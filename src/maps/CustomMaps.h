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
// past the stored count. A value the profile could not store again (a hand
// edit with a line break in it) is left out: it is no map the game can load.
std::vector<std::string> loadCustomMaps(const Profile& profile);

// The first three characters of an entry, which tell its kind: "(D_" or "(CT".
std::string mapKind(std::string_view entry);
// The game mode a newly chosen kind stores: 2 (CTF) for "(CT", else 1.
int modeForMapKind(std::string_view kind);

// Why `name` cannot be added to a list holding `entries`; nothing when it can.
std::optional<std::string> newMapRefusal(const std::vector<std::string>& entries, std::string_view name);

// Why `name` cannot go onto the command line as a map's name: a + or - at
// its start, a blank, a control character or one of & | < > ^ " %.
std::optional<std::string> mapNameCharacterRefusal(std::string_view name);

inline constexpr std::string_view kMapTypeTitle = "Map Type";
std::string ctfMapQuestion(std::string_view name);

// What Add or Remove did to the stored maps. Each runs as one edit of the
// profile under its lock, on the maps as stored at that moment (another
// instance may have changed them), and rewrites them so that the next start
// loads exactly `maps`: numbered from 1 without a gap, the count, and the key
// after the last one empty.
struct CustomMapsChange {
  bool saved = true;              // false: the profile could not be written and nothing changed
  std::string message;            // a refusal or the failure, to tell the user; empty when there is nothing to say
  std::string entry;              // the entry Add stored, empty when it stored none
  std::vector<std::string> maps;  // the custom maps as stored now (when saved), what the list shows next
};

// Stores the new map after the others: the kind prefix followed by the name
// as typed. Refused when the stored maps hold the name by now.
CustomMapsChange addCustomMap(Profile& profile, std::string_view name, bool ctf);

struct MapRemoval {
  int index = -1;       // the list entry to delete, -1 for none
  std::string refusal;  // what to tell the user when nothing is deleted
};

// What Remove does with the selected `mapEntry`: the entry to delete, a
// refusal, or neither when the list holds no such entry.
MapRemoval checkMapRemoval(const std::vector<std::string>& entries, std::string_view mapEntry);

// Deletes the first stored map equal to `mapEntry` (ignoring case). A map
// already gone (another instance removed it) changes nothing.
CustomMapsChange removeCustomMap(Profile& profile, std::string_view mapEntry);

// The message telling that the change could not be saved and why.
std::string mapListFailureMessage(std::string_view error);

}  // namespace yirl
