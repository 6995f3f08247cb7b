// A Windows shell link (.lnk), as the shell's own IShellLink writes it.
#pragma once
#ifdef _WIN32

#include <string>

namespace yirl {

struct ShellLink {
  std::string target;         // the program
  std::string arguments;      // its command line after the program, quoted by Windows' rules
  std::string workingFolder;  // where it starts
  std::string icon;           // the file whose first icon the link shows
  std::string description;    // the tooltip
};

struct ShellLinkBytes {
  bool ok = false;
  std::string bytes;  // the .lnk file
  std::string error;  // what went wrong
};

// The bytes of the .lnk file for `link`, for the atomic writer.
ShellLinkBytes composeShellLink(const ShellLink& link);

}  // namespace yirl

#endif
