/*
 * Supplies the callbacks that lay out an old file, write a numbered version of it through the
 * core's own code, and read that number back from the raw bytes. A test runs prepare first, then
 * write, then hands the file's bytes to versionIn, so each writer and its reader have to agree on
 * one format. The callbacks share no changing state: each call opens its profile or document anew
 * from paths under the test's folder. Both roster entries use the same save and differ in which of
 * its two files is looked at.
 */
#include "core/faults/WrittenFiles.h"

#include <filesystem>

#include "editor/EditorDocument.h"
#include "launch/CommandLine.h"
#include "roster/BotRoster.h"
#include "roster/RosterReader.h"
#include "settings/Profile.h"
#include "support/Native.h"

namespace {

// Holds no version mark, so the readers of the files prepared with it answer -1 until a numbered
// write lands.
const std::string kOld = "old";

std::string profilePath(const TempDir& dir) { return dir.file("cfg/yirl.ini"); }

// The profile that points the game's files at q2/ inside the test's folder.
void prepareGameFolder(const TempDir& dir) {
  std::filesystem::create_directories(dir.file("q2/yir/yirl"));
  std::filesystem::create_directories(dir.file("work"));
  yirl::Profile(profilePath(dir)).WriteProfileString("Setup", "Q2PATH", dir.file("q2"));
}

// A version number kept in a file as "<prefix><number>" and nothing else
// around it but what the caller says.
int numberAfter(const std::string& bytes, const std::string& prefix) {
  // Only the first occurrence counts. In "ClientName=v12" the prefix is 12 characters long, the
  // digits end at 14, and the two between give 12.
  const size_t at = bytes.find(prefix);
  if (at == std::string::npos) return -1;
  size_t end = at + prefix.size();
  while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') ++end;
  // A prefix without digits counts as no version; std::stoi would throw on the empty text.
  if (end == at + prefix.size()) return -1;
  return std::stoi(bytes.substr(at + prefix.size(), end - at - prefix.size()));
}

// Version 37 gives 4 and 7. Version 50 gives 1 and 0 again, the same record as version 0, so
// callers count modulo 50.
yirl::BotRecord bobVersion(int version) {
  // The version goes into Aggression and Agility: 1 to 5 and 0 to 9 tell 50 versions apart.
  return {"Bob", "female", "athena", version / 10 % 5 + 1, version % 10, 1, 1, 1};
}

// Undoes bobVersion: 4 and 7 give (4 - 1) * 10 + 7 = 37. Al's line must still be there unchanged,
// so a roster that lost its other bot counts as damaged even when Bob can be read.
int bobVersionIn(const std::string& roster) {
  const auto start = yirl::findRosterHeader(roster);
  if (!start || roster.find("Al male/grunt 1 1 1 1 1\n") == std::string::npos) return -1;
  int version = -1;
  yirl::forEachRosterEntry(roster, *start, 10, [&](const yirl::RosterEntry& entry) {
    if (entry.name == "Bob") version = (entry.values[0] - 1) * 10 + entry.values[1];
    return entry.name != "Bob";
  });
  return version;
}

// Bob's record, changed in each version, saved as the bot setup dialog does.
WriteOutcome saveBob(const TempDir& dir, int version) {
  // Finds the roster through the Q2PATH that prepareGameFolder stored, so prepare has to run
  // first.
  const yirl::Profile profile(profilePath(dir));
  const yirl::RosterStatus status =
      yirl::BotRoster(profile, dir.file("work/bots_tmp.q2g")).SaveBot(bobVersion(version));
  return WriteOutcome{status.ok(), status.message};
}

void prepareRoster(const TempDir& dir) {
  prepareGameFolder(dir);
  // Bob's 1 and 0 read back as version 0, so the old roster already counts as a known version, and
  // a write of version 1 changes it.
  dir.write("q2/yir/bots.cfg", "[BOTS]\nAl male/grunt 1 1 1 1 1\nBob male/grunt 1 0 1 1 1\n");
}

}  // namespace

