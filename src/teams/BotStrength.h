// How strong a bot of the roster is: the sum of its four skills
// (Aggression, Agility, Accuracy, Cunning), 4 to 20. The team builder
// balances teams by it and the bot list shows it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "roster/BotRecord.h"

namespace yirl {

inline constexpr int kMinSkill = 1;
inline constexpr int kMaxSkill = 5;
inline constexpr int kMinStrength = 4 * kMinSkill;
inline constexpr int kMaxStrength = 4 * kMaxSkill;
// The strength counted for a player nothing is known about.
inline constexpr int kMiddleStrength = (kMinStrength + kMaxStrength) / 2;

// Each skill counts as the bot setup dialog shows it: a value outside 1 to 5
// (a hand-edited roster) at the nearer end.
int botStrength(const BotRecord& bot);

// "Aggression 3, Agility 2, Accuracy 4, Cunning 1: strength 10", with the
// skills as they count.
std::string strengthDescription(const BotRecord& bot);

// The lower middle of the strengths (the middle one of an odd count, the
// smaller of the two middle ones of an even count); kMiddleStrength for none.
int medianStrength(std::vector<int> strengths);

// The strengths of the roster's bots by name, ignoring the case of ASCII
// letters, as the containers name them: a name listed twice counts with its
// first record, as loading a bot finds it.
class RosterStrengths {
 public:
  explicit RosterStrengths(const std::vector<BotRecord>& bots);

  // The bot's strength; the roster's median for a name the roster does not
  // list (a container restored from an older roster).
  int of(std::string_view name) const;
  int median() const { return median_; }

 private:
  std::unordered_map<std::string, int> byName_;  // keys in upper case
  int median_ = kMiddleStrength;
};

}  // namespace yirl
