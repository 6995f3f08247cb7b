/*
 * Builds, finds and deletes the launcher file that starts the program with one saved setup. The
 * file's name is computed from the setup's name alone, so writing, testing and removing reach the
 * same file without any record of it. Text can pass through two layers of quoting: the rules for a
 * command line argument first, then, in a desktop entry, the string escapes of the entry itself.
 * writeShortcut settles its refusals and composes all the bytes before it touches the disk.
 */
#include "setups/SetupShortcut.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "editor/FileText.h"
#include "files/FileIo.h"
#include "setups/ShellLink.h"

namespace fs = std::filesystem;

namespace yirl {
namespace {

// Far below any file system's name limit, with room for the prefix. A name
// made safe this long or longer is cut and ends in its hash, so no name
// made safe without one can be spelled as a cut one.
constexpr size_t kLongestSafeName = 160;

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Fills the digits from the last to the first, four bits at a time, so leading zeros stay and the
// width is fixed: hex(10, 2) gives "0a".
std::string hex(uint64_t value, int digits) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kDigits[value & 0xf];
  return text;
}

// FNV-1a: stable across runs and machines, which is all a file name needs.
uint64_t nameHash(std::string_view text) {
  // Both constants are part of the file names of long setup names: with other ones, hasShortcut
  // and removeShortcut would no longer find such shortcuts already on disk.
  uint64_t hash = 1469598103934665603ull;
  for (const char c : text) {
    // Without the cast, a byte above 0x7F would be sign-extended where char is signed, and the
    // hash would differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// A string value of a desktop entry: backslashes and tabs escaped, and a
// leading blank kept (readers drop blanks after the '=').
std::string desktopString(std::string_view text) {
  std::string escaped;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\')
      escaped += "\\\\";
    else if (c == '\t')
      escaped += "\\t";
    else if (c == ' ' && i == 0)
      escaped += "\\s";
    else
      escaped += c;
  }
  return escaped;
}

std::string shortcutPath(const std::string& folder, std::string_view setupName) {
  return fromFsPath(toFsPath(folder) / shortcutFileName(setupName));
}

// The shortcut file's bytes, or nothing and why.
#ifdef _WIN32
std::optional<std::string> shortcutBytes(std::string_view setupName, std::string_view program, std::string_view,
                                         std::string* error) {
  const std::string name(setupName);
  ShellLink link;
  link.target = program;
  // The name may hold blanks and has to be quoted to stay one argument; "--launch" needs no
  // quotes.
  link.arguments = windowsCommandLineArgument("--setup=" + name) + " --launch";
  link.workingFolder = fromFsPath(toFsPath(link.target).parent_path());
  link.icon = link.target;
  link.description = "Start Quake II with the saved YIRL setup \"" + name + "\"";
  ShellLinkBytes made = composeShellLink(link);
  if (!made.ok) *error = made.error;
  return made.ok ? std::optional(std::move(made.bytes)) : std::nullopt;
}
#else
// Composing a desktop entry cannot fail here, so the error pointer stays unused; it keeps the
// signature the same as on Windows, and writeShortcut calls either alike.
std::optional<std::string> shortcutBytes(std::string_view setupName, std::string_view program,
                                         std::string_view iconName, std::string*) {
  return shortcutText(setupName, program, iconName);
}
#endif

}  // namespace

std::string shortcutFolder(const SystemPlaces& places) {
#ifdef _WIN32
  return places.startMenuPrograms;
#else
  // An empty data home gives an empty folder instead of the relative path "applications", and
  // writeShortcut then says that no folder is named.
  return places.xdgDataHome.empty() ? "" : fromFsPath(toFsPath(places.xdgDataHome) / "applications");
#endif
}

std::string shortcutFileName(std::string_view setupName) {
  std::string lowered;
  for (const char c : setupName) lowered += lowerAscii(c);
  std::string safe;
  // "My Setup" becomes "my_20setup". The underscore is escaped as well, so a name cannot imitate
  // an escape: "a_20" becomes "a_5f20", while "a" with a blank after it becomes "a_20".
  for (const char c : lowered) {
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
      safe += c;
    else
      safe += '_' + hex(static_cast<unsigned char>(c), 2);
  }
  // Keeps 143 characters and adds '-' and 16 digits, 160 in all. The cut may fall inside an
  // escape, which does no harm since the name is never decoded. The hash covers the whole lowered
  // name, so long names that differ only past the cut get different hashes, barring a collision,
  // and names that differ only in ASCII letter case get the same one.
  if (safe.size() >= kLongestSafeName) safe = safe.substr(0, kLongestSafeName - 17) + "-" + hex(nameHash(lowered), 16);
  return "yirl-setup-" + safe + std::string(kShortcutExtension);
}

// A percent sign is added once in the branch and once after it, so 50% becomes "50%%". A backslash
// put in here is doubled later by desktopString: a$b is "a\$b" after this step and "a\\$b" in the
// file.
std::string desktopExecArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\')
      quoted += '\\';
    else if (c == '%')
      quoted += '%';
    quoted += c;
  }
  return quoted + "\"";
}

