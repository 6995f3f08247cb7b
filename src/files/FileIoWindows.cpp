// The atomic writer on Windows: the same steps as elsewhere, with the Win32
// calls that give a unique temporary file, a flush to disk and a replace.
#ifdef _WIN32

#include <windows.h>
// windows.h first
#include <aclapi.h>

#include <string>

#include "files/FileIo.h"
#include "files/SystemError.h"
#include "files/TempFiles.h"

namespace fs = std::filesystem;

namespace yirl {
namespace {

WriteResult failure(const std::string& what, const fs::path& path, DWORD code) {
  return {false, what + " " + fromFsPath(path) + ": " + windowsErrorText(code)};
}

bool writeAll(HANDLE file, const std::string& bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!::WriteFile(file, data, chunk, &written, nullptr) || written == 0) return false;
    data += written;
    left -= written;
  }
  return true;
}

// A reader of the target (another YIRL, an editor, a virus scanner) that
// opened it without sharing its deletion makes the replace fail for as long
// as it reads: a moment. Such a refusal is tried again for up to a second;
// any other failure is told at once.
bool replaceWithRetries(const fs::path& temp, const fs::path& target) {
  for (int attempt = 0;; ++attempt) {
    if (::MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD code = ::GetLastError();
    const bool inUse = code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION;
    if (!inUse || attempt == 50) return false;
    ::Sleep(20);
  }
}

// The target's own access list, when it has one (a private file's, or one
// the user set apart from the folder's): the temporary file is made with
// it, so the replaced file keeps it and is never open to the folder's
// readers, as a file's mode is kept elsewhere. A list inherited from the
// folder the temporary file inherits anyway.
class KeptAccess {
 public:
  explicit KeptAccess(const fs::path& target) {
    PACL list = nullptr;
    if (::GetNamedSecurityInfoW(target.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &list,
                                nullptr, &current_) != ERROR_SUCCESS)
      return;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (!list || !::GetSecurityDescriptorControl(current_, &control, &revision) || !(control & SE_DACL_PROTECTED))
      return;
    if (::InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
        ::SetSecurityDescriptorDacl(&descriptor_, TRUE, list, FALSE) &&
        ::SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED))
      attributes_ = {sizeof attributes_, &descriptor_, FALSE};
  }
  ~KeptAccess() { ::LocalFree(current_); }
  KeptAccess(const KeptAccess&) = delete;
  KeptAccess& operator=(const KeptAccess&) = delete;
  SECURITY_ATTRIBUTES* attributes() { return attributes_.nLength ? &attributes_ : nullptr; }

 private:
  PSECURITY_DESCRIPTOR current_ = nullptr;  // holds the list
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
};

}  // namespace

WriteResult writeFileAtomically(const std::string& path, const std::string& bytes) {
  const fs::path target = toFsPath(resolveSymlinks(path));
  const fs::path folder = folderOf(target);

  // MoveFileEx would replace a file marked read-only only by luck of the
  // file system; a direct write refuses it, and so do we.
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    return failure("Cannot write", target, ERROR_ACCESS_DENIED);

  removeStaleTempFiles(target);
  KeptAccess access(target);
  fs::path temp;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temp = folder / randomTempName(target.filename());
    // Not hidden: the replaced file would inherit the attribute.
    file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, access.attributes(), CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) return failure("Cannot write into the folder", folder, ::GetLastError());

  if (!writeAll(file, bytes) || !::FlushFileBuffers(file)) {
    const DWORD code = ::GetLastError();
    ::CloseHandle(file);
    ::DeleteFileW(temp.c_str());
    return failure("Cannot write", target, code);
  }
  ::CloseHandle(file);
  if (!replaceWithRetries(temp, target)) {
    const DWORD code = ::GetLastError();
    ::DeleteFileW(temp.c_str());
    return failure("Cannot replace", target, code);
  }
  return {};
}

}  // namespace yirl

#endif
