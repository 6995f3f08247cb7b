/*
 * Turns the program's arguments into QStrings, from the system's own command line on Windows and
 * from `argv` elsewhere.
 */
#include "ui/app/ProgramArguments.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first
#include <shellapi.h>
#endif

QStringList programArguments(int argc, char** argv) {
  QStringList arguments;
#ifdef _WIN32
  int count = 0;
  if (wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
    for (int i = 0; i < count; ++i) arguments << QString::fromWCharArray(words[i]);
    ::LocalFree(words);
    return arguments;
  }
#endif
  // Windows comes here too when the system could not split its line.
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}