// Backslashes are counted and held back until the next character shows what they mean. Before a
// quote, one backslash becomes three, two for itself and one for the quote; before any other
// character the run is written unchanged, so C:\x keeps its single one. A run at the end is
// doubled, or it would escape the closing quote.
std::string windowsCommandLineArgument(std::string_view argument) {
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  // Before the closing quote, backslashes are doubled too.
  return quoted.append(2 * backslashes, '\\') + "\"";
}

std::optional<std::string> shortcutRefusal(std::string_view setupName) {
  if (isValidUtf8(setupName)) return std::nullopt;
  return "The setup \"" + std::string(setupName) +
         "\" cannot have a desktop shortcut: its name is not UTF-8 text, which a desktop entry must be. Save the "
         "setup under another name first.";
}

std::string shortcutText(std::string_view setupName, std::string_view program, std::string_view iconName) {
  const std::string name(setupName);
  // Exec is a command line, so each part is quoted as an argument before desktopString escapes the
  // whole. TryExec below holds just a path and takes the string escapes alone.
  const std::string exec = desktopExecArgument(program) + " " + desktopExecArgument("--setup=" + name) + " " +
                           desktopExecArgument("--launch");
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.4\n"
         "Name=" +
         desktopString("YIRL: " + name) +
         "\n"
         "Comment=" +
         desktopString("Start Quake II with the saved YIRL setup \"" + name + "\"") +
         "\n"
         "TryExec=" +
         desktopString(program) +
         "\n"
         "Exec=" +
         desktopString(exec) +
         "\n"
         "Icon=" +
         desktopString(iconName) +
         "\n"
         "Terminal=false\n"
         "StartupNotify=false\n"
         "Categories=Game;ActionGame;\n";
}

SetupResult writeShortcut(const std::string& folder, std::string_view setupName, std::string_view program,
                          std::string_view iconName) {
  if (const auto refusal = shortcutRefusal(setupName)) return {false, *refusal};
  const std::string failure =
      "YIRL could not make the desktop shortcut of the setup \"" + std::string(setupName) + "\".\n\n";
  // A folder of no full path would put the shortcut wherever YIRL was started.
  if (!toFsPath(folder).is_absolute())
    return {false, failure + "This computer names no folder for shortcuts" +
                       (folder.empty() ? std::string(".") : ": \"" + folder + "\" is no full path.")};
  std::string error;
  const std::optional<std::string> bytes = shortcutBytes(setupName, program, iconName, &error);
  if (!bytes) return {false, failure + error};
  std::error_code ec;
  // `ec` keeps create_directories from throwing. Its value is not read: the result rests on the
  // write that follows.
  fs::create_directories(toFsPath(folder), ec);
  const WriteResult written = writeFileAtomically(shortcutPath(folder, setupName), *bytes);
  if (!written) return {false, failure + written.error};
  return {};
}

bool hasShortcut(const std::string& folder, std::string_view setupName) {
  std::error_code ec;
  // With `ec` given, a missing folder or any other error counts as no shortcut instead of
  // throwing.
  return fs::is_regular_file(toFsPath(shortcutPath(folder, setupName)), ec);
}

SetupResult removeShortcut(const std::string& folder, std::string_view setupName) {
  const std::string path = shortcutPath(folder, setupName);
  std::error_code ec;
  // A folder there is no shortcut of ours.
  if (fs::is_directory(fs::symlink_status(toFsPath(path), ec))) return {};
  // fs::remove returns false and leaves `ec` clear when there was nothing to remove, so only a
  // real error gets past this line.
  if (fs::remove(toFsPath(path), ec) || !ec) return {};
  return {false, "YIRL could not remove the desktop shortcut of the setup \"" + std::string(setupName) + "\":\n" +
                     path + "\n\n" + ec.message()};
}

}  // namespace yirl
