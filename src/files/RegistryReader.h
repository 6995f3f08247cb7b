// The registry values the finders read, behind a plain interface: on
// Windows the registry itself (files/WindowsRegistry.h), in tests a table.
// Keys are spelled as the registry editor spells them,
// "HKLM\SOFTWARE\WOW6432Node\Valve\Steam"; the registry ignores the letter
// case of key and value names.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace yirl {

class RegistryReader {
 public:
  virtual ~RegistryReader() = default;
  // A text value (REG_SZ, or REG_EXPAND_SZ with its variables expanded),
  // in UTF-8; nothing when the key or the value is missing or holds no text.
  virtual std::optional<std::string> text(const std::string& key, const std::string& name) const = 0;
  // The names of the key's subkeys; none when the key is missing.
  virtual std::vector<std::string> subkeys(const std::string& key) const = 0;
};

}  // namespace yirl
