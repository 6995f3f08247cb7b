// Windows: the access list of what holds a secret or answers only its own
// user (a password file, the running YIRL's event). It grants everything to
// the current user and nothing to anyone else, and is protected, so that
// nothing is inherited from the folder (whose list may let others read).
#pragma once

#ifdef _WIN32

#include <windows.h>

namespace yirl {

class OwnerOnlyAccess {
 public:
  OwnerOnlyAccess();
  ~OwnerOnlyAccess();
  OwnerOnlyAccess(const OwnerOnlyAccess&) = delete;
  OwnerOnlyAccess& operator=(const OwnerOnlyAccess&) = delete;

  // For CreateFileW, CreateEventW ...; null when the user cannot be named.
  SECURITY_ATTRIBUTES* attributes() { return descriptor_ ? &attributes_ : nullptr; }

 private:
  PSECURITY_DESCRIPTOR descriptor_ = nullptr;
  SECURITY_ATTRIBUTES attributes_{};
};

}  // namespace yirl

#endif
