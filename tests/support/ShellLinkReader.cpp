/*
 * Reads a shortcut back through the shell's own COM objects and splits argument text by Windows'
 * rules, so that tests can compare both with what was meant. Text passes between UTF-8 and UTF-16
 * by way of std::filesystem::path.
 */
#ifdef _WIN32

#include "support/ShellLinkReader.h"

#include <windows.h>
// After windows.h:
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <filesystem>

namespace {

std::string utf8Of(const wchar_t* text) {
  const std::u8string utf8 = std::filesystem::path(text).u8string();
  return std::string(utf8.begin(), utf8.end());
}
std::wstring wideOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

}  // namespace

std::optional<yirl::ShellLink> readShellLink(const std::string& path) {
  // Succeeds also when COM was already started this way on the thread, and each success needs its
  // own CoUninitialize; a failure must not be paired with one.
  const HRESULT started = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::optional<yirl::ShellLink> read;
  IShellLinkW* link = nullptr;
  IPersistFile* file = nullptr;
  wchar_t text[4096];
  int icon = 0;
  // Each step needs the pointer from the one before; if any fails, `read` stays empty.
  if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(wideOf(path).c_str(), STGM_READ))) {
    read.emplace();
    // SLGP_RAWPATH leaves environment variables in the target unexpanded.
    if (SUCCEEDED(link->GetPath(text, 4096, nullptr, SLGP_RAWPATH))) read->target = utf8Of(text);
    if (SUCCEEDED(link->GetArguments(text, 4096))) read->arguments = utf8Of(text);
    if (SUCCEEDED(link->GetWorkingDirectory(text, 4096))) read->workingFolder = utf8Of(text);
    if (SUCCEEDED(link->GetIconLocation(text, 4096, &icon))) read->icon = utf8Of(text);
    if (SUCCEEDED(link->GetDescription(text, 4096))) read->description = utf8Of(text);
  }
  // Released before CoUninitialize, as the interfaces must not outlive COM.
  if (file) file->Release();
  if (link) link->Release();
  if (SUCCEEDED(started)) ::CoUninitialize();
  return read;
}

std::vector<std::string> argumentsOf(const std::string& arguments) {
  int count = 0;
  // The first word is parsed by special rules for a program name, so a dummy one leads and the
  // loop starts at 1: -a "b c" gives the two words -a and b c.
  wchar_t** words = ::CommandLineToArgvW(wideOf("program.exe " + arguments).c_str(), &count);
  std::vector<std::string> split;
  for (int i = 1; words && i < count; ++i) split.push_back(utf8Of(words[i]));
  ::LocalFree(words);
  return split;
}

#endif
