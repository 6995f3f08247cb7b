// Reading a Windows shell link back the way the shell reads it, and
// splitting a command line the way a started program does.
#pragma once
#ifdef _WIN32

#include <optional>
#include <string>
#include <vector>

#include "setups/ShellLink.h"

// The link's fields as IShellLink loads them from the file, or nothing.
std::optional<yirl::ShellLink> readShellLink(const std::string& path);

// The arguments a program started with `arguments` after its name gets
// (CommandLineToArgvW's split).
std::vector<std::string> argumentsOf(const std::string& arguments);

#endif
