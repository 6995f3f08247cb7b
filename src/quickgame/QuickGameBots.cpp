/*
 * Draws random bots for a quick game and deals them out to the containers of its mode. The roster
 * is first narrowed to the skill range, then shuffled, dealt in turn and, in modes with teams,
 * balanced by strength.
 */
#include "quickgame/QuickGameBots.h"

#include <algorithm>
#include <set>

#include "maps/MapList.h"
#include "teams/TeamBuilder.h"

namespace yirl {

std::vector<std::string> botsInSkillRange(const std::vector<BotRecord>& roster, int skillFrom, int skillTo) {
  // Skill 0 counts as the roster's lowest, 1: no bot is weaker.
  const int lowest = 4 * std::max(skillFrom, kMinSkill);
  // Strengths are on a scale of four to a skill step: skills 2 to 3 take strengths 8 to 12, and 0
  // to 0 takes just 4.
  const int highest = 4 * std::max(skillTo, kMinSkill);
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const BotRecord& bot : roster) {
    // The name is noted before its strength is tested, so the first record of a name decides, even
    // when it is out of range.
    if (bot.name.empty() || !seen.insert(toUpperAscii(bot.name)).second) continue;
    const int strength = botStrength(bot);
    if (strength >= lowest && strength <= highest) names.push_back(bot.name);
  }
  return names;
}

std::vector<Container> quickGameContainers(int mode) {
  if (mode == kModeCtf) return {Container::Red, Container::Blue};
  if (mode == kModeTeamPlay) return {Container::Team1, Container::Team2};
  return {Container::DeathMatch};
}

QuickGameBots chooseQuickGameBots(const std::vector<BotRecord>& roster, const QuickGameChoice& choice,
                                  std::mt19937& random) {
  QuickGameBots result;
  const std::vector<Container> teams = quickGameContainers(choice.mode);
  result.wanted = choice.bots * static_cast<int>(teams.size());
  std::vector<std::string> names = botsInSkillRange(roster, choice.skillFrom, choice.skillTo);
  std::shuffle(names.begin(), names.end(), random);
  // With 3 bots a side in CTF 6 are wanted; if 5 names fit, 5 are drawn, 1 is missing, and the
  // teams get 3 and 2.
  const auto drawn = std::min<size_t>(names.size(), static_cast<size_t>(result.wanted));
  result.missing = result.wanted - static_cast<int>(drawn);
  std::vector<std::vector<std::string>> members(teams.size());
  for (size_t i = 0; i < drawn; ++i) members[i % teams.size()].push_back(names[i]);
  for (size_t k = 0; k < teams.size(); ++k) result.containers.setNames(teams[k], std::move(members[k]));
  if (hasTeams(choice.mode)) {
    const RosterStrengths strengths(roster);
    // The player is not counted on their team: the balance would then
    // move a bot away from it, and each team has the bots asked for.
    TeamBuilderInputs inputs;
    inputs.mode = choice.mode;
    balanceContainers(result.containers, inputs, strengths);
  }
  return result;
}

}  // namespace yirl
