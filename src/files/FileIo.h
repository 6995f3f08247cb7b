// Whole-file reads and atomic whole-file replacement. Files are bytes here:
// nothing is re-encoded, trimmed or translated on the way in or out.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#ifdef _WIN32
struct _SECURITY_ATTRIBUTES;  // windows.h
#endif

namespace yirl {

// Our strings hold paths as UTF-8 on Windows and as the raw bytes elsewhere.
std::filesystem::path toFsPath(const std::string& path);
std::string fromFsPath(const std::filesystem::path& path);

// The file's bytes, or nothing when it cannot be opened or read. Only a
// regular file (or a symlink to one) is read: a folder, a FIFO or a device
// counts as unreadable, and looking at one never blocks.
std::optional<std::string> readFileBytes(const std::string& path);

struct WriteResult {
  bool ok = true;
  std::string error;  // what went wrong, naming the file, for a message to the user
  explicit operator bool() const { return ok; }
};

// Replaces the file at `path` with `bytes` so that a crash or a full disk
// leaves either the old file or the new one, never a part of either: the
// bytes go to a temporary file in the same folder, are flushed to disk and
// renamed over the target. A symlink is followed to its target, and the
// target keeps its permissions (on Windows the new file takes the folder's
// access list, or the one given below). A target this user may not write
// (mode 0444, the read-only attribute) is refused, as a direct write would
// be. Temporary files that an earlier, killed write left beside the target
// are removed.
WriteResult writeFileAtomically(const std::string& path, const std::string& bytes);
#ifdef _WIN32
// The same, the new file made with `access` in place of the folder's list:
// it is the file's list from the moment its bytes exist.
WriteResult writeFileAtomically(const std::string& path, const std::string& bytes, _SECURITY_ATTRIBUTES* access);
#endif

// The file that `path` finally names, following symlinks; `path` itself when
// it is no symlink.
std::string resolveSymlinks(const std::string& path);

bool fileExists(const std::string& path);

}  // namespace yirl
