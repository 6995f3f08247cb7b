// "Generate Bot": a new bot with a name of its own from a built-in list, a
// look drawn from the installed models and skins and the user's own, and
// skills drawn from a range the player sets.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "roster/BotRecord.h"
#include "roster/InstalledModels.h"

namespace yirl {

// The names a generated bot is given, each short enough to take a number.
const std::vector<std::string>& generatedBotNames();

// A name of the list that no bot of `taken` has (ignoring case), at
// random; once the list is used up, a name of the list with the smallest
// number after it (2, 3, ...) that is still free.
std::string uniqueBotName(const std::vector<std::string>& taken, std::mt19937& random);

struct SkillRange {
  int lowest = 2;
  int highest = 4;
};

struct BotLook {
  std::string model;
  std::string skin;
  bool operator==(const BotLook&) const = default;
};

// The looks to draw from, by model: each installed model with its skins
// and the user's own skins, and each of the user's own models with the
// user's skins and any installed skins of that name (or, having none, the
// built-in skins its text gets). With nothing installed and no entries of
// the user's, Quake II's own models with their built-in skins. Only looks
// the roster's field can hold are kept.
std::vector<std::vector<BotLook>> lookChoices(const std::vector<InstalledModel>& installed,
                                              const std::vector<std::string>& userModels,
                                              const std::vector<std::string>& userSkins);

// A bot named `name`: a model at random, then one of its skins; each of the
// four skills at random within the range (taken within 1 to 5, ends in
// either order); a weapon preference at random.
BotRecord generateBot(const std::string& name, const std::vector<std::vector<BotLook>>& looks, SkillRange range,
                      std::mt19937& random);

}  // namespace yirl
