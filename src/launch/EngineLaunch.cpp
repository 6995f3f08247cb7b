#include "launch/EngineLaunch.h"

#include <filesystem>
#include <sstream>

#include "files/FileIo.h"
#include "files/GamePaths.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace yirl {

const std::vector<std::string>& knownEngineNames() {
  static const std::vector<std::string> names = {"quake2", "yquake2", "q2pro", "quake2.x86_64", "q2"};
  return names;
}

std::vector<std::string> splitCommandLine(const std::string& commandLine) {
  std::vector<std::string> words;
  std::string word;
  for (char c : commandLine) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::optional<std::string> findEngine(const EngineLookup& lookup) {
  const std::string& setting = lookup.engineSetting;
  // A path is taken as it is; a bare name is looked up on PATH.
  if (setting.find('/') != std::string::npos)
    return lookup.isExecutable(setting) ? std::optional(setting) : std::nullopt;

  std::vector<std::string> folders;
  if (setting.empty() && !lookup.q2Folder.empty()) folders.push_back(lookup.q2Folder);
  std::istringstream searchPath(lookup.searchPath);
  for (std::string folder; std::getline(searchPath, folder, ':');)
    if (!folder.empty()) folders.push_back(folder);

  const std::vector<std::string> names = setting.empty() ? knownEngineNames() : std::vector<std::string>{setting};
  for (const std::string& name : names)
    for (const std::string& folder : folders)
      if (lookup.isExecutable(folder + "/" + name)) return folder + "/" + name;
  return std::nullopt;
}

bool isExecutableFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(toFsPath(path), ec)) return false;
#ifdef _WIN32
  return true;
#else
  return ::access(path.c_str(), X_OK) == 0;
#endif
}

std::string noEngineMessage(const EngineLookup& lookup, const std::string& profilePath) {
  if (!lookup.engineSetting.empty()) {
    const std::string where = lookup.engineSetting.find('/') != std::string::npos ? "" : " on the PATH";
    return "YIRL could not find the Quake II engine " + lookup.engineSetting + where +
           ".\n\nIt is set as Engine= in the [Setup] section of the YIRL settings file, " + profilePath +
           ". Set it to the full path of an engine, or remove it to let YIRL look for one.";
  }
  std::string names;
  for (const std::string& name : knownEngineNames()) names += (names.empty() ? "" : ", ") + name;
  return "YIRL could not find a Quake II engine to start.\n\nIt looked for " + names + " in the Quake II folder (" +
         lookup.q2Folder +
         ") and on the PATH.\n\nTo use another engine, set its full path as Engine= in the [Setup] section of the "
         "YIRL settings file, " + profilePath + ".";
}

EnginePlan planEngineStart(const std::string& engine, const std::string& commandLine, const std::string& q2Folder) {
  EnginePlan plan;
  plan.program = engine;
  std::vector<std::string> words = splitCommandLine(commandLine);
  if (!words.empty()) words.erase(words.begin());  // quake2.exe: replaced by the engine
  plan.arguments = std::move(words);
  plan.workingFolder = q2Folder;
  plan.logFile = engineLogPath(q2Folder);
  return plan;
}

std::string engineLogPath(const std::string& q2Folder) { return gamePath(q2Folder, "\\yir\\yirl\\engine.log"); }

}  // namespace yirl
