// bots.cfg: the reader, the rewrite and the BotRoster operations on disk.
// Input: a bot's line on the first line ("name model/skin v v v v v", or a
// bare name), the roster after it. A written line reads back as written; a
// save or delete keeps every other line byte for byte; an add keeps every
// byte that was there; the working copy always equals the roster.
#include <filesystem>
#include <string>

#include "files/FileIo.h"
#include "roster/BotRoster.h"
#include "roster/RosterReader.h"
#include "roster/RosterText.h"
#include "roster/RosterWriter.h"
#include "settings/Profile.h"
#include "support/FuzzCheck.h"

using namespace yirl;

namespace {

// A command that does not read as a whole entry still gives a record with its first word as the
// name, so bare names reach the delete and add checks.
BotRecord recordOf(std::string_view command) {
  BotRecord record;
  const std::optional<RosterEntry> entry = readRosterEntry(command);
  if (!entry) {
    record.name = rostertext::firstWord(command);
    return record;
  }
  record.name = entry->name;
  const size_t slash = entry->modelSkin.find('/');
  // Splits at the first slash: "male/grunt" gives "male" and "grunt", "a/b/c" gives "a" and "b/c".
  // Without a slash the model is empty and the whole text becomes the skin.
  record.model = entry->modelSkin.substr(0, slash == std::string_view::npos ? 0 : slash);
  record.skin = entry->modelSkin.substr(slash == std::string_view::npos ? 0 : slash + 1);
  record.aggression = entry->values[0];
  record.agility = entry->values[1];
  record.accuracy = entry->values[2];
  record.cunning = entry->values[3];
  record.weaponPreference = entry->values[4];
  return record;
}

void checkReader(std::string_view roster) {
  const std::optional<size_t> start = findRosterHeader(roster);
  if (!start) return;
  // The offset found is the one just past the header, so the six characters before it must be the
  // header itself.
  FUZZ_CHECK(*start <= roster.size() && roster.substr(*start - 6, 6) == "[BOTS]");
  forEachRosterEntry(roster, *start, 500, [](const RosterEntry& entry) {
    FUZZ_CHECK(!entry.name.empty() && entry.name.size() <= 16 && !rostertext::hasBlank(entry.name));
    FUZZ_CHECK(!entry.modelSkin.empty() && entry.modelSkin.size() <= 24);
    return true;
  });
}

// Covers only records that checkBotRecord accepts; for others no round trip is promised. The
// values are listed in the order recordOf takes them from an entry, and both have to stay in step.
void checkWrittenLineReadsBack(const BotRecord& record) {
  if (!checkBotRecord(record)) return;
  const std::string line = writtenBotLine(record);
  const std::optional<RosterEntry> entry = readRosterEntry(line);
  FUZZ_CHECK(entry && entry->name == record.name && entry->modelSkin == record.model + "/" + record.skin);
  const int values[] = {record.aggression, record.agility, record.accuracy, record.cunning, record.weaponPreference};
  FUZZ_CHECK(std::equal(std::begin(values), std::end(values), std::begin(entry->values)));
}

// The rewrite keeps each line as it was, but for the bot's own lines after
// the header's line, which are replaced or dropped.
void checkRewrite(std::string_view roster, std::string_view name, const std::optional<std::string>& replacement) {
  // Builds the expected text line by line and compares whole files, so a lost line end or a
  // changed byte elsewhere shows as well.
  const std::string after = rewriteBotLines(roster, name, replacement);
  const std::optional<size_t> header = findRosterHeader(roster);
  std::string expected;
  for (const rostertext::Line& line : rostertext::splitLines(roster)) {
    // The line's text is a view into roster, so the pointer difference is its offset there.
    const size_t start = static_cast<size_t>(line.text.data() - roster.data());
    // Lines that start before the offset past the header are kept, the header's own line among
    // them. With "[BOTS]\nbob" the offset is 6: the first line starts at 0 and stays, "bob" starts
    // at 7 and may be rewritten. Without a header every line may be.
    const bool record = !(header && start < *header);
    if (!record || name.empty() || !rostertext::equalsIgnoringCase(rostertext::firstWord(line.text), name)) {
      expected.append(line.text).append(line.end);
    } else if (replacement) {
      // Each matching line gets the replacement, so a bot listed twice stays listed twice. A last
      // line without an end gains the roster's usual one.
      expected.append(*replacement).append(line.end.empty() ? rostertext::lineEndOf(roster) : line.end);
    }
  }
  FUZZ_CHECK(after == expected);
}

// The members are built in the order declared, and roster_ takes profile_, so profile_ has to stay
// above it. The constructor stores Q2PATH before a caller can ask for the roster's path.
class RosterFolder {
 public:
  RosterFolder()
      : folder_(fuzz::scratchFolder() + "/q2"),
        profile_(fuzz::scratchFolder() + "/yirl.ini"),
        roster_(profile_, fuzz::scratchFolder() + "/bots_tmp.q2g") {
    std::filesystem::create_directories(folder_ + "/yir");
    profile_.WriteProfileString("Setup", "Q2PATH", folder_);
  }
  const BotRoster& roster() const { return roster_; }
  // An unreadable file gives a marker text, so it is not mistaken for an empty roster.
  std::string bytes() const { return readFileBytes(roster_.rosterPath()).value_or("\x01missing"); }
  std::string workingCopy() const { return readFileBytes(roster_.workingCopyPath()).value_or("\x01missing"); }

