/*
 * Defines both shared globals once, starting empty and at zero.
 */
#include "bots/ProcessWide.h"

namespace yirl {

std::string BotToEdit;
int LoadedPlayerCount = 0;

}  // namespace yirl
