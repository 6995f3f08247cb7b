// The bots of a quick game: drawn from the roster among those whose skill
// lies in the chosen range, as many per team as asked, then shared out by
// the team builder so that the teams are as even in strength as they can
// be, each with the number of bots asked for.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "bots/PlayerContainers.h"
#include "quickgame/QuickGameChoice.h"
#include "roster/BotRecord.h"

namespace yirl {

// A bot is in the range when its skill, the average of its four, is: its
// strength lies within four times either end (skill 0 counting as 1, the
// lowest a bot has). Each name once, in roster order.
std::vector<std::string> botsInSkillRange(const std::vector<BotRecord>& roster, int skillFrom, int skillTo);

// The containers the mode plays in: deathmatch, red and blue, or TeamPlay's
// first two teams.
std::vector<Container> quickGameContainers(int mode);

struct QuickGameBots {
  PlayerContainers containers;  // the mode's containers filled, the others empty
  int wanted = 0;               // bots the choice asks for
  int missing = 0;              // of those, how many the range lacks
};

QuickGameBots chooseQuickGameBots(const std::vector<BotRecord>& roster, const QuickGameChoice& choice,
                                  std::mt19937& random);

}  // namespace yirl
