// The mod's bot roster: "<Quake II folder>\yir\bots.cfg", one line per bot,
// and its working copy "bots_tmp.q2g" beside the settings file, from which
// saves and deletes rebuild the roster line by line. Plain values in and
// out; every failure comes back as the message the dialog shows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "roster/BotRecord.h"

namespace yirl {

class Profile;

// How a message is meant to be shown: a file failure in an OK box without an
// icon, a refusal of the user's input in an OK box with the information icon.
enum class RosterMessageKind { FileFailure, Refusal };

// The outcome of a roster operation. Success has an empty message. A file
// that cannot be written adds the writer's reason, naming the file, after the
// roster's own message.
struct RosterStatus {
  std::string message;
  RosterMessageKind kind = RosterMessageKind::FileFailure;

  bool ok() const { return message.empty(); }
  explicit operator bool() const { return ok(); }
};

struct BotListResult {
  std::vector<std::string> names;  // empty when the status is a failure
  RosterStatus status;
};

struct BotRecordsResult {
  std::vector<BotRecord> records;  // empty when the status is a failure
  RosterStatus status;
};

struct BotLoadResult {
  std::optional<BotRecord> record;  // none on failure, and none for an empty name
  RosterStatus status;
};

// The messages the roster reports, as the user sees them.
namespace rostermessages {
inline constexpr std::string_view kUnableToRead = "\nUnable to read bots.cfg\n";
inline constexpr std::string_view kHeaderMissing = "\nUnable to find [BOTS] header in bots.cfg\n";
inline constexpr std::string_view kBotNotFound = "\nUnable to find this bot in bots.cfg\n";
inline constexpr std::string_view kCantFindFile =
    "Can't find the file: Bots.cfg, or it is being used by another application.";
// The roster's fields are counted in bytes, as the mod reads them: a name of
// six three-byte letters would be cut in two.
inline constexpr std::string_view kBadName =
    "A bot's name must have no spaces and 1 to 16 bytes, the size of the roster's name field: a letter from A "
    "to Z takes one byte, most other letters two or three.";
inline constexpr std::string_view kBadModelSkin =
    "The model and skin, with the \"/\" between them, must have no spaces and at most 24 bytes, the size of "
    "the roster's field (a letter from A to Z takes one byte, most other letters two or three), and the model "
    "no \"/\" of its own.";
inline constexpr std::string_view kModelSkinSeparator =
    "A model or skin cannot hold \", ; or \\: the game refuses them in a player's settings.";
inline constexpr std::string_view kRosterFull =
    "The roster is full: bots.cfg lists at most 499 bots, and its first 499 lines all hold one. Delete a bot "
    "to make room for another.";
inline constexpr std::string_view kBadSkillValue = "Each skill value must be a number from -9 to 99.";
}  // namespace rostermessages

// The roster's limits in bytes: what the reader reads back as it was written.
inline constexpr std::size_t kMaxBotNameLength = 16;
inline constexpr std::size_t kMaxModelSkinLength = 24;

// Checks a bot's name against the roster's limits before anything is
// written: success, or the refusal to show. An empty name is refused too.
RosterStatus checkBotName(std::string_view name);
// Checks the name, the joined "model/skin" and the values of a record.
RosterStatus checkBotRecord(const BotRecord& record);

class BotRoster {
 public:
  inline static const std::string kWorkingCopyName = "bots_tmp.q2g";

  // The Quake II folder is read from the profile ("Setup"/Q2PATH) at every
  // operation. The working copy lies at `workingCopyPath`, by default beside
  // the profile's file: the folder YIRL was started from (the home folder,
  // from a desktop menu) is no place for a file of its own.
  explicit BotRoster(const Profile& profile, std::string workingCopyPath = {});

  // The names of the listed records in roster order. The records are read
  // from the first 499 lines after the "[BOTS]" header that are not blank,
  // one per line; a line that holds no whole record is skipped. A record is
  // listed when its Aggression is 1 to 5 and its Weapon preference 1 to 10.
  BotListResult ListBots() const;
  // The same records whole, as LoadBot would return each, in roster order.
  BotRecordsResult ListBotRecords() const;

  // The first record, among those of the first 500 lines as for ListBots,
  // whose name equals `name` ignoring the case of ASCII letters; values as
  // read. An empty name gives no record and no message.
  BotLoadResult LoadBot(std::string_view name) const;

  // Makes the working copy an exact copy of the roster.
  RosterStatus RefreshWorkingCopy() const;

  // Rewrites the roster with every line of the record's bot (first word equal
  // to its name ignoring case; never the "[BOTS]" header's line nor a line
  // before it) replaced by the record's written line; every other line stays
  // byte for byte. Never adds a line. A record outside the roster's limits is
  // refused before anything is written; an empty name changes nothing. The
  // rewrite starts from the working copy, made a copy of the roster as it
  // stands first when it is not one (a failed refresh, another folder, a
  // change made by another program); afterwards the working copy holds the
  // new roster. bots.cfg is replaced atomically, and only when its content
  // changes.
  RosterStatus SaveBot(const BotRecord& record) const;

  // Rewrites the roster without the lines of the bot named `name`, found as
  // by SaveBot; every other line stays byte for byte. An empty name changes
  // nothing. The working copy is handled as by SaveBot.
  RosterStatus DeleteBot(std::string_view name) const;

  // Appends the line of a new bot (model "female", skin "kw_white", every
  // value 1) at the end of the roster, on a line of its own; a missing or empty
  // roster is created with the "[BOTS]" header line first. An empty name does
  // nothing; a name outside the limits is refused. A name already in the
  // roster gets a second record. A roster whose first 499 lines after the
  // header, those the game reads, all hold something is full: the add is
  // refused. The working copy then holds the new roster.
  RosterStatus AddBot(std::string_view name) const;
  // The same for a bot of the caller's making, with its own look and
  // values; a record outside the roster's limits is refused.
  RosterStatus AddBot(const BotRecord& record) const;

  // The first word of every line a save or delete could take for a bot's,
  // listed or not: the names a new bot must not have. None when the roster
  // cannot be read.
  std::vector<std::string> NamesInUse() const;

  // "<Quake II folder>\yir\bots.cfg" as a native path, from the profile now.
  std::string rosterPath() const;
  const std::string& workingCopyPath() const { return workingCopyPath_; }

 private:
  RosterStatus rewrite(std::string_view name, const std::optional<std::string>& replacementLine) const;
  // Replaces the roster, then makes the working copy equal to it.
  RosterStatus storeRoster(const std::string& path, const std::string& bytes,
                           std::string_view rosterFailureMessage) const;

  const Profile& profile_;
  std::string workingCopyPath_;
};

}  // namespace yirl
