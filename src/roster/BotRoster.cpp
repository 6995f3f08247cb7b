/*
 * Reads and changes the mod's bots.cfg and keeps a working copy of it in step. Reading calls load
 * the whole file, find the header and walk the records after it. Changing calls check the record,
 * lock the roster, read it afresh, build the new text in memory and hand it to one store step,
 * which writes the roster and then the working copy. The lock has to be held from the read to the
 * end of the store. Nothing is cached between calls: the roster's path is taken from the profile
 * each time.
 */
#include "roster/BotRoster.h"

#include "files/FileIo.h"
#include "files/FileLock.h"
#include "files/GameFileFailure.h"
#include "files/GamePaths.h"
#include "roster/RosterReader.h"
#include "roster/RosterText.h"
#include "roster/RosterWriter.h"
#include "settings/Profile.h"

namespace yirl {

namespace {

constexpr int kListedRecords = 499;
// The search is given one record more than the listing, so a bot in the last place can be loaded
// by name without being listed. AddBot uses the listing's limit to decide when the roster is full.
constexpr int kSearchedRecords = 500;

// A failure concerns the files or what was looked up in them; a refusal turns down the request
// itself, before the roster is written.
RosterStatus failure(std::string_view message) { return {std::string(message), RosterMessageKind::FileFailure}; }
RosterStatus refusal(std::string_view message) { return {std::string(message), RosterMessageKind::Refusal}; }

// The roster's own message, then the writer's, which names the file and the reason.
RosterStatus writeFailure(std::string_view message, const WriteResult& written) {
  std::string text(message);
  // A message that already ends in a line break gets one more, others get two, so one blank line
  // parts the two texts either way.
  text.append(text.ends_with('\n') ? "\n" : "\n\n").append(written.error);
  return {std::move(text), RosterMessageKind::FileFailure};
}

// The same for the roster itself, which lives in the mod's folder: why it
// could not be written, in words that say what to do.
RosterStatus rosterWriteFailure(std::string_view message, const Profile& profile, const std::string& path,
                                const WriteResult& written) {
  // The explanation takes the place of the writer's bare error. Working copy failures skip this
  // step, as that file is not part of the game's folder by default.
  return writeFailure(message,
                      {false, gameFileWriteFailure(profile.GetProfileString("Setup", "Q2PATH", ""), path, written)});
}

// Only the first and last values count. An aggression of 3 with an agility of 9 is listed, an
// aggression of 0 is not. LoadBot does not apply this test, so it can find a bot the listing
// leaves out.
bool isListed(const RosterEntry& entry) {
  const int aggression = entry.values[0];
  const int weaponPreference = entry.values[4];
  return aggression >= 1 && aggression <= 5 && weaponPreference >= 1 && weaponPreference <= 10;
}

BotRecord toRecord(const RosterEntry& entry) {
  BotRecord record;
  record.name = entry.name;
  // The split is at the first slash: "male/a/b" gives the model "male" and the skin "a/b". Without
  // a slash the whole text is the skin and the model stays empty.
  const std::size_t slash = entry.modelSkin.find('/');
  if (slash == std::string_view::npos) {
    record.skin = entry.modelSkin;
  } else {
    record.model = entry.modelSkin.substr(0, slash);
    record.skin = entry.modelSkin.substr(slash + 1);
  }
  record.aggression = entry.values[0];
  record.agility = entry.values[1];
  record.accuracy = entry.values[2];
  record.cunning = entry.values[3];
  record.weaponPreference = entry.values[4];
  return record;
}

// A value keeps its two-character field only from -9 to 99.
bool fitsValueField(int value) { return value >= -9 && value <= 99; }

}  // namespace

RosterStatus checkBotName(std::string_view name) {
  if (name.empty() || name.size() > kMaxBotNameLength || rostertext::hasBlank(name))
    return refusal(rostermessages::kBadName);
  return {};
}

RosterStatus checkBotRecord(const BotRecord& record) {
  if (RosterStatus status = checkBotName(record.name); !status) return status;
  // The 1 stands for the slash that joins the two in the file. A slash inside the model is refused
  // because it would move the split: model "a/b" with skin "c" would be read back as "a" and
  // "b/c".
  if (record.model.size() + 1 + record.skin.size() > kMaxModelSkinLength || rostertext::hasBlank(record.model) ||
      rostertext::hasBlank(record.skin) || record.model.find('/') != std::string::npos)
    return refusal(rostermessages::kBadModelSkin);
  if (rostertext::hasUserinfoSeparator(record.model) || rostertext::hasUserinfoSeparator(record.skin))
    return refusal(rostermessages::kModelSkinSeparator);
  // This asks only whether the values fit their columns, not whether they are sensible: an
  // aggression of 9 passes here, yet isListed would then hide the bot.
  for (int value : {record.aggression, record.agility, record.accuracy, record.cunning, record.weaponPreference})
    if (!fitsValueField(value)) return refusal(rostermessages::kBadSkillValue);
  return {};
}

// Without a path of its own, the working copy lies in the same folder as the profile.
BotRoster::BotRoster(const Profile& profile, std::string workingCopyPath)
    : profile_(profile),
      workingCopyPath_(workingCopyPath.empty()
                           ? fromFsPath(toFsPath(profile.path()).parent_path() / toFsPath(kWorkingCopyName))
                           : std::move(workingCopyPath)) {}

std::string BotRoster::rosterPath() const {
  return gamePath(profile_.GetProfileString("Setup", "Q2PATH", ""), "\\yir\\bots.cfg");
}

BotListResult BotRoster::ListBots() const {
  // A failed read leaves the names empty and passes its status on, so callers must look at the
  // status to tell that from an empty roster.
  BotRecordsResult listed = ListBotRecords();
  BotListResult result{{}, std::move(listed.status)};
  result.names.reserve(listed.records.size());
  for (BotRecord& record : listed.records) result.names.push_back(std::move(record.name));
  return result;
}

BotRecordsResult BotRoster::ListBotRecords() const {
  const std::optional<std::string> roster = readFileBytes(rosterPath());
  if (!roster) return {{}, failure(rostermessages::kUnableToRead)};
  const std::optional<std::size_t> recordsStart = findRosterHeader(*roster);
  if (!recordsStart) return {{}, failure(rostermessages::kHeaderMissing)};
  BotRecordsResult result;
  forEachRosterEntry(*roster, *recordsStart, kListedRecords, [&](const RosterEntry& entry) {
    if (isListed(entry)) result.records.push_back(toRecord(entry));
    // Returning true asks for the next entry; LoadBot returns false to stop at its match.
    return true;
  });
  return result;
}

BotLoadResult BotRoster::LoadBot(std::string_view name) const {
  // An empty name gives neither a record nor an error, so a successful status alone does not prove
  // that a bot was loaded.
  if (name.empty()) return {};
  const std::optional<std::string> roster = readFileBytes(rosterPath());
  if (!roster) return {std::nullopt, failure(rostermessages::kCantFindFile)};
  const std::optional<std::size_t> recordsStart = findRosterHeader(*roster);
  if (!recordsStart) return {std::nullopt, failure(rostermessages::kHeaderMissing)};
  BotLoadResult result;
  forEachRosterEntry(*roster, *recordsStart, kSearchedRecords, [&](const RosterEntry& entry) {
    // The first entry of the name wins, whatever its case; later duplicates are not reached.
    if (!rostertext::equalsIgnoringCase(entry.name, name)) return true;
    result.record = toRecord(entry);
    return false;
  });
  if (!result.record) result.status = failure(rostermessages::kBotNotFound);
  return result;
}

RosterStatus BotRoster::RefreshWorkingCopy() const {
  const std::optional<std::string> roster = readFileBytes(rosterPath());
  // Without a roster the working copy is emptied, so nothing is ever rebuilt from an old one.
  const WriteResult copied = writeFileAtomically(workingCopyPath_, roster.value_or(std::string()));
  // A failed copy is reported ahead of a missing roster, because then the old working copy may
  // still be there.
  if (!copied) return writeFailure(rostermessages::kCantFindFile, copied);
  if (!roster) return failure(rostermessages::kCantFindFile);
  return {};
}

RosterStatus BotRoster::SaveBot(const BotRecord& record) const {
  if (record.name.empty()) return {};
  if (RosterStatus status = checkBotRecord(record); !status) return status;
  // The record's name is also the key of the line to replace, so a bot cannot be renamed this way.
  return rewrite(record.name, writtenBotLine(record));
}

RosterStatus BotRoster::DeleteBot(std::string_view name) const {
  if (name.empty()) return {};
  // No replacement line means that the bot's line is taken out.
  return rewrite(name, std::nullopt);
}

RosterStatus BotRoster::rewrite(std::string_view name, const std::optional<std::string>& replacementLine) const {
  const std::string path = rosterPath();
  // Another instance's add or delete between this read and write would be undone.
  const FileLock lock(path);
  if (!lock.locked()) {
    // Without a roster there is nothing to lock: the roster's own message says it all.
    if (!fileExists(path)) return failure(rostermessages::kCantFindFile);
    return rosterWriteFailure(rostermessages::kCantFindFile, profile_, path, {false, lock.error()});
  }
  const std::optional<std::string> roster = readFileBytes(path);
  // Unlike AddBot, a rewrite never creates the roster: there would be no line to replace or
  // delete.
  if (!roster) return failure(rostermessages::kCantFindFile);
  // The rewrite starts from the working copy only while it is a copy of this
  // roster as it stands now: one that failed, belongs to another folder or
  // predates a change made by another program is refreshed first.
  if (readFileBytes(workingCopyPath_) != roster) {
    if (const WriteResult copied = writeFileAtomically(workingCopyPath_, *roster); !copied)
      return writeFailure(rostermessages::kCantFindFile, copied);
  }

  const std::string rewritten = rewriteBotLines(*roster, name, replacementLine);
  // When the text comes out the same, the roster is left alone and the call counts as a success.
  if (rewritten == *roster) return {};
  return storeRoster(path, rewritten, rostermessages::kCantFindFile);
}

RosterStatus BotRoster::AddBot(std::string_view name) const {
  if (name.empty()) return {};
  // The name is checked before a record is built from it; the other overload then checks the whole
  // record.
  if (RosterStatus status = checkBotName(name); !status) return status;
  return AddBot(newBotRecord(name));
}

RosterStatus BotRoster::AddBot(const BotRecord& record) const {
  if (record.name.empty()) return {};
  if (RosterStatus status = checkBotRecord(record); !status) return status;
  const std::string path = rosterPath();
  // The lock is held until the function returns, so the count of records and the appended line
  // rest on the same bytes that the store replaces.
  const FileLock lock(path);
  if (!lock.locked())
    return rosterWriteFailure(rostermessages::kUnableToRead, profile_, path, {false, lock.error()});
  std::optional<std::string> roster = readFileBytes(path);
  if (!roster) {
    // A roster that exists but cannot be read must not pass for a missing one: the store below
    // would replace all its bots with the single new line.
    if (fileExists(path)) return failure(rostermessages::kUnableToRead);
    roster.emplace();  // a missing roster is created
  }
  // A line past those the game reads would add a bot nobody sees.
  if (const std::optional<std::size_t> recordsStart = findRosterHeader(*roster);
      recordsStart && recordLineCount(*roster, *recordsStart, kListedRecords) >= kListedRecords)
    return refusal(rostermessages::kRosterFull);
  return storeRoster(path, appendBotLine(*roster, writtenBotLine(record)), rostermessages::kUnableToRead);
}

std::vector<std::string> BotRoster::NamesInUse() const {
  // The names come straight from the bot lines, without isListed, so hidden bots count as in use
  // too. An unreadable roster gives an empty list and no error.
  const std::optional<std::string> roster = readFileBytes(rosterPath());
  return roster ? botLineNames(*roster) : std::vector<std::string>{};
}

// The caller must hold the roster's lock. The roster is written first; if the working copy then
// fails, the call reports a failure although the change is already in the roster. The next rewrite
// notices the difference and refreshes the copy.
RosterStatus BotRoster::storeRoster(const std::string& path, const std::string& bytes,
                                    std::string_view rosterFailureMessage) const {
  if (const WriteResult written = writeFileAtomically(path, bytes); !written)
    return rosterWriteFailure(rosterFailureMessage, profile_, path, written);
  if (const WriteResult copied = writeFileAtomically(workingCopyPath_, bytes); !copied)
    return writeFailure(rostermessages::kCantFindFile, copied);
  return {};
}

}  // namespace yirl
