// Private files on Windows: made with an access list that names the user
// alone, where elsewhere they are made 0600.
#ifdef _WIN32

#include <windows.h>
// windows.h first
#include <aclapi.h>

#include "files/OwnerOnlyAccess.h"
#include "files/PrivateFile.h"
#include "files/SystemError.h"

namespace yirl {

WriteResult writePrivateFile(const std::string& path, const std::string& bytes) {
  const std::filesystem::path file = toFsPath(path);
  OwnerOnlyAccess access;
  if (!access.list()) return {false, "Cannot make " + path + " private: " + lastSystemError()};
  // Made with its list, so it is never open to others, not even for a moment.
  const HANDLE made = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, access.attributes(), CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (made != INVALID_HANDLE_VALUE) {
    ::CloseHandle(made);
    return writeFileAtomically(path, bytes);
  }
  const DWORD code = ::GetLastError();
  const DWORD attributes = ::GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return {false, "Cannot write " + path + ": " + windowsErrorText(code)};
  // Only a file of its own is rewritten: a secret never goes through a link
  // (a symbolic link or a junction is a reparse point).
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
    return {false, "Cannot write " + path + ": something other than a file is in its place."};
  // An existing file is narrowed before its new bytes go in; the atomic
  // writer keeps the list set here.
  const DWORD narrowed =
      ::SetNamedSecurityInfoW(const_cast<wchar_t*>(file.c_str()), SE_FILE_OBJECT,
                              DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              access.list(), nullptr);
  if (narrowed != ERROR_SUCCESS) return {false, "Cannot make " + path + " private: " + windowsErrorText(narrowed)};
  return writeFileAtomically(path, bytes);
}

}  // namespace yirl

#endif
