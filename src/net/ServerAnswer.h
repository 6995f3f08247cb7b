// What a status query brought back, and the text that tells the player.
#pragma once

#include <string>

#include "net/ServerAddress.h"

namespace yirl {

// What the socket saw, before anything is read from the bytes.
struct QueryReply {
  enum class Outcome { Answered, NoAnswer, Failed };
  Outcome outcome = Outcome::NoAnswer;
  std::string bytes;    // the server's datagram, when answered
  int roundTripMs = 0;  // from sending to the answer
  int timeoutMs = 0;    // how long the query waited, when there was no answer
  std::string failure;  // the socket's reason, when it failed
};

struct ServerAnswer {
  ServerAddress address;
  std::string text;
};

constexpr std::string_view kUnreadableAnswer = "The server's answer could not be read.";

// Plain text of a few lines: host name, map, players and limit, the round
// trip, and whether the server runs the YIR game directory; or why there is
// nothing to show.
std::string describeServerAnswer(const ServerAddress& address, const QueryReply& reply);

}  // namespace yirl
