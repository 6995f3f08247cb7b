#include "setups/SetupNames.h"

#include <algorithm>
#include <array>

#include "roster/RosterText.h"

namespace yirl {
namespace {

constexpr std::string_view kForbidden = "/\\:*?\"<>|";
// A file name holds at most 255 bytes on the usual file systems, and the
// atomic writer's temporary name, ".<name>.ini.XXXXXX", is the longest one a
// setup's name takes.
constexpr size_t kMaxNameBytes =
    255 - std::string_view(".").size() - std::string_view(".ini").size() - std::string_view(".XXXXXX").size();

bool isReservedDeviceName(std::string_view name) {
  // Windows keeps these names whatever follows a dot, and ignores blanks before it.
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  static constexpr std::array<std::string_view, 6> kDevices = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (std::string_view device : kDevices)
    if (rostertext::equalsIgnoringCase(base, device)) return true;
  if (base.size() < 4) return false;
  // The ports 1 to 9, and 1 to 3 written as superscript digits (in UTF-8).
  static constexpr std::array<std::string_view, 12> kPortNumbers = {"1", "2", "3", "4",        "5",        "6",
                                                                    "7", "8", "9", "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
  const std::string_view number = base.substr(3);
  if (std::find(kPortNumbers.begin(), kPortNumbers.end(), number) == kPortNumbers.end()) return false;
  return rostertext::equalsIgnoringCase(base.substr(0, 3), "COM") ||
         rostertext::equalsIgnoringCase(base.substr(0, 3), "LPT");
}

}  // namespace

std::optional<std::string> setupNameRefusal(std::string_view name) {
  if (name.find_first_not_of(' ') == std::string_view::npos) return "Please type a name for the setup.";
  for (const char c : name) {
    // Without the cast, a signed char would make the bytes of accented UTF-8 letters negative, and
    // so below 0x20.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || kForbidden.find(c) != std::string_view::npos)
      return "A setup's name cannot hold any of these characters: / \\ : * ? \" < > | (nor a control character).";
  }
  if (name.back() == '.' || name.back() == ' ') return "A setup's name cannot end with a dot or a blank.";
  if (isReservedDeviceName(name))
    return "\"" + std::string(name) + "\" is the name of a device on Windows. Please choose another name.";
  // Counts bytes, not letters: 251 pass, 252 are refused.
  if (name.size() > kMaxNameBytes) return "That name is too long for a file name. Please choose a shorter one.";
  return std::nullopt;
}

std::string foldAsciiLetterCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

}  // namespace yirl
