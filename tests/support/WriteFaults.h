// The ways a write of a file most often fails on this system, made for a
// test, so it can check that the old file stays whole and that the failure
// is told with its reason.
//
// Elsewhere the refusals are the file's or folder's permissions, tried as an
// unprivileged user in a forked child (root writes anything), and a full
// disk. On Windows they are the read-only attribute (which the atomic writer
// checks itself) and another program holding the file open without sharing
// it, which wine run as root refuses as Windows does. Wine run as root
// ignores a folder's read-only attribute and access list, so a folder is
// refused there through the files it holds. A Windows guard that cannot
// hold its file throws, so that a test never passes unrefused.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#endif

// While it lives, a write of `path` fails part way or at its end:
// elsewhere the disk is full, stood in for by a file size limit of
// `roomLeft` bytes, so every write past it stops, whichever file it is; on
// Windows another program (an editor, a virus scanner) holds `path` open,
// sharing its reading and writing but not its replacement, so an atomic
// write's replace is refused. `path` must exist on Windows.
class FullDiskOrHeldFile {
 public:
  FullDiskOrHeldFile(const std::string& path, std::size_t roomLeft);
  ~FullDiskOrHeldFile();
  FullDiskOrHeldFile(const FullDiskOrHeldFile&) = delete;
  FullDiskOrHeldFile& operator=(const FullDiskOrHeldFile&) = delete;

  // The system's words for the failure, as a writer's message holds them.
  static std::string reason();

 private:
#ifdef _WIN32
  void* held_ = nullptr;  // the other program's handle
#else
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
#endif
};

// What `body` returns when it runs where the file `path` may be read but not
// written (mode 0444, in a child as an unprivileged user; on Windows the
// read-only attribute, in this process). The mode or attribute is restored
// afterwards. A child must not use gtest's assertions: 0 is success.
int runWithFileWriteProtected(const std::string& path, const std::function<int()>& body);

// The same where `path` can be neither read nor written (mode 0; on Windows
// another program holds it open sharing nothing).
int runWithFileUnreadable(const std::string& path, const std::function<int()>& body);

// The same where nothing may be made in, or replaced in, `folder` (mode 0555
// as an unprivileged user; on Windows each file already in it is held open by
// another program without sharing its replacement: a new file there is the
// one write a test cannot refuse under wine).
int runWithFolderWriteProtected(const std::string& folder, const std::function<int()>& body);

// Lets whoever runs the bodies above write `file` (a file, or a folder to
// write into) and reach it: elsewhere its mode and its folders' are opened
// to everyone; on Windows there is nothing to do.
void letEveryoneWrite(const std::string& file);

// The system's words for the refusal of a write-protected file and of a
// write into a write-protected folder, as a writer's message holds them.
std::string fileWriteProtectionReason();
std::string folderWriteProtectionReason();
