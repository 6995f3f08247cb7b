/*
 * Decides what adding a bot to a player list means, and changes the lists accordingly. planAdd
 * looks at the chosen mode and team and only returns a decision; carryOut then applies an Append,
 * or an Ask once the user has said Yes, so the caller puts the question between the two calls. One
 * table ties each container to its profile section, mode and team, and the groups set how far a
 * transfer or a clear reaches. Names are compared without regard to letter case.
 */
#include "bots/PlayerContainers.h"

#include <algorithm>

#include "roster/RosterText.h"

namespace yirl {
namespace {

constexpr Container kDeathMatchGroup[] = {Container::DeathMatch};
constexpr Container kCtfGroup[] = {Container::Red, Container::Blue};
// In team order, because planTeamPlay indexes this with the team code minus kTeam1: kTeam1 + 2
// gives Team3.
constexpr Container kTeamPlayGroup[] = {Container::Team1, Container::Team2, Container::Team3, Container::Team4};

struct ContainerRow {
  std::string_view section;
  int mode;
  int team;
};
// Indexed by the numeric value of Container, so the rows must keep the enum's order: Blue is 2 and
// finds PlayersCTFBLUE. Reordering only one of the two would tie containers to another team's
// section.
constexpr ContainerRow kRows[kContainerCount] = {
    {"PlayersDM", kModeDeathMatch, kNoTeam},     {"PlayersCTFRED", kModeCtf, kTeamRed},
    {"PlayersCTFBLUE", kModeCtf, kTeamBlue},     {"PlayersTEAM1", kModeTeamPlay, kTeam1},
    {"PlayersTEAM2", kModeTeamPlay, kTeam1 + 1}, {"PlayersTEAM3", kModeTeamPlay, kTeam1 + 2},
    {"PlayersTEAM4", kModeTeamPlay, kTeam1 + 3},
};

const ContainerRow& row(Container container) { return kRows[static_cast<int>(container)]; }

bool isTeamPlayTeam(int team) { return team >= kTeam1 && team < kTeam1 + 4; }

// The target is only a filler here and in chooseFirst: carryOut turns both kinds away before it
// looks at the target.
AddDecision tell(std::string text) { return {AddDecision::Kind::Tell, std::move(text), Container::DeathMatch}; }

AddDecision chooseFirst(std::string hint) {
  return {AddDecision::Kind::ChooseFirst, std::move(hint), Container::DeathMatch};
}

// The chosen team is checked before the other one, so a bot that stands in both lists is reported
// as already playing and no transfer is offered.
AddDecision planCtf(const PlayerContainers& containers, int team, const std::string& name) {
  if (team != kTeamRed && team != kTeamBlue) return chooseFirst("Choose Red or Blue first");
  const Container own = team == kTeamRed ? Container::Red : Container::Blue;
  const Container other = team == kTeamRed ? Container::Blue : Container::Red;
  if (containers.holds(own, name)) return tell(name + " is already playing on this team.");
  if (containers.holds(other, name)) {
    // The two questions differ by one blank; both are shown as the mod's
    // users have always read them.
    std::string question = team == kTeamRed ? name + " is already playing on the BLUE team.Transfer to RED?"
                                            : name + " is already playing on the RED team. Transfer to BLUE?";
    return {AddDecision::Kind::Ask, std::move(question), own};
  }
  return {AddDecision::Kind::Append, {}, own};
}

AddDecision planTeamPlay(const PlayerContainers& containers, int team, const std::string& name) {
  if (!isTeamPlayTeam(team)) return chooseFirst("Choose Team1, Team2, Team3 or Team4 first");
  const Container own = kTeamPlayGroup[team - kTeam1];
  if (containers.holds(own, name)) return tell(name + " is already playing on this team.");
  // The loop also passes the chosen team, but that one is already known not to hold the name, so a
  // match always means another team.
  for (Container other : kTeamPlayGroup)
    if (containers.holds(other, name))
      return {AddDecision::Kind::Ask, name + " is playing on another team. Transfer to this team?", own};
  return {AddDecision::Kind::Append, {}, own};
}

}  // namespace

std::span<const Container> containersOf(ContainerGroup group) {
  switch (group) {
    case ContainerGroup::DeathMatch:
      return kDeathMatchGroup;
    case ContainerGroup::Ctf:
      return kCtfGroup;
    case ContainerGroup::TeamPlay:
      break;
  }
  return kTeamPlayGroup;
}

ContainerGroup groupOf(Container container) {
  switch (containerMode(container)) {
    case kModeCtf:
      return ContainerGroup::Ctf;
    case kModeTeamPlay:
      return ContainerGroup::TeamPlay;
    default:
      return ContainerGroup::DeathMatch;
  }
}

std::string_view containerSection(Container container) { return row(container).section; }
int containerMode(Container container) { return row(container).mode; }
int containerTeam(Container container) { return row(container).team; }

void PlayerContainers::setNames(Container container, std::vector<std::string> names) {
  lists_[index(container)] = std::move(names);
}

bool PlayerContainers::holds(Container container, std::string_view name) const {
  const auto& list = names(container);
  return std::any_of(list.begin(), list.end(),
                     [name](const std::string& entry) { return rostertext::equalsIgnoringCase(entry, name); });
}

AddDecision PlayerContainers::planAdd(const PlayerSelection& selection, const std::string& name) const {
  switch (selection.mode) {
    case kModeDeathMatch:
      if (holds(Container::DeathMatch, name)) return tell(name + " is already playing deathmatch.");
      return {AddDecision::Kind::Append, {}, Container::DeathMatch};
    case kModeCtf:
      return planCtf(*this, selection.ctfTeam, name);
    case kModeTeamPlay:
      return planTeamPlay(*this, selection.teamPlayTeam, name);
    case kModeRandom:
      return chooseFirst("Random Mode picks its own bots: choose DeathMatch, CTF or TeamPlay first");
    default:
      // An unknown mode gives the default decision, Nothing, which carryOut answers with -1.
      return {};
  }
}

// The lists are not checked again here, so a decision must be carried out before they change. For
// an Ask the removal has to come before the append, or it would erase the new entry too. Example:
// moving a bot from Blue to a Red list of two names leaves Blue without it and returns 2, its
// position at the end of Red.
int PlayerContainers::carryOut(const AddDecision& decision, const std::string& name) {
  if (decision.kind == AddDecision::Kind::Ask) {
    // A transfer takes the bot out of every container of the target's
    // group, so that it ends up only in the target, also when a hand-edited
    // profile had it in more than one.
    for (Container container : containersOf(groupOf(decision.target))) {
      auto& list = lists_[index(container)];
      std::erase_if(list, [&name](const std::string& entry) { return rostertext::equalsIgnoringCase(entry, name); });
    }
  } else if (decision.kind != AddDecision::Kind::Append) {
    return -1;
  }
  return append(decision.target, name);
}

// Takes duplicates as they come; keeping a name single is left to planAdd and to the removal in
// carryOut.
int PlayerContainers::append(Container container, const std::string& name) {
  auto& list = lists_[index(container)];
  list.push_back(name);
  return static_cast<int>(list.size()) - 1;
}

// Later entries move up by one, so positions a caller still holds go stale: after removing 1, the
// old 2 is at 1.
void PlayerContainers::remove(Container container, int position) {
  auto& list = lists_[index(container)];
  if (position < 0 || position >= static_cast<int>(list.size())) return;
  list.erase(list.begin() + position);
}

void PlayerContainers::clear(ContainerGroup group) {
  for (Container container : containersOf(group)) lists_[index(container)].clear();
}

}  // namespace yirl
