/*
 * Chooses the engine to run and turns a composed command line into an EnginePlan; starting the
 * process is left to the caller. findEngine takes the setting if there is one and otherwise the
 * first result of findEngines, and planEngineStart joins that command with the words from
 * splitCommandLine. When nothing is found, noEngineMessage explains it from the same EngineLookup,
 * while engineFileProblem judges a single chosen file. Native engines are tested through the
 * lookup's isExecutable callback, but the Windows game is looked for on the disk itself.
 */
#include "launch/EngineLaunch.h"

#include <filesystem>
#include <set>
#include <sstream>

#include "files/FileIo.h"
#include "files/FolderEntries.h"
#include "files/GamePaths.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace yirl {
namespace {

constexpr const char* kWindowsGame = "quake2.exe";
constexpr const char* kInstallWine = "install wine (on Debian or Ubuntu: sudo apt install wine)";

std::vector<std::string> pathFolders(const std::string& searchPath) {
  std::vector<std::string> folders;
  std::istringstream in(searchPath);
  // Empty entries are skipped, so "/usr/bin::/bin" gives two folders and an empty entry does not
  // stand for the current folder.
  for (std::string folder; std::getline(in, folder, ':');)
    if (!folder.empty()) folders.push_back(folder);
  return folders;
}

// The first folder of the PATH that holds `name` as a program, as `which` finds it.
std::optional<std::string> onPath(const EngineLookup& lookup, const std::string& name) {
  for (const std::string& folder : pathFolders(lookup.searchPath))
    if (lookup.isExecutable(folder + "/" + name)) return folder + "/" + name;
  return std::nullopt;
}

bool isWindowsProgram(const std::string& path) { return endsWithIgnoringCase(path, ".exe"); }

// The .exe becomes wine's first argument, ahead of the game's own words. Because program then
// differs from engine, EngineCommand::throughWine() reports true. Nothing is returned when wine is
// not on the PATH.
std::optional<EngineCommand> throughWine(const EngineLookup& lookup, const std::string& exe) {
  const auto wine = onPath(lookup, "wine");
  if (!wine) return std::nullopt;
  return EngineCommand{exe, *wine, {exe}};
}

EngineCommand native(const std::string& engine) { return EngineCommand{engine, engine, {}}; }

std::string trimmedBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  // A non-blank character is known to exist here, so the second search cannot fail. For "  q2pro "
  // first is 2 and the last non-blank is 6, which gives a length of 5.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<std::string> windowsGame(const std::string& q2Folder) {
  if (q2Folder.empty()) return std::nullopt;
  const auto exe = childIgnoringCase(q2Folder, kWindowsGame);
  return exe && fileExists(*exe) ? exe : std::nullopt;
}

// The order is a preference: findEngines keeps it within each place it searches, and findEngine
// takes the front of that list.
const std::vector<std::string>& knownEngineNames() {
  static const std::vector<std::string> names = {"quake2", "yquake2", "q2pro", "quake2.x86_64", "q2"};
  return names;
}

