#include "roster/ModelSkinLists.h"

#include <algorithm>
#include <functional>

#include "roster/BotRoster.h"
#include "roster/RosterText.h"
#include "settings/IniText.h"
#include "settings/ProfileReadSession.h"

namespace yirl {
namespace {

struct EntryTexts {
  std::string_view section;
  std::string_view countKey;  // entry keys are this name with 1, 2, 3 ... appended
  std::string_view enterValid;
  std::string_view alreadySaved;
  std::string_view cannotStore;
  std::string_view selectToRemove;
};

constexpr EntryTexts kModelTexts{
    "CUSTOM_MODELS",
    "NOCUSTOMMODELS",
    "You must enter a valid model.",
    "This model is already saved.",
    "A model cannot contain spaces or \"/\": bots.cfg keeps a bot's model and skin as one word, "
    "model/skin.",
    "Select a model to remove from the drop down list.",
};

constexpr EntryTexts kSkinTexts{
    "CUSTOM_SKINS",
    "NOCUSTOMSKINS",
    "You must enter a valid skin.",
    "This skin is already saved.",
    "A skin cannot contain spaces or \"/\": bots.cfg keeps a bot's model and skin as one word, "
    "model/skin.",
    "Select a skin to remove from the drop down list.",
};

const EntryTexts& textsFor(UserEntryKind kind) { return kind == UserEntryKind::Model ? kModelTexts : kSkinTexts; }

std::string entryKey(const EntryTexts& texts, long long number) {
  return std::string(texts.countKey) + std::to_string(number);
}

// A corrupt negative count means no entries, so nothing is stored under a
// key with a minus sign in it.
long long readCount(const Profile& profile, const EntryTexts& texts) {
  return std::max(0, profile.GetProfileInt(texts.section, texts.countKey, 0));
}

using rostertext::equalsIgnoringCase;

// The numbers, from 1 to `last`, of the entry keys the section holds,
// ascending. A key that is not there reads as empty, so reading just these
// reads what reading every key from 1 to `last` would, and a damaged count of
// two thousand million costs no more than the keys actually stored.
std::vector<long long> storedEntryNumbers(const Profile& profile, const EntryTexts& texts, long long last) {
  std::vector<long long> numbers;
  for (const std::string& key : profile.GetProfileKeyNames(texts.section)) {
    const std::string_view name(key);
    if (name.size() <= texts.countKey.size() ||
        !equalsIgnoringCase(name.substr(0, texts.countKey.size()), texts.countKey))
      continue;
    // Only the digits that entryKey writes: no sign, no leading zero.
    const std::string_view digits = name.substr(texts.countKey.size());
    if (digits.front() == '0' || digits.size() > 18 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const long long number = std::stoll(std::string(digits));
    if (number <= last) numbers.push_back(number);
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

// bots.cfg reads a bot's model and skin as one white-space-delimited word and
// splits it at the first "/", so neither part can hold white space or "/".
bool fitsRosterField(std::string_view text) {
  return !rostertext::hasBlank(text) && text.find('/') == std::string_view::npos;
}

// Stores `entries` as the whole list, numbered from 1 and counted, so the
// next reading finds exactly them: every other entry key up to one past the
// old count that holds a value is emptied (a key left over past the count, a
// value a damaged count had hidden). Only keys whose value changes are
// written. The entries are storable: they were read, or checked when typed.
void storeEntries(Profile& profile, const EntryTexts& texts, const std::vector<std::string>& entries) {
  const long long oldCount = readCount(profile, texts);
  const auto count = static_cast<long long>(entries.size());
  for (long long k = 1; k <= count; ++k)
    if (profile.GetProfileString(texts.section, entryKey(texts, k), "") != entries[k - 1])
      profile.WriteProfileString(texts.section, entryKey(texts, k), entries[k - 1]);
  for (long long k : storedEntryNumbers(profile, texts, std::max(oldCount, count) + 1))
    if (k > count && !profile.GetProfileString(texts.section, entryKey(texts, k), "").empty())
      profile.WriteProfileString(texts.section, entryKey(texts, k), "");
  profile.WriteProfileInt(texts.section, texts.countKey, static_cast<int>(count));
}

// Runs `edit` on the entries as stored, under the profile's lock; the
// entries it leaves are stored when it returns true. The failure to tell,
// empty when the profile could be written.
std::string changeStoredEntries(Profile& profile, UserEntryKind kind,
                                const std::function<bool(std::vector<std::string>& entries)>& edit) {
  std::string error;
  const bool saved = profile.update(
      [&] {
        std::vector<std::string> entries = readUserEntries(profile, kind);
        if (!edit(entries)) return false;
        storeEntries(profile, textsFor(kind), entries);
        return true;
      },
      &error);
  return saved ? std::string() : listFailureMessage(kind, error);
}

const std::vector<std::string>& modelSkins(std::string_view modelText) {
  static const std::vector<std::string> male{"cipher", "claymore", "flak",     "grunt",  "howitzer",
                                             "major",  "nightops", "pointman", "psycho", "rampage",
                                             "razor",  "recon",    "scout",    "sniper", "viper"};
  static const std::vector<std::string> female{"athena", "brianna", "cobalt",   "ensign", "jezebel",
                                               "jungle", "lotus",   "stiletto", "venus",  "voodoo"};
  static const std::vector<std::string> cyborg{"ps9000", "tyr574", "oni911"};
  static const std::vector<std::string> none;
  if (modelText == "male" || modelText == "Male" || modelText == "MALE") return male;
  if (modelText == "female" || modelText == "Female" || modelText == "FEMALE") return female;
  if (modelText == "cyborg" || modelText == "Cyborg" || modelText == "CYBORG") return cyborg;
  return none;
}

const std::vector<std::string>& colourSkins() {
  static const std::vector<std::string> skins{"kw_aqua", "kw_black", "kw_blue",  "kw_green",
                                              "kw_pink", "kw_red",   "kw_white", "kw_yellow"};
  return skins;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

const std::vector<std::string>& builtInModels() {
  static const std::vector<std::string> models{"male", "female", "cyborg"};
  return models;
}

std::vector<std::string> builtInSkins(std::string_view modelText) {
  std::vector<std::string> skins = modelSkins(modelText);
  append(skins, colourSkins());
  return skins;
}

std::vector<std::string> readUserEntries(const Profile& profile, UserEntryKind kind) {
  const ProfileReadSession session(profile);
  const EntryTexts& texts = textsFor(kind);
  const long long count = readCount(profile, texts);
  std::vector<std::string> entries;
  for (long long k : storedEntryNumbers(profile, texts, count + 1)) {
    std::string value = profile.GetProfileString(texts.section, entryKey(texts, k), "");
    if (!value.empty() && ini::isStorableValue(value)) entries.push_back(std::move(value));
  }
  return entries;
}

std::vector<std::string> modelListItems(const Profile& profile) {
  std::vector<std::string> items = builtInModels();
  append(items, readUserEntries(profile, UserEntryKind::Model));
  return items;
}

std::vector<std::string> skinListItems(const Profile& profile, std::string_view modelText) {
  std::vector<std::string> items = readUserEntries(profile, UserEntryKind::Skin);
  append(items, builtInSkins(modelText));
  return items;
}

ListEdit addUserEntry(Profile& profile, UserEntryKind kind, std::vector<std::string>& items, const std::string& text) {
  const EntryTexts& texts = textsFor(kind);
  if (text.empty()) return {std::string(texts.enterValid)};
  if (!fitsRosterField(text) || !ini::isStorableValue(text)) return {std::string(texts.cannotStore)};
  if (rostertext::hasUserinfoSeparator(text)) return {std::string(rostermessages::kModelSkinSeparator)};
  if (std::any_of(items.begin(), items.end(), [&](const std::string& item) { return equalsIgnoringCase(item, text); }))
    return {std::string(texts.alreadySaved)};

  const std::string failure = changeStoredEntries(profile, kind, [&](std::vector<std::string>& entries) {
    // Another instance may have saved it meanwhile: then it is saved.
    if (std::any_of(entries.begin(), entries.end(),
                    [&](const std::string& entry) { return equalsIgnoringCase(entry, text); }))
      return false;
    entries.push_back(text);
    return true;
  });
  if (!failure.empty()) return {failure};
  items.push_back(text);
  return {"", true, static_cast<int>(items.size()) - 1};
}

ListEdit removeUserEntry(Profile& profile, UserEntryKind kind, std::vector<std::string>& items,
                         const std::string& text) {
  const EntryTexts& texts = textsFor(kind);
  if (text.empty()) return {std::string(texts.selectToRemove)};
  const auto item = std::find_if(items.begin(), items.end(),
                                 [&](const std::string& entry) { return equalsIgnoringCase(entry, text); });
  if (item == items.end()) return {};

  const std::string failure = changeStoredEntries(profile, kind, [&](std::vector<std::string>& entries) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const std::string& entry) { return equalsIgnoringCase(entry, text); });
    // A built-in entry, or one another instance removed already.
    if (found == entries.end()) return false;
    entries.erase(found);
    return true;
  });
  if (!failure.empty()) return {failure};
  items.erase(item);
  return {"", true, items.empty() ? -1 : 0};
}

std::string listFailureMessage(UserEntryKind kind, std::string_view error) {
  return std::string(kind == UserEntryKind::Model ? "YIRL could not save the model list:\n"
                                                  : "YIRL could not save the skin list:\n") +
         std::string(error) + "\n\nThe list is unchanged.";
}

}  // namespace yirl
