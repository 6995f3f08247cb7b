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

// A setup name with its letter case folded: names that fold alike name the
// same setup, since Windows does not tell file names apart by letter case
// and YIRL does not either. The store is given the rule it names setups by.
using SetupNameFolding = std::string (*)(std::string_view name);

// Folds the ASCII letters only: the rule the core can state without Unicode's
// tables. The program itself folds by Unicode's rules (ui/setups).
std::string foldAsciiLetterCase(std::string_view name);

}  // namespace yirl
