/*
 * Checks a proposed setup name against one rule after another and returns the message of the first
 * it breaks. The check for blanks comes first because the later ones read the name's last
 * character. Comparing two names ignores letter case, as does the check for device names.
 */
#include "setups/SetupNames.h"

#include <array>

#include "roster/RosterText.h"

namespace yirl {
namespace {

constexpr std::string_view kForbidden = "/\\:*?\"<>|";
// A file name holds at most 255 bytes on the usual file systems, ".ini" included.
constexpr size_t kMaxNameBytes = 255 - 4;

// For "nul .txt" the cut at the first dot leaves "nul ", trimming leaves "nul", and that equals
// NUL.
bool isReservedDeviceName(std::string_view name) {
  // Windows keeps these names whatever follows a dot, and ignores blanks before it.
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  for (std::string_view device : kDevices)
    if (rostertext::equalsIgnoringCase(base, device)) return true;
  // One digit from 1 to 9 must follow, so "com1" is refused while "COM0" and "COM10" pass.
  if (base.size() != 4 || base[3] < '1' || base[3] > '9') return false;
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

bool sameSetupName(std::string_view a, std::string_view b) { return rostertext::equalsIgnoringCase(a, b); }

}  // namespace yirl
