/*
 * Keeps the quick game's last choice in one profile section, reading and writing the same six
 * keys. Loading starts from the struct's defaults and brings the numbers and the team into range
 * one after another. The order matters: the lower skill bounds the upper one, and the mode decides
 * which teams are valid. Storing writes the values as given, so it is loading that has to cope
 * with odd ones.
 */
#include "quickgame/QuickGameChoice.h"

#include <algorithm>

#include "roster/RosterText.h"
#include "settings/ProfileBatch.h"
#include "settings/ProfileReadSession.h"

namespace yirl {
namespace {

constexpr std::string_view kSection = "Quick Game";

}  // namespace

// An unknown mode gets the empty list, like DeathMatch. The lists are static, so the returned
// reference stays valid.
const std::vector<std::string>& quickGameTeams(int mode) {
  static const std::vector<std::string> none, ctf = {"Red", "Blue"}, teamPlay = {"team1", "team2"};
  return mode == kModeCtf ? ctf : mode == kModeTeamPlay ? teamPlay : none;
}

QuickGameChoice loadQuickGameChoice(const Profile& profile) {
  const ProfileReadSession session(profile);
  QuickGameChoice choice;
  const int mode = profile.GetProfileInt(kSection, "Mode", choice.mode);
  // A stored number that is none of the three modes leaves the default in place.
  if (mode == kModeDeathMatch || mode == kModeCtf || mode == kModeTeamPlay) choice.mode = mode;
  if (const std::string map = profile.GetProfileString(kSection, "Map", ""); !map.empty()) choice.map = map;
  choice.bots = std::clamp(profile.GetProfileInt(kSection, "Bots", choice.bots), 0, kQuickGameMostBots);
  choice.skillFrom = std::clamp(profile.GetProfileInt(kSection, "SkillFrom", choice.skillFrom), kQuickGameLowestSkill,
                                kQuickGameHighestSkill);
  // The already clamped skillFrom is the lower bound here, so the range cannot be reversed: a
  // stored 4 and 1 become 4 to 4.
  choice.skillTo =
      std::clamp(profile.GetProfileInt(kSection, "SkillTo", choice.skillTo), choice.skillFrom, kQuickGameHighestSkill);
  const std::string team = profile.GetProfileString(kSection, "Team", "");
  const auto& teams = quickGameTeams(choice.mode);
  const auto known = std::find_if(teams.begin(), teams.end(),
                                  [&](const std::string& t) { return rostertext::equalsIgnoringCase(t, team); });
  // The list's spelling replaces the stored one, and a team of another mode falls back to the
  // first: "Red" stored with TeamPlay gives "team1".
  choice.team = known != teams.end() ? *known : teams.empty() ? std::string() : teams.front();
  return choice;
}

bool storeQuickGameChoice(Profile& profile, const QuickGameChoice& choice) {
  ProfileBatch batch(profile);
  profile.WriteProfileInt(kSection, "Mode", choice.mode);
  profile.WriteProfileString(kSection, "Map", choice.map);
  profile.WriteProfileInt(kSection, "Bots", choice.bots);
  profile.WriteProfileInt(kSection, "SkillFrom", choice.skillFrom);
  profile.WriteProfileInt(kSection, "SkillTo", choice.skillTo);
  profile.WriteProfileString(kSection, "Team", choice.team);
  return batch.commit();
}

}  // namespace yirl
