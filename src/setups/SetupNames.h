// Which names a saved setup may have. A setup is stored as "<name>.ini", and
// setups are meant to be copied between machines, so a name must make a
// file name on Linux and on Windows alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace yirl {

// The message that refuses `name`, or nothing when it can be a setup's name:
// not empty, none of / \ : * ? " < > | nor a control character, no dot or
// blank at its end, no device name Windows keeps (CON, PRN, AUX, NUL,
// CONIN$, CONOUT$, COM1 to COM9 and COM¹ to COM³, LPT1 to LPT9 and LPT¹ to
// LPT³, with any extension), and short enough for a file name and the
// temporary name a save writes first (243 bytes).
std::optional<std::string> setupNameRefusal(std::string_view name);

// Whether two setup names name the same setup: Windows does not tell names
// apart by letter case, so YIRL does not either.
bool sameSetupName(std::string_view a, std::string_view b);

}  // namespace yirl
