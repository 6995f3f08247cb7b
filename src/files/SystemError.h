// The system's own words for an error, for messages that say why a file
// operation failed.
#pragma once

#include <string>

namespace yirl {

// strerror(errno) on POSIX, FormatMessage(GetLastError()) on Windows, taken now.
std::string lastSystemError();

#ifdef _WIN32
std::string windowsErrorText(unsigned long code);
#endif

}  // namespace yirl
