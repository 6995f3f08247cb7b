// This computer's places on Windows: the user's folders from the
// environment and the shell, and the registry the finders read.
#ifdef _WIN32

#include <shlobj.h>
#include <windows.h>

#include <cstdlib>

#include "files/FileIo.h"
#include "files/SystemPlaces.h"
#include "files/WindowsRegistry.h"

namespace yirl {
namespace {

std::string environment(const wchar_t* name) {
  const wchar_t* value = ::_wgetenv(name);
  return value ? fromFsPath(std::filesystem::path(value)) : "";
}

// The Start menu's programs folder wherever the user's profile moved it.
std::string startMenuPrograms() {
  wchar_t* folder = nullptr;
  std::string path;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Programs, KF_FLAG_DEFAULT, nullptr, &folder)))
    path = fromFsPath(std::filesystem::path(folder));
  ::CoTaskMemFree(folder);
  return path;
}

}  // namespace

SystemPlaces currentSystemPlaces() {
  SystemPlaces places;
  places.home = environment(L"USERPROFILE");
  places.searchPath = environment(L"PATH");
  if (!places.home.empty()) places.xdgDataHome = places.home + "/.local/share";
  const std::string drive = environment(L"SystemDrive");
  places.registry = std::make_shared<WindowsRegistry>();
  places.windowsFolders = {(drive.empty() ? "C:" : drive) + "\\", environment(L"ProgramFiles"),
                           environment(L"ProgramFiles(x86)")};
  places.startMenuPrograms = startMenuPrograms();
  return places;
}

}  // namespace yirl

#endif
