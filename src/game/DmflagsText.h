// A server's dmflags number told in the game settings' own words.
#pragma once

#include <string>
#include <vector>

namespace yirl {

struct DecodedDmflags {
  std::vector<std::string> on;  // captions of the game settings' boxes that the number checks
  int otherBits = 0;            // bits no box stands for
};

DecodedDmflags decodeDmflags(int dmflags);

// "Falling Damage, Allow Health, ..." and, when there are any, "other bits 32".
std::string dmflagsText(int dmflags);

}  // namespace yirl
