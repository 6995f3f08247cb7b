// Private files on Windows: each version is made with an access list that
// names the user alone (where elsewhere it is made 0600) and then replaces
// the file whole, so the secret is never open to others, not even for a
// moment, and an old list that let others in goes with the old file.
#ifdef _WIN32

#include <windows.h>

#include "files/OwnerOnlyAccess.h"
#include "files/PrivateFile.h"
#include "files/SystemError.h"

namespace yirl {

WriteResult writePrivateFile(const std::string& path, const std::string& bytes) {
  const DWORD attributes = ::GetFileAttributesW(toFsPath(path).c_str());
  // Only a file of its own is rewritten: a secret never goes through a link
  // (a symbolic link or a junction is a reparse point).
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
    return {false, "Cannot write " + path + ": something other than a file is in its place."};
  OwnerOnlyAccess access;
  if (!access.attributes()) return {false, "Cannot make " + path + " private: " + lastSystemError()};
  return writeFileAtomically(path, bytes, access.attributes());
}

}  // namespace yirl

#endif
