// cmd.BAT run by cmd.exe itself (wine's, in the Windows build), with the
// stand-in engine as the game folder's quake2.exe: started with the game's
// own arguments it writes its command line to engine-ran.txt beside it.
#pragma once
#ifdef _WIN32
#include <windows.h>
// The profile's own names, not the Windows macros.
#undef GetProfileString
#undef WriteProfileString

#include <filesystem>
#include <string>

// yirl_stand_in_engine.exe, built beside this program.
inline std::filesystem::path standInEngine() {
  char self[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
  return std::filesystem::path(std::string(self, length)).parent_path() / "yirl_stand_in_engine.exe";
}

// Runs "cmd.exe /c <batch>" in `folder` and waits for it; its exit code, or -1.
inline int runWithCmd(const std::string& batch, const std::string& folder) {
  std::string command = "cmd.exe /c \"" + batch + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, folder.c_str(),
                      &startup, &process))
    return -1;
  const bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
  DWORD code = static_cast<DWORD>(-1);
  if (ended) GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ended ? static_cast<int>(code) : -1;
}
#endif
