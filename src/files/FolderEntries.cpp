/*
 * Lists the direct entries of a folder and matches names without regard to ASCII letter case. The
 * lookups share one helper that walks the folder, keeps what a filter accepts and returns sorted
 * full paths.
 */
#include "files/FolderEntries.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/FileIo.h"

namespace fs = std::filesystem;

namespace yirl {
namespace {

// Bytes outside A to Z pass unchanged, so accented letters in UTF-8 names must match exactly.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Every entry of the folder, sorted by name; a folder that cannot be read
// (missing, no permission) has none.
template <typename Keep>
std::vector<std::string> entries(const std::string& folder, Keep keep) {
  std::vector<std::string> found;
  std::error_code ec;
  // An error ends the walk without throwing; entries found before it are kept.
  for (fs::directory_iterator it(toFsPath(folder), ec), end; !ec && it != end; it.increment(ec))
    if (keep(*it)) found.push_back(fromFsPath(it->path()));
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as much of b as a is long.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

bool endsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  // The size test keeps the subtraction from wrapping below zero.
  return text.size() >= suffix.size() && equalsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

std::optional<std::string> childIgnoringCase(const std::string& folder, std::string_view name) {
  std::error_code ec;
  const fs::path exact = toFsPath(folder) / toFsPath(std::string(name));
  if (fs::exists(exact, ec)) return fromFsPath(exact);
  // Without an exact match the first in sorted order wins: "BASEQ2" comes before "Baseq2".
  for (const std::string& entry : entries(folder, [](const fs::directory_entry&) { return true; }))
    if (equalsIgnoringCase(fromFsPath(toFsPath(entry).filename()), name)) return entry;
  return std::nullopt;
}

std::vector<std::string> subfolders(const std::string& folder) {
  return entries(folder, [](const fs::directory_entry& entry) {
    // An entry whose type cannot be read counts as no folder.
    std::error_code ec;
    return entry.is_directory(ec);
  });
}

std::vector<std::string> filesEndingWith(const std::string& folder, std::string_view extension) {
  return entries(folder, [extension](const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.is_regular_file(ec) && endsWithIgnoringCase(fromFsPath(entry.path().filename()), extension);
  });
}

}  // namespace yirl
