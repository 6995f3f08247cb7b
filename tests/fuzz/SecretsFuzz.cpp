// Any bytes as YIRL's file of remembered passwords. Invariant: what reads
// is bounded, its names hold no '=' and nothing holds a line break, and
// writing it reads back as the same passwords.
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/SecretStore.h"
#include "support/FuzzCheck.h"

void fuzzOne(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto secrets = yirl::parseSecrets(bytes);
  FUZZ_CHECK(secrets.size() <= yirl::kSecretEntryLimit);
  for (const auto& [name, value] : secrets) {
    FUZZ_CHECK(!name.empty() && name.find_first_of("=\n") == std::string::npos);
    FUZZ_CHECK(value.find('\n') == std::string::npos);
  }
  const std::string written = yirl::secretsText(secrets);
  FUZZ_CHECK(written.size() <= yirl::kSecretFileLimit + 1);
  FUZZ_CHECK(yirl::parseSecrets(written) == secrets);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}
