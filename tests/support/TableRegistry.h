// The registry as a table of text values, as Steam, GOG and the
// installers leave them, for the finders' rules.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/RegistryReader.h"

class TableRegistry : public yirl::RegistryReader {
 public:
  // (key, value name) -> text
  std::map<std::pair<std::string, std::string>, std::string> values;

  std::optional<std::string> text(const std::string& key, const std::string& name) const override {
    const auto found = values.find({key, name});
    return found == values.end() ? std::nullopt : std::optional(found->second);
  }
  std::vector<std::string> subkeys(const std::string& key) const override {
    std::set<std::string> names;
    for (const auto& [where, value] : values)
      if (where.first.size() > key.size() + 1 && where.first.starts_with(key + "\\")) {
        const std::string rest = where.first.substr(key.size() + 1);
        names.insert(rest.substr(0, rest.find('\\')));
      }
    return {names.begin(), names.end()};
  }
};
