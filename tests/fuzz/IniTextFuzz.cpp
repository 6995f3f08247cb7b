// Fuzz target for the profile's INI text: whatever the file holds, a stored
// value reads back as written, a key the change does not name keeps its
// value, changes applied together give the same text as one by one, and the
// one-parse Index answers every lookup as the plain reads do.
// The input is a file text, then three fields for each of two changes,
// separated by NUL bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "settings/IniText.h"

namespace {

std::vector<std::string> fieldsOf(std::string_view input) {
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    const size_t nul = input.find('\0', start);
    fields.emplace_back(input.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
    if (nul == std::string_view::npos) break;
    start = nul + 1;
  }
  fields.resize(7);
  return fields;
}

void check(bool condition) {
  if (!condition) std::abort();
}

void checkIndexAgrees(std::string_view text, const yirl::ini::Change& change) {
  namespace ini = yirl::ini;
  const ini::Index index(text);
  check(index.findValue(change.section, change.key) == ini::findValue(text, change.section, change.key));
  check(index.keyNames(change.section) == ini::keyNames(text, change.section));
}

}  // namespace

void fuzzOne(const uint8_t* data, size_t size) {
  namespace ini = yirl::ini;
  const std::vector<std::string> fields = fieldsOf(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string& text = fields[0];
  const ini::Change first{fields[1], fields[2], fields[3]};
  const ini::Change second{fields[4], fields[5], fields[6]};
  checkIndexAgrees(text, first);
  checkIndexAgrees(text, second);
  for (const ini::Change* change : {&first, &second})
    if (!ini::isStorableName(change->section) || !ini::isStorableName(change->key) ||
        !ini::isStorableValue(change->value))
      return;

  const std::string once = ini::withValue(text, first.section, first.key, first.value, "\n");
  check(ini::findValue(once, first.section, first.key) == first.value);
  const bool sameKey = ini::nameKey(first.section) == ini::nameKey(second.section) &&
                       ini::nameKey(first.key) == ini::nameKey(second.key);
  if (!sameKey)
    check(ini::findValue(once, second.section, second.key) == ini::findValue(text, second.section, second.key));

  const std::string twice = ini::withValue(once, second.section, second.key, second.value, "\r\n");
  check(ini::withValues(text, {first, second}, "\n") ==
        ini::withValue(once, second.section, second.key, second.value, "\n"));
  check(ini::findValue(twice, second.section, second.key) == second.value);
  checkIndexAgrees(twice, first);
  if (!sameKey) check(ini::findValue(twice, first.section, first.key) == first.value);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}
