// A desktop shortcut for a saved setup that runs `yirl --setup=NAME
// --launch`: a freedesktop desktop entry, yirl-setup-<name>.desktop in
// $XDG_DATA_HOME/applications; on Windows a shell link,
// yirl-setup-<name>.lnk in the Start menu's programs. A setup's name is
// outside input (setups are shared between machines), so it is quoted by
// the desktop entry's Exec rules (Windows' command line rules) and only
// made-safe characters reach the file name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/SystemPlaces.h"
#include "setups/SetupStore.h"

namespace yirl {

#ifdef _WIN32
inline constexpr std::string_view kShortcutExtension = ".lnk";
#else
inline constexpr std::string_view kShortcutExtension = ".desktop";
#endif

// $XDG_DATA_HOME/applications; the Start menu's programs on Windows.
std::string shortcutFolder(const SystemPlaces& places);

// "yirl-setup-" and the name made safe, kShortcutExtension: ASCII letters in lower
// case (names that differ only in letter case are one setup), digits and
// '-' as they are, every other byte as '_' and two hex digits, so two setups
// never share a file; a name of 160 such characters or more is cut and ends
// in '-' and a hash of itself.
std::string shortcutFileName(std::string_view setupName);

// One argument of an Exec line, quoted by the desktop entry rules: in double
// quotes, with " ` $ \ escaped and % doubled (before the string escapes of
// the whole value).
std::string desktopExecArgument(std::string_view argument);

// One argument of a Windows command line, as CommandLineToArgvW and the C
// runtime split it: in double quotes, a quote escaped with a backslash and
// the backslashes before a quote doubled.
std::string windowsCommandLineArgument(std::string_view argument);

// Why the setup cannot have a shortcut (a name that is no UTF-8 text, which
// a desktop entry must be), or nothing.
std::optional<std::string> shortcutRefusal(std::string_view setupName);

// The desktop entry that starts `program` with the setup.
std::string shortcutText(std::string_view setupName, std::string_view program, std::string_view iconName);

// Writes (or rewrites, with the name's letters as given now) the setup's
// shortcut into `folder`, which must be a full path; `iconName` is the icon
// theme's name (on Windows the shortcut shows the program's own icon).
SetupResult writeShortcut(const std::string& folder, std::string_view setupName, std::string_view program,
                          std::string_view iconName);
// The setup's shortcut when it has one.
bool hasShortcut(const std::string& folder, std::string_view setupName);
// Removes the setup's shortcut; no shortcut (a folder in its place is none)
// is no failure.
SetupResult removeShortcut(const std::string& folder, std::string_view setupName);

}  // namespace yirl
