// One bot of the mod's roster (bots.cfg): its name, player model and skin,
// and the five skill values in the order the roster stores them.
#pragma once

#include <string>

namespace yirl {

struct BotRecord {
  std::string name;
  std::string model;         // the part of the roster's "model/skin" field before its first "/"
  std::string skin;          // the rest; further "/" characters stay here
  int aggression = 1;        // 1 to 5 in a listed record
  int agility = 1;           // 1 to 5 (not checked when listing)
  int accuracy = 1;          // 1 to 5 (not checked when listing)
  int cunning = 1;           // 1 to 5 (not checked when listing)
  int weaponPreference = 1;  // 1 "Blaster" to 10 "BFG"

  bool operator==(const BotRecord&) const = default;
};

}  // namespace yirl
