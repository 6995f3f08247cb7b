// Whether a file (or the running YIRL's event) is its owner's alone: mode
// 0600 on POSIX; on Windows an access list whose every allowing entry names
// the current user (or the system itself), who may read and write it.
// Wine has no GetEffectiveRightsFromAclW, so the entries are walked; it
// derives a file's list from the file's mode, always with the system's
// entry and never marked protected, so the entries are what is checked.
#pragma once

#include <string>

#ifdef _WIN32
struct _ACL;  // windows.h

// Empty when `list` lets the current user alone in, with at least the
// rights `needed`; else what lets others in.
std::string whyNotOwnerOnly(_ACL* list, unsigned long needed = 0);
#endif

// Empty when the file at `path` is its owner's alone; else why not.
std::string whyNotPrivate(const std::string& path);
