/*
 * Makes random bots out of three parts: a free name, a set of looks grouped by model, and skills
 * within a range. The caller gathers the looks once and can draw many bots from them. Looks are
 * tested against the roster's own record check before they are offered, so a drawn one does not
 * fail there later. All draws go through the caller's random engine, so its state decides the
 * outcome.
 */
#include "roster/BotGenerator.h"

#include <algorithm>
#include <set>

#include "maps/MapList.h"
#include "roster/BotRoster.h"
#include "roster/ModelSkinLists.h"

namespace yirl {
namespace {

// `items` must not be empty: size() - 1 would wrap round to the largest value. The result refers
// into `items` and lives no longer than it does.
template <typename T>
const T& pick(const std::vector<T>& items, std::mt19937& random) {
  return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
}

// Both ends can be drawn, and lowest must not exceed highest.
int between(int lowest, int highest, std::mt19937& random) {
  return std::uniform_int_distribution<int>(lowest, highest)(random);
}

// The placeholder name and default skills pass the record check, so only the look decides. Empty
// parts are tested apart because that check has no rule against them.
bool fits(const BotLook& look) {
  BotRecord record;
  record.name = "x";
  record.model = look.model;
  record.skin = look.skin;
  return !look.model.empty() && !look.skin.empty() && checkBotRecord(record).ok();
}

// The model's looks with each skin once, ignoring case.
std::vector<BotLook> looksOf(const std::string& model, const std::vector<std::vector<std::string>>& skinLists) {
  std::vector<BotLook> looks;
  std::set<std::string> seen;
  for (const auto& skins : skinLists)
    for (const std::string& skin : skins) {
      BotLook look{model, skin};
      // The first spelling of a skin is the one kept, so the order of the skin lists matters.
      if (fits(look) && seen.insert(toUpperAscii(skin)).second) looks.push_back(std::move(look));
    }
  return looks;
}

}  // namespace

const std::vector<std::string>& generatedBotNames() {
  static const std::vector<std::string> names{
      "Ace",    "Blaze", "Bolt",  "Brick", "Cinder",  "Cobra", "Comet",  "Dagger", "Drift",  "Ember",
      "Falcon", "Flint", "Frost", "Ghost", "Granite", "Havoc", "Hawk",   "Ingot",  "Jolt",   "Karma",
      "Lynx",   "Mako",  "Nova",  "Onyx",  "Orbit",   "Pike",  "Quartz", "Raven",  "Rook",   "Rust",
      "Sable",  "Shard", "Slate", "Spark", "Talon",   "Thorn", "Vandal", "Wisp",   "Yonder", "Zephyr"};
  return names;
}

std::string uniqueBotName(const std::vector<std::string>& taken, std::mt19937& random) {
  std::set<std::string> used;
  for (const std::string& name : taken) used.insert(toUpperAscii(name));
  // Every number can be used at most once per taken name, so one of these
  // rounds has a free name.
  for (std::size_t number = 1; number <= taken.size() + 1; ++number) {
    std::vector<std::string> free;
    for (const std::string& base : generatedBotNames()) {
      // The first round tries the bare names, later ones add the number. With all forty names
      // taken, the first round finds none free and the second draws from "Ace2", "Blaze2" and so
      // on.
      const std::string name = number == 1 ? base : base + std::to_string(number);
      if (!used.count(toUpperAscii(name))) free.push_back(name);
    }
    if (!free.empty()) return pick(free, random);
  }
  return generatedBotNames().front();  // not reached
}

std::vector<std::vector<BotLook>> lookChoices(const std::vector<InstalledModel>& installed,
                                              const std::vector<std::string>& userModels,
                                              const std::vector<std::string>& userSkins) {
  std::vector<std::vector<BotLook>> choices;
  std::set<std::string> models;
  const auto add = [&](const std::string& model, std::vector<BotLook> looks) {
    // An empty group is never added, which the second draw in generateBot relies on. Nor is its
    // model marked as seen, so a later entry of the same name can still bring looks.
    if (!looks.empty() && models.insert(toUpperAscii(model)).second) choices.push_back(std::move(looks));
  };
  for (const InstalledModel& model : installed) add(model.name, looksOf(model.name, {model.skins, userSkins}));
  for (const std::string& model : userModels) {
    const auto same = std::find_if(installed.begin(), installed.end(), [&](const InstalledModel& each) {
      return toUpperAscii(each.name) == toUpperAscii(model);
    });
    if (same != installed.end()) continue;  // offered with the installed model
    std::vector<BotLook> looks = looksOf(model, {userSkins});
    if (looks.empty()) looks = looksOf(model, {builtInSkins(model)});
    add(model, std::move(looks));
  }
  if (choices.empty())
    for (const std::string& model : builtInModels()) add(model, looksOf(model, {builtInSkins(model)}));
  return choices;
}

BotRecord generateBot(const std::string& name, const std::vector<std::vector<BotLook>>& looks, SkillRange range,
                      std::mt19937& random) {
  // The ends are put in order before they are clamped: a range of 7 to 3 becomes 3 to 5, and 0 to
  // 0 becomes 1 to 1.
  const int lowest = std::clamp(std::min(range.lowest, range.highest), 1, 5);
  const int highest = std::clamp(std::max(range.lowest, range.highest), 1, 5);
  BotRecord bot;
  bot.name = name;
  if (!looks.empty()) {
    // Drawing the model first gives each group the same chance, however many skins it has. With no
    // looks at all, the model and skin stay empty.
    const BotLook& look = pick(pick(looks, random), random);
    bot.model = look.model;
    bot.skin = look.skin;
  }
  for (int* skill : {&bot.aggression, &bot.agility, &bot.accuracy, &bot.cunning})
    *skill = between(lowest, highest, random);
  bot.weaponPreference = between(1, 10, random);
  return bot;
}

}  // namespace yirl
