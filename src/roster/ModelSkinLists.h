// What the bot setup dialog's model and skin lists offer: the game's built-in
// models and skins, and the user's own models and skins, which the profile
// keeps as two numbered lists so that they are offered again in later runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/Profile.h"

namespace yirl {

enum class UserEntryKind { Model, Skin };

// "male", "female", "cyborg": the model list's first three items.
const std::vector<std::string>& builtInModels();

// The built-in skins offered for a model text: the model's own skins, then
// the eight colour skins. Only the forms "male", "Male" and "MALE" (and the
// same for female and cyborg) have skins of their own; any other text gets
// the colour skins alone.
std::vector<std::string> builtInSkins(std::string_view modelText);

// The user's models or skins in the order they were added: entry keys 1 to
// count + 1 (one past the count, where a left-over entry may stand), empty
// values left out, and values the profile could not store again (a hand
// edit with a line break in it).
std::vector<std::string> readUserEntries(const Profile& profile, UserEntryKind kind);

// The model list as the dialog opens: the built-in models, then the user's.
std::vector<std::string> modelListItems(const Profile& profile);
// The skin list for a model text: the user's skins, then the built-in skins.
std::vector<std::string> skinListItems(const Profile& profile, std::string_view modelText);

// What an "Add" or "Remove" did to the open list.
struct ListEdit {
  std::string refusal;   // for an information box; empty when there is nothing to say
  bool changed = false;  // the items changed, so the open list must show them anew
  int select = -1;       // the item to select afterwards, -1 for none
};

// Adds the edit field's text to the open list and to the user's entries,
// unless it is empty, cannot be stored in bots.cfg, holds a byte the game
// refuses in a player's settings, or the list already has it (ignoring case). The new item is selected.
//
// Add and Remove each run as one edit of the profile under its lock, on the
// entries as stored at that moment (another instance may have changed
// them), and store the whole list anew, numbered from 1 and counted, so the
// next opening shows exactly the entries read then with the change. When the
// profile cannot be written nothing changes and the refusal says why.
ListEdit addUserEntry(Profile& profile, UserEntryKind kind, std::vector<std::string>& items, const std::string& text);

// Removes the first item equal to the text (ignoring case) from the open
// list and, when it is one of the user's entries, the first such entry from
// the profile, moving the later entries down. A built-in item leaves the profile alone and comes
// back when the list is next filled. The first item is selected.
ListEdit removeUserEntry(Profile& profile, UserEntryKind kind, std::vector<std::string>& items,
                         const std::string& text);

// The refusal telling that a list change could not be saved and why.
std::string listFailureMessage(UserEntryKind kind, std::string_view error);

}  // namespace yirl
