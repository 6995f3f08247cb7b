/*
 * Keeps named passwords in two layers: a map that lives as long as the SecretStore object, and a
 * text file that is read afresh whenever it is asked. A lookup tries the map first and the file
 * second. A change goes to the map at once and then, under a file lock, through a read, an edit
 * and a rewrite of the whole file, with parseSecrets and secretsText as the two directions of its
 * format.
 */
#include "settings/SecretStore.h"

#include "files/FileLock.h"
#include "files/PrivateFile.h"

namespace yirl {

std::string secretFilePathFor(const std::string& profilePath) {
  return fromFsPath(toFsPath(profilePath).parent_path() / "passwords");
}

std::map<std::string, std::string> parseSecrets(std::string_view text) {
  std::map<std::string, std::string> secrets;
  text = text.substr(0, kSecretFileLimit);
  while (!text.empty() && secrets.size() < kSecretEntryLimit) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (line.ends_with('\r')) line.remove_suffix(1);  // a line end of Windows, however doubled
    // Only the first '=' splits the line, so a value may hold more of them: "rcon host=a=b" gives
    // the name "rcon host" and the value "a=b".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) continue;
    secrets.emplace(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
  }
  return secrets;
}

std::string secretsText(const std::map<std::string, std::string>& secrets) {
  std::string text;
  for (const auto& [name, value] : secrets) text += name + "=" + value + "\n";
  return text;
}

std::string rconSecretName(const std::string& serverAddress) { return "rcon " + serverAddress; }

std::map<std::string, std::string> SecretStore::readFile() const {
  return parseSecrets(readFileBytes(filePath_).value_or(""));
}

std::optional<std::string> SecretStore::find(std::string_view name) const {
  if (const auto kept = session_.find(name); kept != session_.end()) return kept->second;
  const auto stored = readFile();
  if (const auto found = stored.find(std::string(name)); found != stored.end()) return found->second;
  return std::nullopt;
}

bool SecretStore::remembered(std::string_view name) const { return readFile().contains(std::string(name)); }

WriteResult SecretStore::keep(std::string_view name, const std::string& value, bool remember) {
  // An empty value also makes `storing` false below, so the name leaves the file as well, even
  // when `remember` is set.
  if (value.empty()) {
    if (const auto kept = session_.find(name); kept != session_.end()) session_.erase(kept);
  } else {
    session_.insert_or_assign(std::string(name), value);
  }
  const bool storing = remember && !value.empty();
  // The file changes only when it must: a password never remembered leaves
  // no file behind.
  if (!storing && !fileExists(filePath_)) return {};
  // The file is read only once the lock is held: entries another holder of the lock has just
  // stored are then part of the rewrite and not lost to it.
  const FileLock lock(filePath_);
  if (!lock.locked()) return {false, lock.error()};
  std::map<std::string, std::string> stored = readFile();
  const auto at = stored.find(std::string(name));
  if (storing) {
    if (at != stored.end() && at->second == value) return {};
    stored.insert_or_assign(std::string(name), value);
  } else {
    if (at == stored.end()) return {};
    stored.erase(at);
  }
  return writePrivateFile(filePath_, secretsText(stored));
}

}  // namespace yirl
