/*
 * Passes every skill through counted(), so the sum, the description and the roster lookup agree on
 * what an out-of-range skill is worth.
 */
#include "teams/BotStrength.h"

#include <algorithm>

#include "maps/MapList.h"

namespace yirl {
namespace {

int counted(int skill) { return std::clamp(skill, kMinSkill, kMaxSkill); }

}  // namespace

int botStrength(const BotRecord& bot) {
  return counted(bot.aggression) + counted(bot.agility) + counted(bot.accuracy) + counted(bot.cunning);
}

std::string strengthDescription(const BotRecord& bot) {
  return "Aggression " + std::to_string(counted(bot.aggression)) + ", Agility " + std::to_string(counted(bot.agility)) +
         ", Accuracy " + std::to_string(counted(bot.accuracy)) + ", Cunning " + std::to_string(counted(bot.cunning)) +
         ": strength " + std::to_string(botStrength(bot));
}

int medianStrength(std::vector<int> strengths) {
  // Must come before the index below: size() is unsigned, so size() - 1 would wrap for an empty
  // list.
  if (strengths.empty()) return kMiddleStrength;
  // For 14, 8, 12, 10 the index is (4 - 1) / 2 = 1, which gives 10.
  const auto middle = strengths.begin() + static_cast<std::ptrdiff_t>((strengths.size() - 1) / 2);
  std::nth_element(strengths.begin(), middle, strengths.end());
  return *middle;
}

RosterStrengths::RosterStrengths(const std::vector<BotRecord>& bots) {
  std::vector<int> strengths;
  strengths.reserve(bots.size());
  for (const BotRecord& bot : bots) {
    strengths.push_back(botStrength(bot));
    // emplace leaves an existing name alone, so the first record stays; a repeated one still
    // counts towards the median.
    byName_.emplace(toUpperAscii(bot.name), strengths.back());
  }
  median_ = medianStrength(std::move(strengths));
}

int RosterStrengths::of(std::string_view name) const {
  const auto found = byName_.find(toUpperAscii(name));
  return found == byName_.end() ? median_ : found->second;
}

}  // namespace yirl
