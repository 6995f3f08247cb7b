// The Quake II status query: the datagram that asks a server how it is, and
// the reply it sends back (its server info and one line per player).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace yirl {

// Four 0xFF bytes and "status\n".
std::string statusQueryDatagram();

struct ServerPlayer {
  int score = 0;
  int ping = 0;
  std::string name;  // raw bytes, as the server sent them

  bool operator==(const ServerPlayer&) const = default;
};

struct ServerStatus {
  // The server info's key and value pairs, in the order sent.
  std::vector<std::pair<std::string, std::string>> info;
  std::vector<ServerPlayer> players;

  // The value of the first pair with this key (keys compare without regard
  // to case), or nothing.
  std::optional<std::string> value(std::string_view key) const;

  bool operator==(const ServerStatus&) const = default;
};

// True when the server's "game" is the YIR game directory, in any case.
bool runsYir(const ServerStatus& status);

// The reply's bytes: four 0xFF bytes, "print\n", a line of "\key\value"
// pairs, then lines of score, ping and quoted name. Nothing when any part is
// missing or damaged. Any bytes of any length are safe to hand in.
std::optional<ServerStatus> parseStatusReply(std::string_view reply);

// Quake II text as plain printable ASCII: the game draws a byte with its top
// bit set as the same letter in another colour, and control bytes become "?".
std::string readableQuakeText(std::string_view text);

}  // namespace yirl
