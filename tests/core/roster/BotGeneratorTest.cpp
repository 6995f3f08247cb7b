/*
 * Checks that a generated bot gets a free name, a look that can be chosen and skills within a
 * requested range. Names are tested against a growing list of taken ones, looks against the
 * installed models combined with the user's entries, and whole records against the looks and range
 * handed in. The random engines have fixed seeds, so a failing draw comes back on the next run.
 */
#include "roster/BotGenerator.h"

#include <gtest/gtest.h>

#include <set>

#include "maps/MapList.h"
#include "roster/BotRoster.h"
#include "roster/ModelSkinLists.h"

using yirl::BotLook;
using Names = std::vector<std::string>;
using Looks = std::vector<std::vector<BotLook>>;

namespace yirl {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// BotLook.
void PrintTo(const BotLook& look, std::ostream* out) { *out << look.model << "/" << look.skin; }
}  // namespace yirl

TEST(BotGenerator, NamesAreFreeAndNumberedOnceTheListIsUsedUp) {
  std::mt19937 random(1);
  const Names& list = yirl::generatedBotNames();
  // The two spare characters leave room for a number of up to two digits behind a list name.
  for (const std::string& name : list) EXPECT_LE(name.size() + 2, yirl::kMaxBotNameLength) << name;

  Names taken;
  // Only list[0] stays free. Names at even positions are taken in upper case, so a comparison that
  // minds case would wrongly offer them too.
  for (std::size_t i = 1; i < list.size(); ++i) taken.push_back(i % 2 ? list[i] : yirl::toUpperAscii(list[i]));
  EXPECT_EQ(yirl::uniqueBotName(taken, random), list[0]) << "names match ignoring case";

  taken.push_back(list[0]);
  std::set<std::string> numbered;
  // `taken` does not grow here, so the rounds draw from the same choices and may repeat a name.
  for (int round = 0; round < 50; ++round) {
    const std::string name = yirl::uniqueBotName(taken, random);
    EXPECT_EQ(name.back(), '2') << name;
    numbered.insert(name);
  }
  EXPECT_GT(numbered.size(), 10u) << "drawn at random";
  // With the plain names and those ending in 2 all taken, the next number is 3.
  for (const std::string& name : list) taken.push_back(name + "2");
  EXPECT_EQ(yirl::uniqueBotName(taken, random).back(), '3');
}

TEST(BotGenerator, LooksComeFromInstalledModelsAndTheUsersOwn) {
  const std::vector<yirl::InstalledModel> installed{{"Cyborg", {"oni911"}}, {"robot", {}}};
  // A hand-edited entry the game would refuse in a player's settings is left out.
  EXPECT_EQ(
      yirl::lookChoices(installed, {"mine", "CYBORG", "has space", "semi;colon"}, {"myskin", "ONI911", "quo\"te"}),
      (Looks{{{"Cyborg", "oni911"}, {"Cyborg", "myskin"}},
             {{"robot", "myskin"}, {"robot", "ONI911"}},
             {{"mine", "myskin"}, {"mine", "ONI911"}}}));
  // Without skins of the user's, a model without installed skins is left
  // out and the user's model gets the colour skins any model text gets.
  const Looks looks = yirl::lookChoices(installed, {"mine"}, {});
  // Robot has neither installed nor user skins and drops out, which leaves Cyborg and mine.
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_EQ(looks[0], (std::vector<BotLook>{{"Cyborg", "oni911"}}));
  EXPECT_EQ(looks[1].size(), yirl::builtInSkins("mine").size());
  // Nothing at all: Quake II's own models.
  const Looks builtIn = yirl::lookChoices({}, {}, {});
  ASSERT_EQ(builtIn.size(), 3u);
  EXPECT_EQ(builtIn[0].front(), (BotLook{"male", "cipher"}));
}

TEST(BotGenerator, SkillsComeFromTheRangeAndTheLookFromTheChoices) {
  std::mt19937 random(4);
  const Looks looks{{{"Cyborg", "oni911"}, {"Cyborg", "myskin"}}, {{"robot", "myskin"}}};
  std::set<int> seen;
  std::set<std::string> models;
  // Two hundred rounds give 800 skill values for three numbers and 200 looks for three choices,
  // enough for each to turn up.
  for (int round = 0; round < 200; ++round) {
    const yirl::BotRecord bot = yirl::generateBot("Nova", looks, {4, 2}, random);  // ends in either order
    EXPECT_TRUE(yirl::checkBotRecord(bot).ok());
    for (int skill : {bot.aggression, bot.agility, bot.accuracy, bot.cunning}) {
      EXPECT_GE(skill, 2);
      EXPECT_LE(skill, 4);
      seen.insert(skill);
    }
    EXPECT_GE(bot.weaponPreference, 1);
    EXPECT_LE(bot.weaponPreference, 10);
    models.insert(bot.model + "/" + bot.skin);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
  EXPECT_EQ(models, (std::set<std::string>{"Cyborg/oni911", "Cyborg/myskin", "robot/myskin"}));
  // Both ends, 7 and 5, come down to 5, so the four skills add up to 4 * 5 = 20.
  const yirl::BotRecord fixed = yirl::generateBot("Nova", looks, {7, 5}, random);  // held within 1 to 5
  EXPECT_EQ(fixed.aggression + fixed.agility + fixed.accuracy + fixed.cunning, 20);
}
