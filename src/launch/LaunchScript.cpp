/*
 * Renders a LaunchPlan as shell text in two strengths of quoting. The preview quotes a word only
 * where a shell needs it, so that it reads as typed, while the script quotes the folder, the
 * program and its arguments without exception. The previews are built as word lists first, so a
 * caller can break lines between words, and then joined with blanks. Writing the script puts the
 * text in place first and sets the execute bits after.
 */
#include "launch/LaunchScript.h"

#include <algorithm>
#include <filesystem>

#include "files/GamePaths.h"
#include "launch/BatchFileLaunch.h"

namespace yirl {

// Nothing but the single quote is special inside single quotes, so it alone is replaced: it's
// becomes 'it'\''s'.
std::string shellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";  // close the quotes, an escaped quote, open them again
    else
      quoted += c;
  }
  return quoted + "'";
}

namespace {

std::string programAndArguments(const EnginePlan& plan) {
  std::string text = shellQuoted(plan.program);
  for (const std::string& argument : plan.arguments) {
    text += ' ';
    text += shellQuoted(argument);
  }
  return text;
}

std::string joinedWords(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

std::string shellWord(std::string_view text) {
  const auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_@%+:,./-").find(c) != std::string_view::npos;
  };
  // An empty word must be quoted too, or it would vanish from the command and shift the words
  // after it.
  return !text.empty() && std::all_of(text.begin(), text.end(), plain) ? std::string(text) : shellQuoted(text);
}

std::vector<std::string> commandPreviewWords(const EnginePlan& plan) {
  std::vector<std::string> words{"cd", shellWord(plan.workingFolder), "&&", shellWord(plan.program)};
  for (const std::string& argument : plan.arguments) words.push_back(shellWord(argument));
  return words;
}

std::string commandPreview(const EnginePlan& plan) { return joinedWords(commandPreviewWords(plan)); }

std::vector<std::string> launchPreviewWords(const LaunchPlan& launch) {
#ifdef _WIN32
  // Both branches dereference launch.start, so the caller must check that it holds a plan.
  return batchFilePreviewWords(launch.start->workingFolder, launch.commandLine);
#else
  return commandPreviewWords(*launch.start);
#endif
}

std::string launchPreview(const LaunchPlan& launch) { return joinedWords(launchPreviewWords(launch)); }

std::string launchScriptPath(const std::string& q2Folder) { return gamePath(q2Folder, "\\yir\\yirl\\cmd.sh"); }

std::string launchScriptText(const LaunchPlan& launch) {
  std::string text = "#!/bin/sh\n# Written by YIRL: starts the game it last prepared.\n";
  // printf, not echo: dash's echo takes a backslash in a folder name as an
  // escape ("\c" ends the text).
  if (!launch.start) return text + "printf '%s\\n' " + shellQuoted(launch.problem) + " >&2\nexit 1\n";
  // Without the exit, a failed cd would start the program in the wrong folder; exec lets it take
  // the shell's place, so its exit status is the script's.
  return text + "cd " + shellQuoted(launch.start->workingFolder) + " || exit 1\nexec " +
         programAndArguments(*launch.start) + "\n";
}

WriteResult writeLaunchScript(const std::string& q2Folder, const LaunchPlan& launch) {
  const std::string path = launchScriptPath(q2Folder);
  WriteResult written = writeFileAtomically(path, launchScriptText(launch));
  if (!written) return written;
  namespace fs = std::filesystem;
  std::error_code ec;
  // Whoever may read it may run it.
  const fs::perms mode = fs::status(toFsPath(path), ec).permissions();
  // Each read bit earns its execute bit: mode 0644 becomes 0755, and 0600 becomes 0700.
  fs::perms run = fs::perms::none;
  if ((mode & fs::perms::owner_read) != fs::perms::none) run |= fs::perms::owner_exec;
  if ((mode & fs::perms::group_read) != fs::perms::none) run |= fs::perms::group_exec;
  if ((mode & fs::perms::others_read) != fs::perms::none) run |= fs::perms::others_exec;
  if (!ec) fs::permissions(toFsPath(path), run, fs::perm_options::add, ec);
  if (ec) return {false, "Cannot make " + path + " executable: " + ec.message()};
  return written;
}

}  // namespace yirl
