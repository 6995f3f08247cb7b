// The saved setups on disk: one setup file per setup, "<name>.ini", in the
// "setups" folder beside the settings file. Every write goes through the
// atomic writer, so a failed save leaves the old setup whole, and runs under
// the folder's lock (".setups.lock"), so two instances never leave one
// setup in two files. Every operation checks the name itself: no name can
// reach outside the folder, and no save writes through a link placed in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "setups/SetupNames.h"
#include "setups/SetupSnapshot.h"

namespace yirl {

// What an operation on the setups came to; `message` tells the user what
// went wrong (it names the setup or the file) when it failed.
struct SetupResult {
  bool ok = true;
  std::string message;
  explicit operator bool() const { return ok; }
};

// The "setups" folder beside the settings file at `profilePath`.
std::string setupsFolderFor(const std::string& profilePath);

// A setup file's snapshot, or the message that refuses it: a file that is
// missing, is no regular file, cannot be read, holds no setup or holds what
// no setup may (setupFileRefusal; the message names `name`).
struct SetupFileRead {
  std::optional<SetupSnapshot> snapshot;
  std::string bytes;
  std::string message;
};
SetupFileRead readSetupFileAt(const std::string& path, std::string_view name);

class SetupStore {
 public:
  // Names that `fold` folds alike are one setup: the lookup, a save that
  // replaces a setup and the order of the names all follow it.
  explicit SetupStore(std::string folder, SetupNameFolding fold = foldAsciiLetterCase)
      : folder_(std::move(folder)), fold_(fold) {}

  // The names of the stored setups, sorted ignoring letter case. Files
  // whose name no setup could have are left out.
  std::vector<std::string> names() const;
  // The stored setup whose name equals `name` ignoring letter case.
  std::optional<std::string> find(std::string_view name) const;
  std::string pathOf(std::string_view name) const;

  // Stores the snapshot as `name`, replacing the setup of the same name in
  // any letter case, and removes the temporary files killed saves left in
  // the folder.
  SetupResult save(std::string_view name, const SetupSnapshot& snapshot) const;
  SetupResult remove(std::string_view name) const;
  // Copies a setup file from anywhere in as `name`, byte for byte, once it
  // reads as a setup.
  SetupResult importFile(const std::string& source, std::string_view name) const;
  // Copies the setup `name` to `target`, byte for byte.
  SetupResult exportTo(std::string_view name, const std::string& target) const;

 private:
  SetupResult store(std::string_view name, const std::string& bytes, std::string_view failure) const;
  // The refusal of a name no setup may have.
  std::optional<SetupResult> refusal(std::string_view name) const;
  std::string lockPath() const;

  std::string folder_;
  SetupNameFolding fold_;
};

// The name an imported file takes: its file name without the last extension.
std::string setupNameOfFile(const std::string& path);

}  // namespace yirl
