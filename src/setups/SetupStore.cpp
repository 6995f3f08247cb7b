#include "setups/SetupStore.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/FileIo.h"
#include "files/FileLock.h"
#include "files/TempFiles.h"
#include "roster/RosterText.h"
#include "setups/SetupNames.h"
#include "setups/SetupSafety.h"

namespace fs = std::filesystem;

namespace yirl {
namespace {

constexpr std::string_view kExtension = ".ini";

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

bool hasSetupExtension(const fs::path& path) {
  return rostertext::equalsIgnoringCase(fromFsPath(path.extension()), kExtension);
}

}  // namespace

std::string setupsFolderFor(const std::string& profilePath) {
  // For "/games/yirl.ini" this is "/games/setups"; a bare file name gives the relative "setups".
  return fromFsPath(toFsPath(profilePath).parent_path() / "setups");
}

SetupFileRead readSetupFileAt(const std::string& path, std::string_view name) {
  SetupFileRead read;
  std::error_code ec;
  if (!fs::exists(toFsPath(path), ec)) {
    read.message = "The setup file\n" + path + "\ncannot be found.";
    return read;
  }
  std::optional<std::string> bytes = readFileBytes(path);
  if (!bytes) {
    read.message = "YIRL cannot read the setup file\n" + path + "\n\nIt is no regular file, or YIRL may not read it.";
    return read;
  }
  read.snapshot = readSetupFile(*bytes);
  if (!read.snapshot) {
    read.message = "The file\n" + path + "\nis no YIRL setup: it holds none of the sections a setup keeps.";
    return read;
  }
  if (auto refusal = setupFileRefusal(*bytes, name)) {
    read.snapshot.reset();
    read.message = std::move(*refusal);
    return read;
  }
  read.bytes = std::move(*bytes);
  return read;
}

std::vector<std::string> SetupStore::names() const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(toFsPath(folder_), ec), end; !ec && it != end; it.increment(ec)) {
    if (!hasSetupExtension(it->path()) || !it->is_regular_file(ec)) continue;
    std::string name = fromFsPath(it->path().stem());
    if (!setupNameRefusal(name)) names.push_back(std::move(name));
  }
  // Case first ignored, then counted, so the order is the same on every run.
  std::sort(names.begin(), names.end(), [this](const std::string& a, const std::string& b) {
    const std::string foldedA = fold_(a), foldedB = fold_(b);
    return foldedA != foldedB ? foldedA < foldedB : a < b;
  });
  return names;
}

std::optional<std::string> SetupStore::find(std::string_view name) const {
  const std::string wanted = fold_(name);
  for (std::string& stored : names())
    if (fold_(stored) == wanted) return std::move(stored);
  return std::nullopt;
}

std::string SetupStore::pathOf(std::string_view name) const {
  // The extension is added to the text, not swapped in: "v1.2" becomes "v1.2.ini", where replacing
  // an extension would give "v1.ini".
  return fromFsPath(toFsPath(folder_) / toFsPath(std::string(name) + std::string(kExtension)));
}

std::optional<SetupResult> SetupStore::refusal(std::string_view name) const {
  if (const auto refused = setupNameRefusal(name)) return SetupResult{false, *refused};
  return std::nullopt;
}

SetupResult SetupStore::store(std::string_view name, const std::string& bytes, std::string_view failure) const {
  if (auto refused = refusal(name)) return *refused;
  std::error_code ec;
  fs::create_directories(toFsPath(folder_), ec);
  // Two instances saving the same setup in two letter cases at once would
  // each find no other file and leave both.
  const FileLock lock(lockPath());
  if (!lock.locked()) return {false, std::string(failure) + "\n\n" + lock.error()};
  removeStaleTempFilesIn(toFsPath(folder_), kExtension);
  const std::string path = pathOf(name);
  const std::optional<std::string> replaced = find(name);
  // The atomic writer follows a symlink, and a setup is only ever a file of
  // this folder (where names ignore case, the old name is the file written).
  for (const std::string& written : {path, replaced ? pathOf(*replaced) : path})
    if (fs::is_symlink(fs::symlink_status(toFsPath(written), ec)))
      return {false, std::string(failure) + "\n\n" + written +
                         "\nis a link to another file. YIRL writes no setup through a link: delete the setup or the "
                         "link first."};
  if (const WriteResult written = writeFileAtomically(path, bytes); !written)
    return {false, std::string(failure) + "\n\n" + written.error};
  // The same setup under another letter case: one file for it, named as
  // saved last. Where the file system ignores case the write went into the
  // old file, whose name then only changes its letters.
  if (replaced && *replaced != name) {
    const fs::path old = toFsPath(pathOf(*replaced)), saved = toFsPath(path);
    if (fs::equivalent(old, saved, ec)) {
      // In two steps: a rename to the same name in other letters may be
      // taken for no change at all. The step's name is no longer than the
      // writer's temporary one.
      fs::path step = saved;
      step += "~";
      fs::rename(old, step, ec);
      // Should the second step fail, the setup keeps its old name rather than
      // none the list shows.
      if (!ec && (fs::rename(step, saved, ec), ec)) fs::rename(step, old, ec);
    } else
      fs::remove(old, ec);
  }
  return {};
}

std::string SetupStore::lockPath() const { return fromFsPath(toFsPath(folder_) / ".setups"); }

SetupResult SetupStore::save(std::string_view name, const SetupSnapshot& snapshot) const {
  return store(name, composeSetupFile(snapshot), "YIRL could not save the setup " + quoted(name) + ".");
}

SetupResult SetupStore::remove(std::string_view name) const {
  if (auto refused = refusal(name)) return *refused;
  std::error_code ec;
  fs::create_directories(toFsPath(folder_), ec);
  const FileLock lock(lockPath());
  if (!lock.locked()) return {false, "YIRL could not delete the setup " + quoted(name) + ".\n\n" + lock.error()};
  if (fs::remove(toFsPath(pathOf(name)), ec) || !ec) return {};
  return {false, "YIRL could not delete the setup " + quoted(name) + ":\n" + pathOf(name) + "\n\n" + ec.message()};
}

SetupResult SetupStore::importFile(const std::string& source, std::string_view name) const {
  if (auto refused = refusal(name)) return *refused;
  const SetupFileRead read = readSetupFileAt(source, name);
  if (!read.snapshot) return {false, read.message};
  return store(name, read.bytes, "YIRL could not import the setup " + quoted(name) + ".");
}

SetupResult SetupStore::exportTo(std::string_view name, const std::string& target) const {
  if (auto refused = refusal(name)) return *refused;
  const SetupFileRead read = readSetupFileAt(pathOf(name), name);
  if (!read.snapshot) return {false, read.message};
  if (const WriteResult written = writeFileAtomically(target, read.bytes); !written)
    return {false, "YIRL could not export the setup " + quoted(name) + ".\n\n" + written.error};
  return {};
}

// Only the last extension goes: "v1.2.ini" gives "v1.2".
std::string setupNameOfFile(const std::string& path) { return fromFsPath(toFsPath(path).stem()); }

}  // namespace yirl
