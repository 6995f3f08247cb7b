#include "launch/BatchFileLaunch.h"

#include <algorithm>
#include <string_view>

#include "launch/CommandLine.h"

namespace yirl {
namespace {

// The text as one word for cmd.exe: as it stands when cmd.exe reads nothing
// in it specially, else in double quotes.
std::string cmdWord(std::string_view text) {
  const auto special = [](char c) { return std::string_view(" \t&|<>^(),;=!%\"").find(c) != std::string_view::npos; };
  if (!text.empty() && std::none_of(text.begin(), text.end(), special)) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text)
    if (c != '"') quoted += c;
  return quoted + "\"";
}

}  // namespace

std::optional<std::string> missingWindowsGameProblem(const std::string& q2Folder) {
  if (windowsGame(q2Folder)) return std::nullopt;
  const std::string folder = q2Folder.empty() ? "none is set" : q2Folder;
  return "YIRL could not find the Quake II engine quake2.exe in the Quake II folder (" + folder +
         ").\n\nThe batch file cmd.BAT starts quake2.exe in that folder: choose the folder that holds it with the "
         "\"...\" button in YIRL's main dialog.";
}

EnginePlan planBatchFileStart(const std::string& q2Folder) {
  std::string batch = batchFilePath(q2Folder);
  std::replace(batch.begin(), batch.end(), '/', '\\');  // cmd.exe takes a / for an option
  // /q: echo off, so none of cmd.exe's own lines come before the engine's output.
  return EnginePlan{"cmd.exe", {"/q", "/c", batch}, q2Folder, engineLogPath(q2Folder)};
}

std::vector<std::string> batchFilePreviewWords(const std::string& q2Folder, const std::string& commandLine) {
  // /d: typed at a prompt on another drive, cd changes that drive too.
  std::vector<std::string> words{"cd", "/d", cmdWord(q2Folder), "&&"};
  for (std::string& word : splitCommandLine(commandLine)) words.push_back(std::move(word));
  return words;
}

}  // namespace yirl