 private:
  std::string folder_;
  Profile profile_;
  BotRoster roster_;
};

void checkOnDisk(std::string_view roster, const BotRecord& record) {
  // One folder serves every input of the run, so the roster is written anew first and nothing an
  // earlier input left in it counts.
  static const RosterFolder disk;
  const std::string original(roster);
  FUZZ_CHECK(writeFileAtomically(disk.roster().rosterPath(), original));
  disk.roster().ListBots();
  disk.roster().LoadBot(record.name);
  if (record.name.empty()) return;  // changes nothing

  // The call stands before the record check so that SaveBot also runs with records checkBotRecord
  // turns down; their result is not compared.
  if (disk.roster().SaveBot(record) && checkBotRecord(record)) {
    FUZZ_CHECK(disk.bytes() == rewriteBotLines(original, record.name, writtenBotLine(record)));
    FUZZ_CHECK(disk.workingCopy() == disk.bytes());
  }
  // Each step compares with the bytes read just before it, since the step before may have changed
  // the file.
  const std::string beforeDelete = disk.bytes();
  if (disk.roster().DeleteBot(record.name)) {
    FUZZ_CHECK(disk.bytes() == rewriteBotLines(beforeDelete, record.name, std::nullopt));
    FUZZ_CHECK(disk.workingCopy() == disk.bytes());
  }
  const std::string beforeAdd = disk.bytes();
  if (disk.roster().AddBot(record.name) && checkBotName(record.name)) {
    const std::string added = disk.bytes();
    FUZZ_CHECK(added.starts_with(beforeAdd) && disk.workingCopy() == added);
    const std::vector<rostertext::Line> lines = rostertext::splitLines(added);
    const std::optional<RosterEntry> last = readRosterEntry(lines.back().text);
    // The new bot must be the last line, closed by a line end, with its name spelled exactly as
    // given.
    FUZZ_CHECK(!lines.back().end.empty() && last && last->name == record.name);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Input input = fuzz::splitInput(data, size);
  const BotRecord record = recordOf(input.command);
  checkReader(input.file);
  checkWrittenLineReadsBack(record);
  checkRewrite(input.file, record.name, std::nullopt);
  checkRewrite(input.file, record.name, writtenBotLine(record));
  // Comes after checkRewrite because it takes the result of rewriteBotLines as the expected file.
  checkOnDisk(input.file, record);
  return 0;
}
