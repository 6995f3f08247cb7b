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

// Recorded from a real Quake II dedicated server (Yamagi's q2ded running
// the yir game) with one player joined.
inline const std::string kRecordedRealServer =
    "\xFF\xFF\xFF\xFFprint\n"
    "\\cheats\\0\\coop\\0\\deathmatch\\1\\dmflags\\16\\fraglimit\\0\\game\\yir\\gamedate\\Dec 25 2026"
    "\\gamedir\\yir\\gamename\\baseq2\\hostname\\YIR Test Arena\\mapname\\test1\\maxclients\\8"
    "\\maxspectators\\4\\needpass\\0\\protocol\\34\\singleplayer\\0\\timelimit\\0"
    "\\version\\8.71pre x86_64 Dec 25 2026 Linux\n"
    "0 0 \"Alpha\"\n";

// The same server's answer to the LAN browse query "info 34".
inline const std::string kRecordedRealInfo = "\xFF\xFF\xFF\xFFinfo\n  YIR Test Arena    test1  1/ 8\n";

}  // namespace replies
