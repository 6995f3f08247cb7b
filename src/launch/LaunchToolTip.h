// The launch button's tooltip, which is also its accessible description:
// what a launch at this moment runs, as a person would type it into a
// terminal, after the last answer of the server it joins.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "launch/LaunchPlan.h"

namespace yirl {

// The widest line the tooltip's command takes before it goes on in the next
// line; a single longer word (a deep folder) stays whole on its own line.
inline constexpr std::size_t kToolTipLineWidth = 90;

// Where the command goes on in the next line: the line ends with what makes
// the system's shell read on (cmd.exe's ^, a POSIX shell's \).
#ifdef _WIN32
inline constexpr std::string_view kToolTipLineBreak = " ^\n  ";
#else
inline constexpr std::string_view kToolTipLineBreak = " \\\n  ";
#endif

// `serverAnswer` (empty when there is none), a blank line, then the command,
// broken between words into lines that end with kToolTipLineBreak so that a
// shell still reads one command; or why nothing can be started. Plain text.
std::string launchToolTip(const LaunchPlan& plan, const std::string& serverAnswer);

}  // namespace yirl
