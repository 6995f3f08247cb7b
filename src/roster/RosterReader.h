// Reading bots.cfg: the search for its "[BOTS]" header and the records after
// it. A record is read from one line with the mod's field widths (name up to
// 16 characters, "model/skin" up to 24, each value up to 2); a line that does
// not hold a whole record is skipped, so it cannot shift the records after it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace yirl {

// A record as read: field 2 still whole.
struct RosterEntry {
  std::string_view name;
  std::string_view modelSkin;
  int values[5] = {};  // Aggression, Agility, Accuracy, Cunning, Weapon preference
};

// The header is searched among the first 500 fields of the roster, a field
// being at most 6 non-blank characters: so "[BOTS]" is found at the start of
// a longer word, and inside one only after a multiple of 6 characters.
inline constexpr int kHeaderSearchFields = 500;

// Where the records begin: right after the header field; none when missing.
// A UTF-8 byte order mark at the start of the roster is skipped.
std::optional<std::size_t> findRosterHeader(std::string_view bytes);

// Reads the record of one line, or nothing when the line holds no whole one.
std::optional<RosterEntry> readRosterEntry(std::string_view line);

// Calls `visit` for each record of the first `maxRecords` lines after the
// header that are not blank (skipped lines count), in order, until `visit`
// returns false.
void forEachRosterEntry(std::string_view bytes, std::size_t recordsStart, int maxRecords,
                        const std::function<bool(const RosterEntry&)>& visit);

// How many lines after the header are not blank, counting no further than
// `limit`: the lines forEachRosterEntry would read.
int recordLineCount(std::string_view bytes, std::size_t recordsStart, int limit);

}  // namespace yirl
