// The seven player containers of the bot options (who plays deathmatch, on
// the red or blue CTF team, or on one of the four TeamPlay teams) and the
// rules for adding, transferring, removing and clearing their bots.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bots/LoaderInputs.h"

namespace yirl {

enum class Container { DeathMatch, Red, Blue, Team1, Team2, Team3, Team4 };
inline constexpr int kContainerCount = 7;

// Containers that one "Clear All" empties and among which a bot is
// transferred: deathmatch alone, the two CTF teams, the four TeamPlay teams.
enum class ContainerGroup { DeathMatch, Ctf, TeamPlay };
std::span<const Container> containersOf(ContainerGroup group);
ContainerGroup groupOf(Container container);

// The profile section a container is stored in ("PlayersDM" ...).
std::string_view containerSection(Container container);
// The mode and the team code (none for deathmatch) that a container belongs to.
int containerMode(Container container);
int containerTeam(Container container);

inline constexpr int kNoTeam = 0;

// The current game mode and the teams picked inside CTF and TeamPlay. The
// teams start as none in every opening and are never stored.
struct PlayerSelection {
  int mode = kModeDeathMatch;
  int ctfTeam = kNoTeam;       // kTeamRed, kTeamBlue or none
  int teamPlayTeam = kNoTeam;  // kTeam1 to kTeam1 + 3, or none
};

// What adding a bot from the bot list comes to: nothing, a hint that a team
// or mode must be chosen first, a message to show and stop, a Yes/No
// question whose Yes transfers the bot, or an append.
struct AddDecision {
  enum class Kind { Nothing, ChooseFirst, Tell, Ask, Append };
  Kind kind = Kind::Nothing;
  std::string text;  // the hint, the message or the question
  Container target = Container::DeathMatch;
};

class PlayerContainers {
 public:
  const std::vector<std::string>& names(Container container) const { return lists_[index(container)]; }
  void setNames(Container container, std::vector<std::string> names);

  // Whether the container holds the whole name, ignoring the case of letters.
  bool holds(Container container, std::string_view name) const;

  // The add rule for `name` under the current selection. Nothing changes
  // until the caller carries the decision out.
  AddDecision planAdd(const PlayerSelection& selection, const std::string& name) const;
  // An Append decision, or an Ask decision answered Yes. Returns the
  // position of the added bot, which the container then selects.
  int carryOut(const AddDecision& decision, const std::string& name);

  // Deletes the entry at `position`; nothing happens outside the list.
  void remove(Container container, int position);
  void clear(ContainerGroup group);

 private:
  static int index(Container container) { return static_cast<int>(container); }
  int append(Container container, const std::string& name);

  std::array<std::vector<std::string>, kContainerCount> lists_;
};

}  // namespace yirl
