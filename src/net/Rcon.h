// The Quake II remote console: the datagram that has a server run one
// console command when the password matches its rcon_password, and the
// "print" replies that carry what the command printed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace yirl {

// The longest command sent: the server joins a command's words into a
// buffer of 1,024 bytes and its datagrams hold at most 1,400.
constexpr std::size_t kRconCommandLimit = 900;
// What one reply may add to the window: a server's reply datagram is far
// smaller; anything larger is no reply of a Quake II server.
constexpr std::size_t kRconReplyLimit = 64 * 1024;

// Why the command cannot be sent as one command, or empty. A line break
// ends the server's reading of the datagram and a ';' starts another
// command on servers that hand the line to their console; a quote left open
// would take the rest of the line as one word.
std::string rconCommandProblem(std::string_view command);

// Four 0xFF bytes, then `rcon "<password>" <command>`. The password is
// quoted, so a blank or "//" in it stays part of it; callers check it with
// passwordProblem and the command with rconCommandProblem first.
std::string rconDatagram(std::string_view password, std::string_view command);

// What a reply datagram says, as plain text lines ending in "\n" (the
// game's coloured letters as plain ones, control bytes as "?"), or nothing
// when it is no "print" reply. Any bytes of any length are safe to hand in.
std::optional<std::string> readRconReply(std::string_view datagram);

}  // namespace yirl
