/*
 * Turns the outcome of one status query into the text the player reads. Silence and socket
 * failures are worded from the reply's own fields; only an answered query has its bytes parsed,
 * and bytes that do not parse give one fixed sentence.
 */
#include "net/ServerAnswer.h"

#include "net/ServerStatus.h"

namespace yirl {
namespace {

// Whole seconds, then only as many decimals as needed: 2000 gives "2", 1500 gives "1.5". Leading
// zeros are kept, so 1050 gives "1.05": its fraction 50 yields '0' at digit 100 and '5' at digit
// 10, and the loop ends at zero.
std::string seconds(int milliseconds) {
  std::string text = std::to_string(milliseconds / 1000);
  int fraction = milliseconds % 1000;
  if (fraction == 0) return text;
  text += '.';
  for (int digit = 100; fraction != 0; digit /= 10) {
    text += static_cast<char>('0' + fraction / digit);
    fraction %= digit;
  }
  return text;
}

std::string shown(const ServerStatus& status, std::string_view key) {
  const std::optional<std::string> value = status.value(key);
  return value ? readableQuakeText(*value) : "(not given)";
}

std::string describeStatus(const ServerStatus& status, int roundTripMs) {
  std::string text = "Host name: " + shown(status, "hostname") + "\n";
  text += "Map: " + shown(status, "mapname") + "\n";
  text += "Players: " + std::to_string(status.players.size());
  // The limit is the server's own text and is shown as sent, never read as a number; without one
  // the line ends at the count.
  if (const auto limit = status.value("maxclients")) text += " of " + readableQuakeText(*limit);
  text += "\nRound trip: " + std::to_string(roundTripMs) + " ms\n";
  const std::optional<std::string> game = status.value("game");
  if (runsYir(status))
    text += "Runs YIR: yes";
  else if (game && !game->empty())
    text += "Runs YIR: no (game directory " + readableQuakeText(*game) + ")";
  else
    text += "Runs YIR: no (no game directory given)";
  return text;
}

}  // namespace

std::string describeServerAnswer(const ServerAddress& address, const QueryReply& reply) {
  switch (reply.outcome) {
    case QueryReply::Outcome::NoAnswer:
      return "No answer from " + address.text() + " within " + seconds(reply.timeoutMs) + " seconds.";
    case QueryReply::Outcome::Failed:
      return "The query to " + address.text() + " failed: " + reply.failure;
    case QueryReply::Outcome::Answered:
      break;
  }
  const std::optional<ServerStatus> status = parseStatusReply(reply.bytes);
  if (!status) return std::string(kUnreadableAnswer);
  return describeStatus(*status, reply.roundTripMs);
}

}  // namespace yirl
