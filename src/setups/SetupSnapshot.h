// Saved setups: named snapshots of the profile sections that describe a
// game (the map, the game settings, the bot options, the game mode and every
// player container, the bot fragment), so that one load brings a whole game
// back. Never part of a setup: "Setup" (the Quake II folder, the player's
// name, the editor file), the custom map list and the custom models and
// skins, which belong to this machine and this player.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bots/LoaderCfg.h"
#include "settings/IniText.h"
#include "settings/Profile.h"

namespace yirl {

// The sections a setup holds, in the order a setup file lists them.
std::span<const std::string_view> setupSectionNames();

struct SetupSection {
  std::string name;                 // as setupSectionNames() spells it
  std::vector<ini::KeyValue> keys;  // in file order, each name once
  bool operator==(const SetupSection&) const = default;
};

// One entry per setup section, in setupSectionNames() order; a section the
// source lacks has no keys.
using SetupSnapshot = std::vector<SetupSection>;

SetupSnapshot takeSetupSnapshot(const Profile& profile);

// The snapshot with "Map"/Q2MAP set to `entry`. The main dialog stores its
// map only at a launch or when it closes, so a setup saved from it takes the
// map it shows from the dialog.
void setSnapshotMap(SetupSnapshot& snapshot, std::string entry);

// The setup file: an INI text with every setup section's header (an empty
// one too, so that any setup reads back as one) and its keys.
std::string composeSetupFile(const SetupSnapshot& snapshot, LineEnd lineEnd = kPlatformLineEnd);

// Reads a setup file by the profile's own rules: any other section is left
// out, a key the profile could not store is dropped, a key we do not know
// is kept. Nothing when the text holds no setup section at all: it is no
// setup then.
std::optional<SetupSnapshot> readSetupFile(std::string_view bytes);

// Replaces each setup section of the profile with the snapshot's keys, as
// one batch: a key the snapshot lacks reads its default afterwards, and
// every other section and line of the profile stays as it was. False when
// the profile could not be written (its failure handler hears why).
bool restoreSetupSnapshot(Profile& profile, const SetupSnapshot& snapshot);

}  // namespace yirl