std::vector<std::string> splitCommandLine(const std::string& commandLine) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  for (char c : commandLine) {
    // The quote switches the state and is then added to the word like any other character. So +set
    // hostname "My Server" gives three words, the last still in its quotes.
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == ' ' || c == '\t')) {
      // Runs of blanks add no empty words. The clear is needed because a moved-from string has no
      // promised content.
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  // The last word has no blank after it to end it. With an unclosed quote, everything from the
  // start of that word lands here as one word.
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::string engineSetting(const Profile& profile) {
  return trimmedBlanks(profile.GetProfileString("Setup", "Engine", ""));
}

std::vector<EngineCommand> findEngines(const EngineLookup& lookup) {
  std::vector<EngineCommand> found;
  // The Quake II folder may itself be on the PATH, and its engine would then be listed twice.
  // Paths are compared as text, so two spellings of one file stay two entries.
  std::set<std::string> seen;
  const auto add = [&](const std::string& engine) {
    if (seen.insert(engine).second) found.push_back(native(engine));
  };
  if (!lookup.q2Folder.empty())
    for (const std::string& name : knownEngineNames())
      if (lookup.isExecutable(lookup.q2Folder + "/" + name)) add(lookup.q2Folder + "/" + name);
  for (const std::string& name : knownEngineNames())
    if (const auto engine = onPath(lookup, name)) add(*engine);
  // Added last, so an engine that runs natively wins over wine. An empty folder is handled in
  // windowsGame.
  if (const auto exe = windowsGame(lookup.q2Folder))
    if (const auto wine = throughWine(lookup, *exe)) found.push_back(*wine);
  return found;
}

std::optional<EngineCommand> findEngine(const EngineLookup& lookup) {
  const std::string& setting = lookup.engineSetting;
  // The automatic search runs only for an empty setting. A setting that cannot be run gives
  // nothing instead of falling back, so the player does not get a different engine unnoticed.
  if (setting.empty()) {
    const std::vector<EngineCommand> found = findEngines(lookup);
    return found.empty() ? std::nullopt : std::optional(found.front());
  }
  // A path is taken as it is; a bare name is looked up on PATH.
  if (setting.find('/') == std::string::npos) {
    const auto engine = onPath(lookup, setting);
    return engine ? std::optional(native(*engine)) : std::nullopt;
  }
  // An .exe needs no execute permission, since wine is the program that is started; it just has to
  // exist.
  if (isWindowsProgram(setting)) return fileExists(setting) ? throughWine(lookup, setting) : std::nullopt;
  return lookup.isExecutable(setting) ? std::optional(native(setting)) : std::nullopt;
}

bool isExecutableFile(const std::string& path) {
  std::error_code ec;
  // Folders must be ruled out first, because access() with X_OK also succeeds on a folder that may
  // be entered. With the error code overload, a path that cannot be read gives false instead of an
  // exception.
  if (!std::filesystem::is_regular_file(toFsPath(path), ec)) return false;
#ifdef _WIN32
  return true;
#else
  return ::access(path.c_str(), X_OK) == 0;
#endif
}

// The checks run from the most basic to the most specific, and the first that fails supplies the
// message. A Windows program is settled before the execute permission is looked at, as it does not
// need one.
std::string engineFileProblem(const std::string& path, const std::string& searchPath) {
  std::error_code ec;
  const auto status = std::filesystem::status(toFsPath(path), ec);
  if (!std::filesystem::exists(status)) return "The file " + path + " does not exist.";
  if (!std::filesystem::is_regular_file(status)) return path + " is not a program file.";
  if (isWindowsProgram(path)) {
    // onPath reads just the search path and the callback, so the setting and the folder can stay
    // empty.
    if (onPath({"", "", searchPath, isExecutableFile}, "wine")) return "";
    return path + " is a Windows program. YIRL starts it through wine, which is not installed: " + kInstallWine +
           ", or choose a Linux engine.";
  }
  if (!isExecutableFile(path))
    return path +
           " is not marked as a program that may be run. Make it executable (chmod +x), or choose "
           "another engine.";
  return "";
}

std::string noEngineMessage(const EngineLookup& lookup, const std::string& profilePath) {
  const std::string& setting = lookup.engineSetting;
  if (!setting.empty()) {
    // A bare name was looked up on the PATH, so the text says so; a path was taken as it is.
    const std::string where = setting.find('/') != std::string::npos ? "" : " on the PATH";
    std::string text = "YIRL could not find the Quake II engine " + setting + where + ".";
    if (isWindowsProgram(setting) && fileExists(setting))
      text =
          "YIRL starts the Windows engine " + setting + " through wine, which is not installed: " + kInstallWine + ".";
    return text + "\n\nIt is set as Engine= in the [Setup] section of the YIRL settings file, " + profilePath +
           ". Set it to the full path of an engine, or remove it to let YIRL look for one.";
  }
  std::string names;
  for (const std::string& name : knownEngineNames()) names += (names.empty() ? "" : ", ") + name;
  const std::string folder = lookup.q2Folder.empty() ? "none is set" : lookup.q2Folder;
  std::string text = "YIRL could not find a Quake II engine to start.\n\nIt looked for " + names +
                     " in the Quake II folder (" + folder + ") and on the PATH.";
  // Reaching this with a quake2.exe in the folder means wine is the missing part, since
  // findEngines would otherwise have offered the pair.
  if (const auto exe = windowsGame(lookup.q2Folder))
    text += "\n\nThe Quake II folder holds " + *exe +
            ", the Windows game, which YIRL starts through wine: " + kInstallWine +
            ", or install a Linux engine such as yquake2.";
  return text +
         "\n\nTo use another engine, set its full path as Engine= in the [Setup] section of the YIRL settings file, " +
         profilePath + ", or choose it in the game settings.";
}

// For "quake2.exe +set game yir" run through wine, the program is wine and the arguments are the
// .exe's path, "+set", "game" and "yir". For a native engine the leading arguments are empty, so
// "+set" comes first.
EnginePlan planEngineStart(const EngineCommand& engine, const std::string& commandLine, const std::string& q2Folder) {
  EnginePlan plan;
  plan.program = engine.program;
  plan.arguments = engine.leadingArguments;
  std::vector<std::string> words = splitCommandLine(commandLine);
  // The check matters for an empty command line: erasing from an empty vector is undefined.
  if (!words.empty()) words.erase(words.begin());  // quake2.exe: replaced by the engine
  plan.arguments.insert(plan.arguments.end(), words.begin(), words.end());
  plan.workingFolder = q2Folder;
  plan.logFile = engineLogPath(q2Folder);
  return plan;
}

std::string engineLogPath(const std::string& q2Folder) { return gamePath(q2Folder, "\\yir\\yirl\\engine.log"); }
std::string clientLogPath(const std::string& q2Folder) { return gamePath(q2Folder, "\\yir\\yirl\\client.log"); }

}  // namespace yirl
