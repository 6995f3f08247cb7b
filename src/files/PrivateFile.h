// Files that hold a secret: readable and writable by their owner only from
// the moment they exist, replaced whole by the atomic writer.
#pragma once

#include <string>

#include "files/FileIo.h"

namespace yirl {

// Writes `bytes` to `path` through the atomic writer, which keeps the
// file's permissions: a new file is made 0600 first, an existing one is
// narrowed to 0600 before its new bytes go in, and a link or anything but a
// file in its place is refused, so the secret never goes elsewhere. On
// Windows, in place of the mode, each version is made with an access list
// that names the user alone (OwnerOnlyAccess.h) and replaces the file.
WriteResult writePrivateFile(const std::string& path, const std::string& bytes);
// The same for a file made anew each time: whatever was at `path` is
// removed first (a link itself, never its target).
WriteResult replaceWithPrivateFile(const std::string& path, const std::string& bytes);

}  // namespace yirl
