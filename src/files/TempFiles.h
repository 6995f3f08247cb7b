// The temporary files of the atomic writer: ".<name>.XXXXXX" beside the
// target, X being six letters or digits. A write that is killed leaves its
// temporary file behind; the next write of the same target removes it.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace yirl {

// A temporary file this young may belong to a write still running in another
// process (the profile's writers share a lock, but a roster or edited file has
// none), so it is left alone. A write takes milliseconds: a file untouched for
// this long was left by a write that died.
inline constexpr std::chrono::minutes kStaleTempFileAge{10};

// The folder part of `target`, "." when it has none.
std::filesystem::path folderOf(const std::filesystem::path& target);

// ".<name>.", the start of every temporary name for `targetName`.
std::string tempNamePrefix(const std::filesystem::path& targetName);

// The prefix followed by six random letters or digits.
std::filesystem::path randomTempName(const std::filesystem::path& targetName);

// Whether `candidate` has the form of one of our temporary names for `targetName`.
bool isTempNameFor(const std::filesystem::path& candidate, const std::filesystem::path& targetName);

// Removes the regular files beside `target` that bear one of its temporary
// names, are owned by this user and are older than kStaleTempFileAge.
// Failures are ignored: a leftover file harms nothing but disk space.
void removeStaleTempFiles(const std::filesystem::path& target);

// The same for the temporary files of every target in `folder` whose name
// ends with `targetExtension`: a folder of files that are each written now
// and then, or never again.
void removeStaleTempFilesIn(const std::filesystem::path& folder, std::string_view targetExtension);

}  // namespace yirl
