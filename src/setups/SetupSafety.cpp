/*
 * Decides whether the bytes of a setup file may be loaded, by walking the values of the setup
 * sections and stopping at the first that breaks a rule. Line breaks are looked for in every such
 * value, extra arguments go to their own parser, and the command characters and the map name are
 * checked only for keys listed in kBatchKeys. Sections outside setupSectionNames() are not looked
 * at.
 */
#include "setups/SetupSafety.h"

#include <algorithm>
#include <array>

#include "launch/ExtraArguments.h"
#include "maps/CustomMaps.h"
#include "settings/IniText.h"
#include "setups/SetupSnapshot.h"

namespace yirl {
namespace {

struct BatchKey {
  std::string_view section;
  std::string_view key;
};

// The values that reach cmd.BAT, as they stand or through what is built
// from them after a load.
constexpr std::array<BatchKey, 10> kBatchKeys = {{
    {"Map", "Q2MAP"},
    {"Game Options", "IPConnect4"},
    {"Game Options", "IP1"},
    {"Game Options", "IP2"},
    {"Game Options", "IP3"},
    {"Game Options", "IP4"},
    {"Game Options", "Port"},
    {"Game Options", "Host"},
    {"Game Options", "ServerSets"},
    {"Bot Options", "BOTFlags"},
}};

bool readByTheBatchFile(std::string_view section, std::string_view key) {
  return std::any_of(kBatchKeys.begin(), kBatchKeys.end(), [&](const BatchKey& batch) {
    return ini::nameKey(batch.section) == ini::nameKey(section) && ini::nameKey(batch.key) == ini::nameKey(key);
  });
}

// Ends in a blank because the caller appends the reason, as in "its Port in [Game Options] holds a
// line break."
std::string refusedSetup(std::string_view setupName, std::string_view section, std::string_view key) {
  return "The setup \"" + std::string(setupName) + "\" cannot be used: its " + std::string(key) + " in [" +
         std::string(section) + "] ";
}

}  // namespace

std::optional<std::string> setupFileRefusal(std::string_view bytes, std::string_view setupName) {
  for (std::string_view section : setupSectionNames()) {
    for (const ini::KeyValue& kv : ini::sectionValues(bytes, section)) {
      if (kv.value.find_first_of("\r\n") != std::string::npos)
        return refusedSetup(setupName, section, kv.key) + "holds a line break.";
      // Has to stand before the kBatchKeys filter below: ExtraArguments is not in that list, so
      // the filter would skip it.
      if (ini::nameKey(section) == ini::nameKey("Game Options") &&
          ini::nameKey(kv.key) == ini::nameKey("ExtraArguments"))
        if (const ExtraArguments extra = parseExtraArguments(kv.value); !extra.usable())
          return refusedSetup(setupName, section, kv.key) + "are refused. " + extra.refusal;
      if (!readByTheBatchFile(section, kv.key)) continue;
      if (kv.value.find_first_of("&|<>^%") != std::string::npos)
        return refusedSetup(setupName, section, kv.key) +
               "holds one of & | < > ^ %, which the batch file that starts the game would run as a command.";
      // The map name is what follows the first six characters, so a value of ten characters has
      // its last four checked. The size test leaves out values with nothing after them, and keeps
      // substr from throwing on shorter ones.
      if (ini::nameKey(kv.key) == ini::nameKey("Q2MAP") && kv.value.size() > 6)
        if (const auto refusal = mapNameCharacterRefusal(std::string_view(kv.value).substr(6)))
          return refusedSetup(setupName, section, kv.key) + "names a map that cannot be started.\n\n" + *refusal;
    }
  }
  return std::nullopt;
}

}  // namespace yirl
