// A desktop shortcut for a saved setup: a freedesktop desktop entry,
// yirl-setup-<name>.desktop in $XDG_DATA_HOME/applications, that runs
// `yirl --setup=NAME --launch`. A setup's name is outside input (setups are
// shared between machines), so it is quoted by the desktop entry's Exec
// rules and only made-safe characters reach the file name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "setups/SetupStore.h"

namespace yirl {

// $XDG_DATA_HOME/applications.
std::string shortcutFolder(const std::string& xdgDataHome);

// "yirl-setup-" and the name made safe, ".desktop": ASCII letters in lower
// case (names that differ only in letter case are one setup), digits and
// '-' as they are, every other byte as '_' and two hex digits, so two setups
// never share a file; a name of 160 such characters or more is cut and ends
// in '-' and a hash of itself.
std::string shortcutFileName(std::string_view setupName);

// One argument of an Exec line, quoted by the desktop entry rules: in double
// quotes, with " ` $ \ escaped and % doubled (before the string escapes of
// the whole value).
std::string desktopExecArgument(std::string_view argument);

// Why the setup cannot have a shortcut (a name that is no UTF-8 text, which
// a desktop entry must be), or nothing.
std::optional<std::string> shortcutRefusal(std::string_view setupName);

// The desktop entry that starts `program` with the setup.
std::string shortcutText(std::string_view setupName, std::string_view program, std::string_view iconName);

// Writes (or rewrites, with the name's letters as given now) the setup's shortcut.
SetupResult writeShortcut(const std::string& folder, std::string_view setupName, std::string_view program,
                          std::string_view iconName);
// The setup's shortcut when it has one.
bool hasShortcut(const std::string& folder, std::string_view setupName);
// Removes the setup's shortcut; no shortcut (a folder in its place is none)
// is no failure.
SetupResult removeShortcut(const std::string& folder, std::string_view setupName);

}  // namespace yirl
