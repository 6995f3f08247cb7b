/*
 * Fetches the system's text for an error code. The code is read at the moment of the call, so ask
 * right after the failure, before another system call can replace it.
 */
#include "files/SystemError.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#endif

namespace yirl {

#ifdef _WIN32

std::string windowsErrorText(unsigned long code) {
  char* text = nullptr;
  const DWORD length =
      ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length > 0 ? std::string(text, length) : "error " + std::to_string(code);
  // FormatMessageA allocated this buffer itself, so it must go back through LocalFree.
  if (text) ::LocalFree(text);
  // The trailing line break and full stop go, leaving text that fits inside a sentence.
  while (!message.empty() && (message.back() == '\r' || message.back() == '\n' || message.back() == '.'))
    message.pop_back();
  return message;
}

std::string lastSystemError() { return windowsErrorText(::GetLastError()); }

#else

std::string lastSystemError() { return std::strerror(errno); }

#endif

}  // namespace yirl
