/*
 * Answers a read from the newest source that applies: the writes gathered by open batches, then an
 * open session's parsed copy, then the file. A write outside a batch goes straight to store;
 * inside one it is queued in pending_, with maps of indexes into the queue so that reads can find
 * it. Stores and updates both go through underLock, which takes the lock before it reads the file,
 * and end in storeLocked, which applies the changes to that text and replaces the file. Batches
 * and sessions nest by counters, so the shared state lasts until the outermost one ends.
 */
#include "settings/Profile.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "files/FileIo.h"
#include "files/FileLock.h"

namespace fs = std::filesystem;

namespace yirl {
namespace {

#ifdef _WIN32
constexpr std::string_view kNewLineEnd = "\r\n";
#else
constexpr std::string_view kNewLineEnd = "\n";
#endif

// The separator keeps section "ab" with key "c" apart from section "a" with key "bc".
std::string pendingKey(std::string_view section, std::string_view key) {
  return ini::nameKey(section) + '\n' + ini::nameKey(key);  // a line break is in no storable name
}

}  // namespace

Profile::Profile(std::string filePath) : path_(std::move(filePath)) {}

std::optional<std::string> Profile::readValue(std::string_view section, std::string_view key) const {
  if (pending_.openBatches > 0) {
    const auto written = pending_.latest.find(pendingKey(section, key));
    const auto replaced = pending_.latestReplacement.find(ini::nameKey(section));
    // Both maps hold indexes into one queue, so the larger index is the later write. With the key
    // written at 2 and its section replaced at 5, the replacement answers, and a key it doesn't
    // list reads as missing even if the file has it.
    const bool replacedLater = replaced != pending_.latestReplacement.end() &&
                               (written == pending_.latest.end() || replaced->second > written->second);
    if (replacedLater) {
      const std::string wanted = ini::nameKey(key);
      for (const ini::KeyValue& kv : *pending_.changes[replaced->second].sectionKeys)
        if (ini::nameKey(kv.key) == wanted) return kv.value;
      return std::nullopt;
    }
    if (written != pending_.latest.end()) return pending_.changes[written->second].value;
  }
  if (session_.open > 0) {
    const ini::Index* index = sessionIndex();
    return index ? index->findValue(section, key) : std::nullopt;
  }
  const auto text = readFileBytes(path_);
  if (!text) return std::nullopt;
  return ini::findValue(*text, section, key);
}

std::optional<std::string> Profile::currentText() const {
  if (session_.open == 0) return readFileBytes(path_);
  sessionIndex();
  return session_.text;
}

const ini::Index* Profile::sessionIndex() const {
  // A failed read also counts as loaded, so the file isn't tried again until something clears the
  // flag. The returned pointer is good only until session_ is next reloaded or reset.
  if (!session_.loaded) {
    session_.text = readFileBytes(path_);
    session_.index.reset();
    if (session_.text) session_.index.emplace(*session_.text);
    session_.loaded = true;
  }
  return session_.index ? &*session_.index : nullptr;
}

std::string Profile::GetProfileString(std::string_view section, std::string_view key,
                                      std::string_view defaultValue) const {
  auto value = readValue(section, key);
  // A key stored with empty text returns that empty text; the default is only for a missing key.
  // GetProfileInt differs and takes its default for both.
  return value ? std::move(*value) : std::string(defaultValue);
}

std::vector<std::string> Profile::GetProfileKeyNames(std::string_view section) const {
  // The index knows only the file's text, so it can serve only while no writes are queued.
  // Otherwise the queue is applied to a copy of the text, which puts added keys where the stored
  // file would have them.
  if (pending_.changes.empty() && session_.open > 0) {
    const ini::Index* index = sessionIndex();
    return index ? index->keyNames(section) : std::vector<std::string>();
  }
  std::string text = currentText().value_or(std::string());
  if (!pending_.changes.empty()) text = ini::withValues(text, pending_.changes, kNewLineEnd);
  return ini::keyNames(text, section);
}

int Profile::GetProfileInt(std::string_view section, std::string_view key, int defaultValue) const {
  const auto value = readValue(section, key);
  if (!value || value->empty()) return defaultValue;
  return parseProfileInt(*value);
}

bool Profile::WriteProfileString(std::string_view section, std::string_view key, std::string_view value) {
  if (!ini::isStorableName(section) || !ini::isStorableName(key) || !ini::isStorableValue(value)) return false;
  ini::Change change{std::string(section), std::string(key), std::string(value)};
  if (pending_.openBatches == 0) return store({std::move(change)});
  // The size before push_back is the index the change is about to get, so these two lines must
  // stay in this order. Earlier writes of the same key stay queued; only the map moves on.
  pending_.latest[pendingKey(section, key)] = pending_.changes.size();
  pending_.changes.push_back(std::move(change));
  return true;
}

bool Profile::ReplaceProfileSection(std::string_view section, std::vector<ini::KeyValue> keys) {
  if (!ini::isStorableName(section)) return false;
  for (const ini::KeyValue& kv : keys)
    if (!ini::isStorableName(kv.key) || !ini::isStorableValue(kv.value)) return false;
  ini::Change change{std::string(section), {}, {}, std::move(keys)};
  if (pending_.openBatches == 0) return store({std::move(change)});
  // Entries in latest for this section's keys can stay: readValue compares indexes and finds them
  // older.
  pending_.latestReplacement[ini::nameKey(section)] = pending_.changes.size();
  pending_.changes.push_back(std::move(change));
  return true;
}

bool Profile::WriteProfileInt(std::string_view section, std::string_view key, int value) {
  return WriteProfileString(section, key, std::to_string(value));
}

bool Profile::store(const std::vector<ini::Change>& changes) {
  if (changes.empty()) return true;
  session_.loaded = false;  // an open session's next read sees this store, whatever its outcome
  return underLock([&](const std::optional<std::string>& current) { return storeLocked(current, changes, nullptr); },
                   nullptr);
}

bool Profile::underLock(const std::function<bool(const std::optional<std::string>& current)>& work,
                        std::string* error) {
  std::error_code ec;
  const fs::path folder = toFsPath(path_).parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  // Another instance's write between our read and our replace would be lost:
  // without the lock nothing is written.
  const FileLock lock(path_);
  if (!lock.locked()) return fail(lock.error(), error);
  const std::optional<std::string> current = readFileBytes(path_);
  // Replacing a file that cannot be read would lose every other key.
  if (!current && fs::exists(toFsPath(path_), ec)) return fail("Cannot read " + path_, error);
  return work(current);
}

bool Profile::update(const std::function<bool()>& edit, std::string* error) {
  return underLock([&](const std::optional<std::string>& current) { return updateLocked(current, edit, error); },
                   error);
}

bool Profile::updateLocked(const std::optional<std::string>& current, const std::function<bool()>& edit,
                           std::string* error) {
  // The edit reads the text just read under the lock, as a read session of
  // its own, and its writes gather as a batch does.
  const int outerSessions = session_.open;
  // The text is already in hand, so the session is marked as loaded and the edit's reads don't go
  // back to the file. Raising the session and batch counts makes those reads use this copy and
  // keeps its writes in the queue.
  session_ = {};
  session_.open = outerSessions + 1;
  session_.loaded = true;
  session_.text = current;
  if (current) session_.index.emplace(*current);
  const size_t earlierChanges = pending_.changes.size();
  ++pending_.openBatches;
  const bool keep = edit();
  const int openBatches = pending_.openBatches - 1;
  std::vector<ini::Change> changes = std::move(pending_.changes);
  // Drops only what the edit queued: with 3 changes from an outer batch and 2 from the edit, a
  // false result leaves the first 3, which are still stored below.
  if (!keep) changes.resize(earlierChanges);
  // The maps index into the list just moved away, so they must be emptied with it. The outer
  // batches' count is put back, and they go on with an empty queue.
  pending_ = {};
  pending_.openBatches = openBatches;
  // An outer session reads the file again, with what is stored now.
  session_ = {};
  session_.open = outerSessions;
  // The caller still holds the lock, so this must not go through store, which would take it again.
  return storeLocked(current, changes, error);
}

bool Profile::storeLocked(const std::optional<std::string>& current, const std::vector<ini::Change>& changes,
                          std::string* error) {
  if (changes.empty()) return true;
  // A missing file counts as empty text, so the first store creates it.
  const WriteResult result =
      writeFileAtomically(path_, ini::withValues(current.value_or(std::string()), changes, kNewLineEnd));
  if (!result) return fail(result.error, error);
  return true;
}

bool Profile::fail(const std::string& why, std::string* error) {
  reportWriteFailure(why);
  if (error) *error = why;
  return false;
}

void Profile::reportWriteFailure(const std::string& error) {
  if (writeFailureReported_ || !onWriteFailure_) return;
  // Set before the call, so a handler that itself causes a failed write isn't called again.
  // Without a handler the flag stays clear, and one installed later still hears of the next
  // failure.
  writeFailureReported_ = true;
  onWriteFailure_(path_, error);
}

// Nothing is skipped before the number: " 5" and "+5" both give 0, as does a lone "-".
int parseProfileInt(std::string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  long long n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    n = n * 10 + (text[i] - '0');
    // The cap is one above INT_MAX so that its negative is exactly INT_MIN: with a 32-bit int,
    // "-99999999999" gives -2147483648, while the positive form is cut to 2147483647 below.
    // Capping at each digit also keeps n from overflowing on long input.
    if (n > static_cast<long long>(INT_MAX) + 1) n = static_cast<long long>(INT_MAX) + 1;  // saturate
  }
  n = negative ? -n : n;
  if (n > INT_MAX) return INT_MAX;
  return static_cast<int>(n);
}

std::string defaultProfilePath() {
#ifdef _WIN32
  const char* base = std::getenv("APPDATA");
  const fs::path folder = base && *base ? toFsPath(base) : fs::current_path();
#else
  // A relative XDG_CONFIG_HOME counts as unset, as the desktop's programs
  // take it: the settings must not depend on the folder YIRL starts in.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  const bool xdgUsable = xdg && *xdg && fs::path(xdg).is_absolute();
  // An empty HOME counts as unset, and the path then starts at the current folder.
  const fs::path folder = xdgUsable ? fs::path(xdg) : fs::path(home && *home ? home : ".") / ".config";
#endif
  return fromFsPath(folder / "yirl" / "yirl.ini");
}

}  // namespace yirl
