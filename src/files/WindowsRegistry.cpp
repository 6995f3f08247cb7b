// Reading the registry with the Win32 calls, in the 64-bit view (the
// 32-bit programs' keys are under WOW6432Node, which the finders name).
#ifdef _WIN32

#include "files/WindowsRegistry.h"

#include <string_view>

#include "files/FileIo.h"

namespace yirl {
namespace {

// Far beyond any folder's name; a longer value is no folder.
constexpr DWORD kLongestText = 32768;
// Keys with more subkeys than this are read this far.
constexpr DWORD kMostSubkeys = 4096;

std::wstring wide(const std::string& text) { return toFsPath(text).wstring(); }

std::optional<std::string> utf8(const std::wstring& text) {
  try {
    return fromFsPath(std::filesystem::path(text));
  } catch (const std::exception&) {  // a lone surrogate has no UTF-8 form
    return std::nullopt;
  }
}

}  // namespace

HKEY WindowsRegistry::open(const std::string& key) const {
  const size_t slash = key.find('\\');
  const std::string_view hive = std::string_view(key).substr(0, slash);
  const HKEY root = hive == "HKCU" ? currentUser_ : hive == "HKLM" ? localMachine_ : nullptr;
  HKEY opened = nullptr;
  if (!root || slash == std::string::npos ||
      ::RegOpenKeyExW(root, wide(key.substr(slash + 1)).c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &opened) !=
          ERROR_SUCCESS)
    return nullptr;
  return opened;
}

std::optional<std::string> WindowsRegistry::text(const std::string& key, const std::string& name) const {
  const HKEY opened = open(key);
  if (!opened) return std::nullopt;
  std::wstring value(MAX_PATH, L'\0');
  LSTATUS status = ERROR_MORE_DATA;
  // The value may grow between the size's read and the text's. RegGetValueW
  // ends the text, and asked for REG_SZ it takes REG_EXPAND_SZ too, expanded.
  for (int attempt = 0; attempt < 3 && status == ERROR_MORE_DATA; ++attempt) {
    DWORD bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    status = ::RegGetValueW(opened, nullptr, wide(name).c_str(), RRF_RT_REG_SZ, nullptr, value.data(), &bytes);
    if (status == ERROR_MORE_DATA) {
      if (bytes / sizeof(wchar_t) > kLongestText) break;
      value.assign(bytes / sizeof(wchar_t) + 1, L'\0');
    }
  }
  ::RegCloseKey(opened);
  if (status != ERROR_SUCCESS) return std::nullopt;
  return utf8(value.c_str());
}

std::vector<std::string> WindowsRegistry::subkeys(const std::string& key) const {
  std::vector<std::string> names;
  const HKEY opened = open(key);
  if (!opened) return names;
  for (DWORD index = 0; index < kMostSubkeys; ++index) {
    wchar_t name[256];  // a key's name is at most 255 characters
    DWORD length = 256;
    const LSTATUS status = ::RegEnumKeyExW(opened, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status != ERROR_SUCCESS) continue;
    if (auto text = utf8(std::wstring(name, length))) names.push_back(std::move(*text));
  }
  ::RegCloseKey(opened);
  return names;
}

}  // namespace yirl

#endif
