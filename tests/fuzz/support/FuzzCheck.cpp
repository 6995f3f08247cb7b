#include "support/FuzzCheck.h"

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace fuzz {

const std::string& scratchFolder() {
  static const std::string folder = [] {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path own = base / ("yirl-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(own);
    return own.string();
  }();
  // Registered once the folder's name is whole, so it is still there when this runs.
  static const bool removedAtExit = std::atexit([] {
                                      std::error_code ec;
                                      fs::remove_all(scratchFolder(), ec);
                                    }) == 0;
  (void)removedAtExit;
  return folder;
}

}  // namespace fuzz