const std::vector<WrittenFile>& writtenFiles() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<WrittenFile> files = {
      {"Profile", "cfg/yirl.ini", profilePath,
       [](const TempDir& dir) { yirl::Profile(profilePath(dir)).WriteProfileString("Setup", "ClientName", kOld); },
       [](const TempDir& dir, int version) {
         yirl::Profile profile(profilePath(dir));
         WriteOutcome outcome;
         // Set before the write, because the write itself only returns success or failure; the
         // reason reaches the outcome through this handler.
         profile.setWriteFailureHandler(
             [&](const std::string& path, const std::string& error) { outcome.message = path + ": " + error; });
         outcome.ok = profile.WriteProfileString("Setup", "ClientName", "v" + std::to_string(version));
         return outcome;
       },
       [](const std::string& bytes) {
         // The number found is used to rebuild the whole file, and only an exact match counts. A
         // cut-off line or stray bytes after it therefore give -1.
         const int version = numberAfter(bytes, "ClientName=v");
         return bytes == withNewFileLineEnds("[Setup]\nClientName=v" + std::to_string(version) + "\n") ? version : -1;
       }},
      {"BatchFile", "q2/yir/yirl/cmd.BAT", nullptr,
       [](const TempDir& dir) {
         prepareGameFolder(dir);
         dir.write("q2/yir/yirl/cmd.BAT", kOld);
       },
       [](const TempDir& dir, int version) {
         const yirl::WriteResult result =
             yirl::WriteBatchFile(dir.file("q2"), "quake2.exe +set game yir +set v " + std::to_string(version));
         return WriteOutcome{result.ok, result.error};
       },
       [](const std::string& bytes) {
         // What stands between "cd " and the command line is not compared. The command has to
         // close the file, after a CR LF on every platform and with no line end of its own.
         const int version = numberAfter(bytes, "+set v ");
         return bytes.starts_with("cd ") &&
                        bytes.ends_with("\r\nquake2.exe +set game yir +set v " + std::to_string(version))
                    ? version
                    : -1;
       }},
      {"Roster", "q2/yir/bots.cfg", [](const TempDir&) { return std::string("Bots.cfg"); },
       [](const TempDir& dir) { prepareRoster(dir); }, saveBob, bobVersionIn},
      // A save writes the working copy first.
      {"WorkingCopy", "work/bots_tmp.q2g", [](const TempDir&) { return std::string("Bots.cfg"); },
       [](const TempDir& dir) {
         prepareRoster(dir);  // and the copy the bot setup dialog made when it opened
         // An exact copy, so both files start at version 0.
         dir.write("work/bots_tmp.q2g", dir.read("q2/yir/bots.cfg"));
       },
       saveBob, bobVersionIn, true},
      {"EditedFile", "q2/yir/autoexec.cfg",
       [](const TempDir& dir) { return yirl::EditorDocument(dir.file("q2"), "\\yir\\autoexec.cfg").fullPath(); },
       [](const TempDir& dir) {
         prepareGameFolder(dir);
         dir.write("q2/yir/autoexec.cfg", kOld);
       },
       [](const TempDir& dir, int version) {
         yirl::EditorDocument document(dir.file("q2"), "\\yir\\autoexec.cfg");
         // The document is loaded before it is saved, as in the editor; a failed load is reported
         // as a refused write with its own message.
         if (!document.load()) return WriteOutcome{false, document.cantFindMessage()};
         const auto result = document.save("set v " + std::to_string(version) + "\nbind x quit\n");
         return WriteOutcome{result.saved, result.message};
       },
       [](const std::string& bytes) {
         const int version = numberAfter(bytes, "set v ");
         // The old file has no line end, so the edited text takes a new file's.
         return bytes == withNewFileLineEnds("set v " + std::to_string(version) + "\nbind x quit\n") ? version : -1;
       }},
  };
  return files;
}

// GoogleTest builds test names from this, so each name in the table has to be unique and free of
// spaces and punctuation.
std::string writtenFileName(const WrittenFile& file) { return file.name; }
