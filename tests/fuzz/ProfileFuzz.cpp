// The profile on a damaged file, with the user's model and skin lists kept
// in it. Input: commands on the first line, separated by "|", each "M" or
// "S" (model or skin list), "+" or "-" (Add or Remove), then the text; the
// profile file after it. An added entry is listed afterwards, a removal
// takes out at most that one entry, and every key outside the two lists
// keeps its value. What the lists offer afterwards is exactly what they
// offered before with that one change.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "files/FileIo.h"
#include "roster/ModelSkinLists.h"
#include "roster/RosterText.h"
#include "settings/Profile.h"
#include "support/FuzzCheck.h"

using namespace yirl;

namespace {

const std::vector<std::string> kSections = {"Setup",       "Map",           "Game Options",
                                            "Bot Options", "CUSTOM_MODELS", "CUSTOM_SKINS"};

bool isListSection(const std::string& section) { return section == "CUSTOM_MODELS" || section == "CUSTOM_SKINS"; }

// Every value outside the two lists, as the profile reads it.
std::map<std::string, std::string> otherValues(const Profile& profile) {
  std::map<std::string, std::string> values;
  for (const std::string& section : kSections) {
    if (isListSection(section)) continue;
    for (const std::string& key : profile.GetProfileKeyNames(section)) {
      values[section + "/" + key] = profile.GetProfileString(section, key, "\x01missing");
      profile.GetProfileInt(section, key, 0);  // any text, any length of digits
    }
  }
  return values;
}

size_t countIgnoringCase(const std::vector<std::string>& entries, const std::string& text) {
  return std::count_if(entries.begin(), entries.end(),
                       [&](const std::string& entry) { return rostertext::equalsIgnoringCase(entry, text); });
}

void runCommand(Profile& profile, std::string_view command) {
  if (command.size() < 2) return;
  const UserEntryKind kind = command[0] == 'S' ? UserEntryKind::Skin : UserEntryKind::Model;
  const bool add = command[1] == '+';
  const std::string text(command.substr(2));
  std::vector<std::string> items =
      kind == UserEntryKind::Model ? modelListItems(profile) : skinListItems(profile, "male");
  const std::vector<std::string> before = readUserEntries(profile, kind);

  const ListEdit edit = add ? addUserEntry(profile, kind, items, text) : removeUserEntry(profile, kind, items, text);
  const std::vector<std::string> after = readUserEntries(profile, kind);
  if (add && edit.changed) {
    FUZZ_CHECK(std::find(items.begin(), items.end(), text) != items.end());
    // The entries read before, then the new one: nothing offered is lost.
    std::vector<std::string> expected = before;
    expected.push_back(text);
    FUZZ_CHECK(after == expected);
  } else if (!add) {
    // Either nothing changed, or the first entry equal to the text went.
    std::vector<std::string> expected = before;
    const auto first = std::find_if(expected.begin(), expected.end(),
                                    [&](const std::string& entry) { return countIgnoringCase({entry}, text) == 1; });
    if (first != expected.end()) expected.erase(first);
    FUZZ_CHECK(after == before || after == expected);
  }
  if (!edit.changed) FUZZ_CHECK(after == before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Input input = fuzz::splitInput(data, size);
  const std::string path = fuzz::scratchFolder() + "/yirl.ini";
  FUZZ_CHECK(writeFileAtomically(path, std::string(input.file)));
  Profile profile(path);

  const std::map<std::string, std::string> before = otherValues(profile);
  size_t commands = 0;
  for (size_t pos = 0; pos <= input.command.size() && commands < 8; ++commands) {
    const size_t bar = std::min(input.command.find('|', pos), input.command.size());
    runCommand(profile, input.command.substr(pos, bar - pos));
    pos = bar + 1;
  }
  FUZZ_CHECK(otherValues(profile) == before);
  return 0;
}
