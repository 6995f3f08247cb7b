// The player models installed in a Quake II folder and their skins, offered
// in the bot setup dialog's model and skin lists and drawn from when a bot
// is generated. A model is a folder players/<model>/ that holds tris.md2,
// its skins the <skin>.pcx files with their <skin>_i.pcx icons beside them;
// they are looked for in baseq2 and yir, as folders and inside the .pak
// files there. Paks and folders come from other people's downloads:
// damaged paks cost only themselves, and only names the roster can keep
// (printable ASCII without blanks, model and skin together in its field)
// are taken.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yirl {

struct InstalledModel {
  std::string name;
  std::vector<std::string> skins;  // sorted ignoring case, each once
  bool operator==(const InstalledModel&) const = default;
};

// Every installed model, each once ignoring case (the first spelling found
// wins: baseq2 before yir, folders before paks), sorted by name ignoring
// case. A model's skins may come from any of the places, tris.md2 too.
std::vector<InstalledModel> findInstalledModels(const std::string& q2Folder);

// The same for the bytes of one pak file.
std::vector<InstalledModel> modelsInPak(std::string_view pakBytes);

// The model list's items followed by the installed models they lack
// (ignoring case).
std::vector<std::string> withInstalledModels(std::vector<std::string> items,
                                             const std::vector<InstalledModel>& installed);
// The skin list's items followed by the installed skins of the model text
// (its model matched ignoring case) that they lack.
std::vector<std::string> withInstalledSkins(std::vector<std::string> items,
                                            const std::vector<InstalledModel>& installed, std::string_view modelText);

}  // namespace yirl
