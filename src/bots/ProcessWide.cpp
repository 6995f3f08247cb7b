#include "bots/ProcessWide.h"

namespace yirl {

std::string BotToEdit;

}  // namespace yirl
