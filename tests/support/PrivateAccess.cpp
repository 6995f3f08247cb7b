/*
 * Judges a file's access and answers in text: empty when it is private, else a reason that a
 * failing test can print. On POSIX the permission bits from stat decide. On Windows the file's
 * access list is fetched and passed to the entry walk, which can also be called directly with a
 * list from elsewhere.
 */
#include "support/PrivateAccess.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first
#include <aclapi.h>
#include <sddl.h>

#include <filesystem>
#include <vector>
#else
#include <sys/stat.h>

#include <cstdio>
#endif

#ifdef _WIN32
namespace {

// The current user's SID, the one an owner-only list names.
std::vector<BYTE> currentUserSid() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  // The size is asked for first: the call without a buffer fails but sets `size`, and the second
  // call fills a buffer of that length.
  DWORD size = 0;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  std::vector<BYTE> sid;
  if (size && ::GetTokenInformation(token, TokenUser, user.data(), size, &size)) {
    const PSID own = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
    // Copied out because `own` points into `user`, which is gone after the return. An empty vector
    // tells the caller that some step failed.
    sid.assign(static_cast<BYTE*>(own), static_cast<BYTE*>(own) + ::GetLengthSid(own));
  }
  ::CloseHandle(token);
  return sid;
}

std::string sidText(PSID sid) {
  LPSTR text = nullptr;
  if (!::ConvertSidToStringSidA(sid, &text)) return "an unreadable SID";
  std::string result = text;
  ::LocalFree(text);
  return result;
}

}  // namespace

std::string whyNotOwnerOnly(PACL list, unsigned long needed) {
  // In Windows a missing list grants everyone full access, while a list without entries grants
  // nobody any.
  if (!list) return "no access list: open to everyone";
  std::vector<BYTE> self = currentUserSid();
  if (self.empty()) return "the current user cannot be named";
  BYTE system[SECURITY_MAX_SID_SIZE];
  DWORD systemSize = sizeof system;
  ::CreateWellKnownSid(WinLocalSystemSid, nullptr, system, &systemSize);
  ACCESS_MASK granted = 0;
  for (DWORD i = 0; i < list->AceCount; ++i) {
    void* entry = nullptr;
    if (!::GetAce(list, i, &entry)) return "entry " + std::to_string(i) + " cannot be read";
    if (static_cast<ACE_HEADER*>(entry)->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
    // The SID lies inside the entry itself, beginning at SidStart, hence the address of that
    // field.
    if (::EqualSid(&allowed->SidStart, system)) continue;
    if (!::EqualSid(&allowed->SidStart, self.data()))
      return "entry " + std::to_string(i) + " lets " + sidText(&allowed->SidStart) + " in";
    granted |= allowed->Mask;
  }
  // Rights add up over the user's entries, so one for reading and one for writing are enough
  // together. GENERIC_ALL is tested apart because it is a single bit of its own that does not
  // contain the specific bits in `needed`.
  if (!(granted & GENERIC_ALL) && (granted & needed) != needed)
    return "the user lacks rights it needs (granted " + std::to_string(granted) + ")";
  return {};
}

#endif

std::string whyNotPrivate(const std::string& path) {
#ifdef _WIN32
  PACL list = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  // The path's bytes are taken as UTF-8; a plain std::string would be read in the system's code
  // page.
  const std::filesystem::path file(std::u8string(path.begin(), path.end()));
  const DWORD code = ::GetNamedSecurityInfoW(file.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                             &list, nullptr, &descriptor);
  if (code != ERROR_SUCCESS) return "its access list cannot be read: error " + std::to_string(code);
  // `list` points into `descriptor`, so the walk has to end before that is freed.
  std::string problem = whyNotOwnerOnly(list, FILE_GENERIC_READ | FILE_GENERIC_WRITE);
  ::LocalFree(descriptor);
  return problem;
#else
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "it cannot be looked at";
  // Exactly 0600 passes: 0644 is reported as "its mode is 0644", and the stricter 0400 is refused
  // as well.
  if ((info.st_mode & 0777) == 0600) return {};
  char mode[16];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
  return std::string("its mode is ") + mode;
#endif
}
