// The shell link made by the shell itself (CLSID_ShellLink) and saved to a
// stream in memory, so the file is written by the one atomic writer.
#ifdef _WIN32

#include <windows.h>
// After windows.h:
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <filesystem>

#include "files/FileIo.h"
#include "files/SystemError.h"
#include "setups/ShellLink.h"

namespace yirl {
namespace {

std::wstring wide(const std::string& text) { return toFsPath(text).wstring(); }

// Holds one COM reference and gives it back when the scope ends, also on the early returns; null
// means the call never filled it. Do not copy one: both copies would release the same reference.
template <typename T>
struct Released {
  T* object = nullptr;
  ~Released() {
    if (object) object->Release();
  }
};

ShellLinkBytes failed(const char* step, HRESULT result) {
  return {false, "", std::string("Windows could not ") + step + ": " + windowsErrorText(static_cast<DWORD>(result))};
}

}  // namespace

ShellLinkBytes composeShellLink(const ShellLink& link) {
  // COM may be on this thread already, in either model: either will do.
  const HRESULT started = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // Each successful CoInitializeEx, S_FALSE included, needs its own CoUninitialize, while a failed
  // one, such as for a thread already in the other model, must have none. Declared before the
  // interface holders, this is destroyed after them, so they release while COM is still up.
  struct Ended {
    bool owned;
    ~Ended() {
      if (owned) ::CoUninitialize();
    }
  } ended{SUCCEEDED(started)};

  Released<IShellLinkW> shell;
  HRESULT result = ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                      reinterpret_cast<void**>(&shell.object));
  if (FAILED(result)) return failed("make a shortcut", result);
  if (FAILED(result = shell.object->SetPath(wide(link.target).c_str())) ||
      FAILED(result = shell.object->SetArguments(wide(link.arguments).c_str())) ||
      FAILED(result = shell.object->SetWorkingDirectory(wide(link.workingFolder).c_str())) ||
      FAILED(result = shell.object->SetIconLocation(wide(link.icon).c_str(), 0)) ||
      FAILED(result = shell.object->SetDescription(wide(link.description).c_str())))
    return failed("fill in the shortcut", result);

  Released<IPersistStream> persist;
  Released<IStream> stream;
  // TRUE for CreateStreamOnHGlobal makes the stream free its memory on the last release, so the
  // bytes must be copied out before this function returns.
  if (FAILED(result = shell.object->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist.object))) ||
      FAILED(result = ::CreateStreamOnHGlobal(nullptr, TRUE, &stream.object)) ||
      FAILED(result = persist.object->Save(stream.object, TRUE)))
    return failed("store the shortcut", result);
  HGLOBAL memory = nullptr;
  ULARGE_INTEGER size{};
  // Moving by zero from where Save stopped reports the length written. The memory block itself may
  // be larger than that.
  if (FAILED(result = stream.object->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &size)) ||
      FAILED(result = ::GetHGlobalFromStream(stream.object, &memory)))
    return failed("store the shortcut", result);
  const void* data = ::GlobalLock(memory);
  if (!data) return failed("store the shortcut", HRESULT_FROM_WIN32(::GetLastError()));
  // Copied by length, since the link is binary and may hold zero bytes.
  ShellLinkBytes made{true, std::string(static_cast<const char*>(data), static_cast<size_t>(size.QuadPart)), ""};
  ::GlobalUnlock(memory);
  return made;
}

}  // namespace yirl

#endif
