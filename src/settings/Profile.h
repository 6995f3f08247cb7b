// YIRL's settings store: sections of keys with one-line text values, kept
// in an INI file and shared by every dialog. Every read goes to the file and
// every write reaches it before returning, so two running instances see each
// other's keys and never lose them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace yirl {

class Profile {
 public:
  // Told, once per Profile object, that a write could not be saved.
  using WriteFailureHandler = std::function<void(const std::string& path, const std::string& error)>;

  explicit Profile(std::string filePath);

  const std::string& path() const { return path_; }

  // The stored text, or `defaultValue` when the key is missing.
  std::string GetProfileString(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const;

  // The names of the keys that `section` holds, in file order; none when the
  // section or the file is missing. One read of the file, however many keys.
  std::vector<std::string> GetProfileKeyNames(std::string_view section) const;

  // The number at the start of the stored text ("-12abc" is -12, "abc" is 0),
  // or `defaultValue` when the key is missing or empty.
  int GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const;

  // False when the value cannot be stored: a line break in it, or a file
  // that cannot be written (the failure handler hears of the latter).
  bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteProfileInt(std::string_view section, std::string_view key, int value);

  void setWriteFailureHandler(WriteFailureHandler handler) { onWriteFailure_ = std::move(handler); }

 private:
  void reportWriteFailure(const std::string& error);

  std::string path_;
  WriteFailureHandler onWriteFailure_;
  bool writeFailureReported_ = false;
};

// Reads an integer the way the profile does: optional "-", then digits.
int parseProfileInt(std::string_view text);

// $XDG_CONFIG_HOME/yirl/yirl.ini (~/.config when unset), %APPDATA%\yirl\yirl.ini on Windows.
std::string defaultProfilePath();

}  // namespace yirl
