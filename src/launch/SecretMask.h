// The engine's output as YIRL shows it, with every password YIRL handed the
// engine masked: a game server prints each remote-console datagram it gets,
// password and all ("rcon \"<password>\" status"), and the player's own
// console commands may show one too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yirl {

// What a password becomes in the shown output.
inline constexpr std::string_view kMaskedPassword = "********";

// Masks the passwords in output that comes piece by piece: a piece may end
// in the middle of a password, so an end that could be the start of one is
// held back until the next piece tells (at most a password's length, and
// never a line end, which no password holds).
class SecretMask {
 public:
  // Empty passwords mask nothing.
  explicit SecretMask(std::vector<std::string> secrets = {});

  // What may be shown now: what was held back and `piece`, masked, without
  // the end held back this time.
  std::string pass(std::string_view piece);
  // What was held back, masked, once no more output comes.
  std::string finish();

 private:
  std::string scan(std::string_view text, bool last);

  std::vector<std::string> secrets_;  // the longest first
  std::string held_;
};

}  // namespace yirl
