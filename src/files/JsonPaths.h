// The install folders that Heroic (GOG and Epic games) and legendary list in
// their installed.json: the string value of every "install_path" key,
// wherever it is nested. Only that is read, forgivingly: a damaged file
// gives what could be read before the damage.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace yirl {

std::vector<std::string> jsonInstallPaths(std::string_view json);

}  // namespace yirl
