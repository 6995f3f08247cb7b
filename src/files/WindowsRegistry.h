// The Windows registry as the finders read it (files/RegistryReader.h).
#pragma once
#ifdef _WIN32

#include <windows.h>

#include "files/RegistryReader.h"

namespace yirl {

class WindowsRegistry : public RegistryReader {
 public:
  // "HKCU\..." is read below `currentUser`, "HKLM\..." below
  // `localMachine`: a test hands in keys of its own to stand for them.
  explicit WindowsRegistry(HKEY currentUser = HKEY_CURRENT_USER, HKEY localMachine = HKEY_LOCAL_MACHINE)
      : currentUser_(currentUser), localMachine_(localMachine) {}

  std::optional<std::string> text(const std::string& key, const std::string& name) const override;
  std::vector<std::string> subkeys(const std::string& key) const override;

 private:
  HKEY open(const std::string& key) const;

  HKEY currentUser_;
  HKEY localMachine_;
};

}  // namespace yirl

#endif
