// Stands in for quake2.exe where a test runs cmd.BAT through cmd.exe: it
// writes the command line it was started with to "engine-ran.txt" in the
// folder it runs in, and does nothing else.
#include <windows.h>

#include <cstdio>

int main() {
  std::FILE* noted = std::fopen("engine-ran.txt", "wb");
  if (!noted) return 1;
  std::fputs(GetCommandLineA(), noted);
  return std::fclose(noted) == 0 ? 0 : 1;
}
