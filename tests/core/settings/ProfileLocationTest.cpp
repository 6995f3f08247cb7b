#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "files/SystemPlaces.h"
#include "settings/Profile.h"

namespace {

// Sets an environment variable for the test's length, then puts back what was there.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    // An unset variable leaves old_ without a value, which on POSIX the destructor tells apart
    // from an empty text.
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  ~ScopedVariable() {
#ifdef _WIN32
    ::_putenv_s(name_, old_.value_or("").c_str());  // an empty value removes it
#else
    old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_);
#endif
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  void set(const std::string& value) {
#ifdef _WIN32
    ::_putenv_s(name_, value.c_str());
#else
    ::setenv(name_, value.c_str(), 1);
#endif
  }
  // Kept as a pointer, so the name must outlive this object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

#ifdef _WIN32
TEST(ProfileLocation, IsInTheUsersApplicationDataFolder) {
  const ScopedVariable appData("APPDATA", "C:\\Users\\Ranger\\AppData\\Roaming");
  EXPECT_EQ(yirl::defaultProfilePath(), "C:\\Users\\Ranger\\AppData\\Roaming\\yirl\\yirl.ini");
}
#else
TEST(ProfileLocation, IsInTheUsersConfigurationFolder) {
  const ScopedVariable home("HOME", "/home/ranger");
  {
    const ScopedVariable xdg("XDG_CONFIG_HOME", "/cfg");
    EXPECT_EQ(yirl::defaultProfilePath(), "/cfg/yirl/yirl.ini");
  }
  const ScopedVariable emptyXdg("XDG_CONFIG_HOME", "");
  EXPECT_EQ(yirl::defaultProfilePath(), "/home/ranger/.config/yirl/yirl.ini");
}

// A relative folder in XDG_CONFIG_HOME or XDG_DATA_HOME counts as none, as
// the desktop's own programs take it: the settings must not follow the
// folder YIRL happens to be started in, nor a shortcut land where no menu
// looks.
TEST(ProfileLocation, RelativeXdgFoldersAreIgnored) {
  const ScopedVariable home("HOME", "/home/ranger");
  for (const char* relative : {"cfg", "./cfg", "~/cfg"}) {
    const ScopedVariable config("XDG_CONFIG_HOME", relative);
    const ScopedVariable data("XDG_DATA_HOME", relative);
    EXPECT_EQ(yirl::defaultProfilePath(), "/home/ranger/.config/yirl/yirl.ini") << relative;
    EXPECT_EQ(yirl::currentSystemPlaces().xdgDataHome, "/home/ranger/.local/share") << relative;
  }
  const ScopedVariable data("XDG_DATA_HOME", "/data");
  EXPECT_EQ(yirl::currentSystemPlaces().xdgDataHome, "/data");
}
#endif
