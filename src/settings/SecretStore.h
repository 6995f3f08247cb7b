// Passwords YIRL knows for this run, and those the player asked it to
// remember: never in the profile, but in memory, and when remembered in a
// file of YIRL's own beside the settings file ("passwords"), readable only
// by the player. A shared setup or a copied profile therefore carries none.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "files/FileIo.h"

namespace yirl {

// "passwords" in the folder of the settings file at `profilePath`.
std::string secretFilePathFor(const std::string& profilePath);

// The file's lines "name=value", each name once (the first counts; CRs at a
// line's end are no part of the value, as no password holds one). A line
// without '=', with an empty name, or past the limits is skipped: the file
// is outside input after all. Any bytes are safe to hand in.
constexpr std::size_t kSecretFileLimit = 64 * 1024;
constexpr std::size_t kSecretEntryLimit = 256;
std::map<std::string, std::string> parseSecrets(std::string_view text);
// The lines for `secrets`; names and values hold no line break.
std::string secretsText(const std::map<std::string, std::string>& secrets);

// The names under which passwords are kept.
std::string rconSecretName(const std::string& serverAddress);  // "rcon 1.2.3.4:27910"
inline constexpr std::string_view kHostedServerPasswordName = "hosted password";
inline constexpr std::string_view kHostedRconPasswordName = "hosted rcon_password";

class SecretStore {
 public:
  explicit SecretStore(std::string filePath) : filePath_(std::move(filePath)) {}

  // This run's value, else the remembered one, else nothing.
  std::optional<std::string> find(std::string_view name) const;
  bool remembered(std::string_view name) const;

  // Keeps `value` for this run; with `remember` also in the file, else the
  // file forgets it. An empty value forgets the name altogether. A file
  // that cannot be written is told; this run still has the value.
  WriteResult keep(std::string_view name, const std::string& value, bool remember);

 private:
  std::map<std::string, std::string> readFile() const;

  std::string filePath_;
  std::map<std::string, std::string, std::less<>> session_;
};

}  // namespace yirl
