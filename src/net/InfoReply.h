// The LAN browse query and a server's short answer to it: four 0xFF bytes
// and "info 34" (protocol 34, no line end, as Quake II's own client sends
// it), answered with "info\n" and one line of host name, map and players.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace yirl {

// Ports a LAN browse asks: Quake II servers take the first free one from 27910.
constexpr int kLanFirstPort = 27910;
constexpr int kLanLastPort = 27919;

std::string lanInfoQueryDatagram();

struct InfoReply {
  std::string hostName;  // raw bytes, as the server sent them
  std::string map;
  int players = 0;
  int maxPlayers = 0;

  bool operator==(const InfoReply&) const = default;
};

// "info\n", then the server's "%16s %8s %2i/%2i\n": the host name (which
// may hold blanks) right-aligned, the map, players and limit. Nothing for
// any other reply, a server of another version ("<host>: wrong version")
// included. Any bytes of any length are safe to hand in.
std::optional<InfoReply> parseInfoReply(std::string_view reply);

}  // namespace yirl
