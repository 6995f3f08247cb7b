// What the engine's console output says to the player: its bytes as text,
// the last lines of it, how the engine ended and what the player reads about
// an engine that ended right after it was started, in a box or on a terminal.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace yirl {

// A launch counts as failed at once when the engine ends within this time
// of its start with an error or a crash.
constexpr std::chrono::seconds kEarlyExitWindow{3};
// How many lines of output the early-exit message repeats.
constexpr std::size_t kEarlyExitLines = 12;

struct EngineExit {
  int code = 0;
  bool crashed = false;  // ended by a signal: a crash, a kill or Stop
  bool failed() const { return crashed || code != 0; }
};

// Console bytes as plain text: line ends kept (CR LF and lone CR become
// LF), the game's coloured letters (top bit set) as the plain ones, other
// control bytes as "?".
std::string consoleText(std::string_view bytes);

// The last `count` lines of `text`, without a line end after the last one;
// an unfinished last line counts as a line.
std::string lastLines(std::string_view text, std::size_t count);

// "Quake II ended with exit code 3." or, for a signal, that it was ended.
std::string exitDescription(const EngineExit& exit);

// What the player reads when the engine failed right after its start: how it
// ended, its last lines of output and where the whole output is.
std::string earlyExitMessage(const EngineExit& exit, std::string_view output, const std::string& logFile);

// What the output window says of a dedicated server that has not answered
// at `address` within `seconds` of its start, with its last lines.
std::string silentServerMessage(const std::string& address, long long seconds, std::string_view output);

// The same for a terminal: one line that says how it ended and where the
// output is, then its last lines as they are; ends with a line end.
std::string earlyExitReport(const EngineExit& exit, std::string_view output, const std::string& logFile);

}  // namespace yirl
