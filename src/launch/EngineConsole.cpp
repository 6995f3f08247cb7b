/*
 * Turns what the engine printed and how it ended into text for the player. consoleText makes raw
 * bytes readable, while the message builders take output that is already text and cut it down with
 * lastLines. The wording of an exit comes from exitDescription, so the box and the terminal report
 * agree on it. The functions share no state and touch no file: a log path is just named in the
 * text.
 */
#include "launch/EngineConsole.h"

namespace yirl {

std::string consoleText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Clearing the top bit maps a coloured letter to its plain one: 0xC1 becomes 0x41, "A".
    const unsigned char letter = static_cast<unsigned char>(bytes[i]) & 0x7F;
    if (letter == '\r') {
      // The CR of a CR LF pair is dropped because the LF adds the line end on the next turn:
      // "a\r\nb" gives "a\nb", as does "a\rb".
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
      text += '\n';
    } else if (letter == '\n' || letter == '\t') {
      text += static_cast<char>(letter);
    } else {
      text += letter < 0x20 || letter == 0x7F ? '?' : static_cast<char>(letter);
    }
  }
  return text;
}

std::string lastLines(std::string_view text, std::size_t count) {
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (count == 0) return {};
  std::size_t start = text.size();
  // Walks back until `count` line ends are passed, stopping just behind the last one found. For
  // "a\nb\nc\n" and 2, the final line end is already cut, and the scan stops at "b\nc". Text with
  // fewer lines is returned whole, since start reaches 0.
  for (std::size_t found = 0; start > 0; --start) {
    if (text[start - 1] == '\n' && ++found == count) break;
  }
  return std::string(text.substr(start));
}

std::string exitDescription(const EngineExit& exit) {
  // The signal case comes first: the exit code is left out of the text then.
  if (exit.crashed) return "Quake II was ended by a signal (it crashed or was killed).";
  return "Quake II ended with exit code " + std::to_string(exit.code) + ".";
}

std::string earlyExitMessage(const EngineExit& exit, std::string_view output, const std::string& logFile) {
  std::string message = exitDescription(exit) + " It ended right after it was started.";
  const std::string tail = lastLines(output, kEarlyExitLines);
  if (tail.empty())
    message += "\n\nIt wrote nothing.";
  else
    message += "\n\nIts last output:\n\n" + tail;
  if (!logFile.empty()) message += "\n\nAll of its output is in\n" + logFile;
  return message;
}

std::string silentServerMessage(const std::string& address, long long seconds, std::string_view output) {
  std::string message = "Quake II is running, but the server has not answered at " + address + " for " +
                        std::to_string(seconds) + " seconds: it may have no map, or its port may be taken.";
  const std::string tail = lastLines(output, kEarlyExitLines);
  return message + (tail.empty() ? " It wrote nothing." : " Its last output:\n\n" + tail);
}

std::string earlyExitReport(const EngineExit& exit, std::string_view output, const std::string& logFile) {
  std::string report = exitDescription(exit) + " It ended right after it was started";
  const std::string tail = lastLines(output, kEarlyExitLines);
  if (tail.empty()) return report + " and wrote nothing.\n";
  report += logFile.empty() ? ". Its last output:" : ". Its last output (all of it is in " + logFile + "):";
  return report + "\n" + tail + "\n";
}

}  // namespace yirl
