/*
 * Builds the descriptor once, in the constructor: the process token gives the user's SID, whose
 * text goes into an SDDL string that Windows converts. If a step fails, descriptor_ stays null and
 * so does attributes().
 */
#ifdef _WIN32

#include <windows.h>
// windows.h first
#include <sddl.h>

#include <string>
#include <vector>

#include "files/OwnerOnlyAccess.h"

namespace yirl {

OwnerOnlyAccess::OwnerOnlyAccess() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return;
  // The first call only asks for the size, since a SID's length varies; its failure is expected.
  DWORD size = 0;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  LPWSTR sid = nullptr;
  if (size && ::GetTokenInformation(token, TokenUser, user.data(), size, &size) &&
      ::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &sid)) {
    // P: protected, no entry inherited; GA: all access, for the user alone.
    const std::wstring sddl = L"D:P(A;;GA;;;" + std::wstring(sid) + L")";
    ::LocalFree(sid);
    if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor_, nullptr))
      attributes_ = {sizeof attributes_, descriptor_, FALSE};
  }
  ::CloseHandle(token);
}

// The conversion allocates the descriptor for LocalFree, which accepts null.
OwnerOnlyAccess::~OwnerOnlyAccess() { ::LocalFree(descriptor_); }

}  // namespace yirl

#endif
