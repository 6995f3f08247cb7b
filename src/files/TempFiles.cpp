/*
 * Makes and recognises the atomic writer's temporary names and removes old files that bear them.
 * Maker and recogniser share one prefix, alphabet and length, so a change to these reaches both.
 * The two public sweeps use the same folder walk and differ only in the name test they hand it;
 * the walk itself then judges type, age and owner.
 */
#include "files/TempFiles.h"

#include <random>
#include <string_view>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace yirl {
namespace {

constexpr std::string_view kRandomAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLength = 6;

bool isRandomChar(char c) { return kRandomAlphabet.find(c) != std::string_view::npos; }

bool ownedByThisUser([[maybe_unused]] const fs::path& file) {
#ifdef _WIN32
  return true;
#else
  // A file that cannot be examined counts as another user's, so it is kept.
  struct stat info {};
  return ::lstat(file.c_str(), &info) == 0 && info.st_uid == ::geteuid();
#endif
}

}  // namespace

std::string tempNamePrefix(const fs::path& targetName) {
  std::string prefix(".");
  prefix.append(targetName.string()).append(".");
  return prefix;
}

fs::path folderOf(const fs::path& target) {
  return target.parent_path().empty() ? fs::path(".") : target.parent_path();
}

fs::path randomTempName(const fs::path& targetName) {
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kRandomAlphabet.size() - 1);
  std::string name = tempNamePrefix(targetName);
  for (std::size_t i = 0; i < kRandomLength; ++i) name += kRandomAlphabet[pick(generator)];
  return name;
}

bool isTempNameFor(const fs::path& candidate, const fs::path& targetName) {
  const std::string name = candidate.string();
  const std::string prefix = tempNamePrefix(targetName);
  // With the length settled first, the loop below sees exactly the random part: for "a.cfg" the
  // prefix has 7 characters and a match 13.
  if (name.size() != prefix.size() + kRandomLength || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i)
    if (!isRandomChar(name[i])) return false;
  return true;
}

namespace {

template <typename IsTempName>
void removeStaleFilesIn(const fs::path& folder, IsTempName isTempName) {
  std::error_code ec;
  const auto staleBefore = fs::file_time_type::clock::now() - kStaleTempFileAge;
  // An error in opening or advancing ends the walk, while one on a single file stays in fileEc and
  // skips that file alone.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& candidate = it->path();
    if (!isTempName(candidate.filename())) continue;
    std::error_code fileEc;
    // symlink_status does not follow links, so a link bearing such a name is left in place.
    if (!fs::is_regular_file(fs::symlink_status(candidate, fileEc))) continue;
    const auto modified = fs::last_write_time(candidate, fileEc);
    if (fileEc || modified >= staleBefore || !ownedByThisUser(candidate)) continue;
    fs::remove(candidate, fileEc);
  }
}

}  // namespace

void removeStaleTempFiles(const fs::path& target) {
  const fs::path targetName = target.filename();
  removeStaleFilesIn(folderOf(target), [&](const fs::path& name) { return isTempNameFor(name, targetName); });
}

void removeStaleTempFilesIn(const fs::path& folder, std::string_view targetExtension) {
  removeStaleFilesIn(folder, [&](const fs::path& name) {
    // ".<target>.XXXXXX": the target is what lies between the dots.
    const std::string text = name.string();
    // Keeps the length below from wrapping under zero, and asks for at least one character before
    // the extension.
    if (text.size() <= 1 + kRandomLength + 1 + targetExtension.size()) return false;
    // ".a.cfg.Ab12Cd" has 13 characters, so 5 are taken after the first dot: "a.cfg".
    // isTempNameFor then checks both dots and the random part.
    const fs::path target = text.substr(1, text.size() - 1 - kRandomLength - 1);
    return target.string().ends_with(targetExtension) && isTempNameFor(name, target);
  });
}

}  // namespace yirl
