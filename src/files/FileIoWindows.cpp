// The atomic writer on Windows: the same steps as elsewhere, with the Win32
// calls that give a unique temporary file, a flush to disk and a replace.
#ifdef _WIN32

#include <windows.h>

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

// The replace of a file another program holds open without sharing its
// deletion fails with "Access is denied", as if this user might not write
// it. A look with the delete right the replace needs tells the two apart,
// so the player reads that the file is in use.
DWORD replaceFailure(const fs::path& target, DWORD code) {
  if (code != ERROR_ACCESS_DENIED) return code;
  const HANDLE probe = ::CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    ::CloseHandle(probe);
    return code;
  }
  return ::GetLastError() == ERROR_SHARING_VIOLATION ? ERROR_SHARING_VIOLATION : code;
}

}  // namespace

WriteResult writeFileAtomically(const std::string& path, const std::string& bytes) {
  return writeFileAtomically(path, bytes, nullptr);
}

WriteResult writeFileAtomically(const std::string& path, const std::string& bytes, SECURITY_ATTRIBUTES* access) {
  const fs::path target = toFsPath(resolveSymlinks(path));
  const fs::path folder = folderOf(target);

  // MoveFileEx would replace a file marked read-only only by luck of the
  // file system; a direct write refuses it, and so do we.
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
    return failure("Cannot write", target, ERROR_ACCESS_DENIED);

  removeStaleTempFiles(target);
  fs::path temp;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temp = folder / randomTempName(target.filename());
    // Not hidden: the replaced file would inherit the attribute.
    file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, access, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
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
    const DWORD code = replaceFailure(target, ::GetLastError());
    ::DeleteFileW(temp.c_str());
    return failure("Cannot replace", target, code);
  }
  return {};
}

}  // namespace yirl

#endif
