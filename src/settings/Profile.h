// YIRL's settings store: sections of keys with one-line text values, kept
// in an INI file and shared by every dialog. Every read goes to the file and
// every write reaches it before returning, so two running instances see each
// other's keys and never lose them. A ProfileBatch (ProfileBatch.h) gathers
// many writes into one replacement of the file; a ProfileReadSession
// (ProfileReadSession.h) answers many reads from one reading of it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "settings/IniText.h"

namespace yirl {

class Profile {
 public:
  // Told, once per Profile object, that a write could not be saved.
  using WriteFailureHandler = std::function<void(const std::string& path, const std::string& error)>;

  explicit Profile(std::string filePath);

  const std::string& path() const { return path_; }

  // The stored text, or `defaultValue` when the key is missing.
  std::string GetProfileString(std::string_view section, std::string_view key, std::string_view defaultValue) const;

  // The names of the keys that `section` holds, in file order; none when the
  // section or the file is missing. One read of the file, however many keys.
  std::vector<std::string> GetProfileKeyNames(std::string_view section) const;

  // The number at the start of the stored text ("-12abc" is -12, "abc" is 0),
  // or `defaultValue` when the key is missing or empty.
  int GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const;

  // False when the value cannot be stored: a line break in it, or a file
  // that cannot be written (the failure handler hears of the latter). While
  // a batch is open the value is kept for the batch, and reads see it.
  bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteProfileInt(std::string_view section, std::string_view key, int value);

  // Replaces every key of `section` with `keys` (in that order; the first
  // of a repeated name counts), so a key not listed reads as missing again.
  // The section's other lines, and every other section, stay byte for byte.
  // False, changing nothing, when a name or value cannot be stored; else as
  // WriteProfileString.
  bool ReplaceProfileSection(std::string_view section, std::vector<ini::KeyValue> keys);

  // One read-modify-write of the file under its lock: `edit`'s reads see
  // the file as it stands under the lock (with the edit's own writes), and
  // its writes are stored in one replacement before the lock is released,
  // so no other instance's write can come between what the edit read and
  // what it writes. An edit that returns false stores nothing. False when
  // the lock cannot be taken or the file cannot be read (the edit does not
  // run) or its writes cannot be stored; `error` then says why, and the
  // failure handler hears of it as of any write. Inside an open batch the
  // batch's writes so far are stored with the edit's.
  bool update(const std::function<bool()>& edit, std::string* error = nullptr);

  void setWriteFailureHandler(WriteFailureHandler handler) { onWriteFailure_ = std::move(handler); }

 private:
  friend class ProfileBatch;
  friend class ProfileReadSession;

  // The writes of the open batches, in order, and where each key's latest is.
  struct PendingWrites {
    int openBatches = 0;
    std::vector<ini::Change> changes;
    std::unordered_map<std::string, size_t> latest;             // section and key name keys -> index in changes
    std::unordered_map<std::string, size_t> latestReplacement;  // section name key -> index in changes
  };

  // The file read once for the open read sessions; loaded at their first
  // read and again after each store.
  struct ReadSession {
    int open = 0;
    bool loaded = false;
    std::optional<std::string> text;
    std::optional<ini::Index> index;
  };

  std::optional<std::string> readValue(std::string_view section, std::string_view key) const;
  // The file's text: the session's copy while one is open.
  std::optional<std::string> currentText() const;
  // The session's parse of the file; null when the file cannot be read.
  const ini::Index* sessionIndex() const;
  // One lock, one read, every change applied in order, one atomic replace.
  bool store(const std::vector<ini::Change>& changes);
  // Takes the lock, reads the file and runs `work` on its text (nothing when
  // there is no file); fails, reported, when the lock cannot be taken or
  // the file that is there cannot be read.
  bool underLock(const std::function<bool(const std::optional<std::string>& current)>& work, std::string* error);
  // update's edit on the file as read under the lock.
  bool updateLocked(const std::optional<std::string>& current, const std::function<bool()>& edit, std::string* error);
  // The same with the lock held: `current` is the file as read under it.
  bool storeLocked(const std::optional<std::string>& current, const std::vector<ini::Change>& changes,
                   std::string* error);
  // Reports a failed write and says why in `error` (when given); false.
  bool fail(const std::string& why, std::string* error);
  void reportWriteFailure(const std::string& error);

  std::string path_;
  WriteFailureHandler onWriteFailure_;
  bool writeFailureReported_ = false;
  PendingWrites pending_;
  mutable ReadSession session_;
};

// Reads an integer the way the profile does: optional "-", then digits.
int parseProfileInt(std::string_view text);

// $XDG_CONFIG_HOME/yirl/yirl.ini (~/.config when unset), %APPDATA%\yirl\yirl.ini on Windows.
std::string defaultProfilePath();

}  // namespace yirl
