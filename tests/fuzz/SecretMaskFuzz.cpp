// Any bytes as passwords and the engine output they are masked in, read in
// pieces cut anywhere. Invariant: the pieces show what the whole shows, and
// no password shows (one made only of letters the mask itself is made of
// aside); without passwords the output shows as it came.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "launch/SecretMask.h"
#include "support/FuzzCheck.h"

namespace {

std::string shown(const std::vector<std::string>& secrets, const std::vector<std::string>& pieces) {
  yirl::SecretMask mask(secrets);
  std::string text;
  for (const std::string& piece : pieces) text += mask.pass(piece);
  return text + mask.finish();
}

}  // namespace

void fuzzOne(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  std::vector<std::string> secrets(input.byte() % 4);
  for (std::string& secret : secrets) secret = input.line();
  std::vector<std::size_t> cuts(input.byte() % 8);
  for (std::size_t& cut : cuts) cut = input.byte();
  std::string output(input.byte() * 2u, '\0');
  for (char& c : output) c = static_cast<char>(input.byte());

  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    const std::size_t to = std::min(output.size(), from + cut);
    pieces.push_back(output.substr(from, to - from));
    from = to;
  }
  pieces.push_back(output.substr(from));

  const std::string whole = shown(secrets, {output});
  FUZZ_CHECK(shown(secrets, pieces) == whole);
  for (const std::string& secret : secrets)
    if (!secret.empty() && secret.find('*') == std::string::npos) FUZZ_CHECK(whole.find(secret) == std::string::npos);
  if (secrets.empty()) FUZZ_CHECK(whole == output);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}
