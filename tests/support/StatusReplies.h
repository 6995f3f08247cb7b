// Quake II status replies written after the format servers send: the
// header, the server info line, one line per player.
#pragma once

#include <string>

namespace replies {

inline const std::string kThreePlayers =
    "\xFF\xFF\xFF\xFFprint\n"
    "\\mapname\\q2dm1\\gamename\\yir\\dmflags\\264\\fraglimit\\20\\maxclients\\8\\protocol\\34"
    "\\hostname\\YIR Bot Arena\\game\\yir\\version\\3.20 x86 Dec 14 1998 Win32 RELEASE\n"
    "12 45 \"Ranger\"\n"
    "7 0 \"Vixen\"\n"
    "-1 120 \"Big \\\"Bad\\\" Wolf\"\n";

inline const std::string kNoPlayers =
    "\xFF\xFF\xFF\xFFprint\n"
    "\\hostname\\Quiet Base\\mapname\\base1\\maxclients\\16\\game\\ctf\n";

}  // namespace replies
