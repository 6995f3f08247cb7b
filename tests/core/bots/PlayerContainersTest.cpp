/*
 * Pins the rules for putting a bot into the player lists and taking it out again. planAdd compares
 * the chosen mode and team with the lists that already hold the name and returns a decision: a
 * kind, a text and a target. carryOut then applies that decision and returns the position the bot
 * got. The tests fill the lists with setNames first, since the decision depends on what they hold,
 * and the later tests cover name matching, removal by position and clearing by group.
 */
#include <gtest/gtest.h>

#include "bots/PlayerContainers.h"

using yirl::AddDecision;
using yirl::Container;
using yirl::PlayerContainers;
using yirl::PlayerSelection;
using Kind = AddDecision::Kind;
using Names = std::vector<std::string>;

namespace {

constexpr int kNone = yirl::kNoTeam;
// The team codes have to be consecutive for these sums to name teams 2 and 4.
constexpr int kTeam2 = yirl::kTeam1 + 1;
constexpr int kTeam4 = yirl::kTeam1 + 3;

// One add of "Ranger" and the decision it must give. The text is compared for each kind, the
// target just for Ask and Append; in the other rows DeathMatch merely fills the field.
struct AddCase {
  const char* what;
  Container holder;  // the container that already holds "ranger" before the add
  PlayerSelection selection;
  Kind kind;
  std::string text;
  Container target;
};

}  // namespace

TEST(PlayerContainers, addRulesPerModeAndTeam) {
  // A selection gives the mode, then the CTF team, then the TeamPlay team. A team left out counts
  // as not chosen, which is why CTF with the mode alone gives ChooseFirst. A team that belongs to
  // the other mode does not help either: team 4 in CTF mode still asks for Red or Blue.
  const AddCase cases[] = {
      {"deathmatch, letter case aside",
       Container::DeathMatch,
       {yirl::kModeDeathMatch},
       Kind::Tell,
       "Ranger is already playing deathmatch.",
       Container::DeathMatch},
      {"deathmatch and team 2 at once",
       Container::DeathMatch,
       {yirl::kModeTeamPlay, kNone, kTeam2},
       Kind::Append,
       "",
       Container::Team2},
      {"team 2 and deathmatch at once",
       Container::Team2,
       {yirl::kModeDeathMatch},
       Kind::Append,
       "",
       Container::DeathMatch},
      {"red on red",
       Container::Red,
       {yirl::kModeCtf, yirl::kTeamRed},
       Kind::Tell,
       "Ranger is already playing on this team.",
       Container::DeathMatch},
      {"blue to red",
       Container::Blue,
       {yirl::kModeCtf, yirl::kTeamRed},
       Kind::Ask,
       "Ranger is already playing on the BLUE team.Transfer to RED?",
       Container::Red},
      {"red to blue",
       Container::Red,
       {yirl::kModeCtf, yirl::kTeamBlue},
       Kind::Ask,
       "Ranger is already playing on the RED team. Transfer to BLUE?",
       Container::Blue},
      {"CTF without a team",
       Container::DeathMatch,
       {yirl::kModeCtf},
       Kind::ChooseFirst,
       "Choose Red or Blue first",
       Container::DeathMatch},
      {"CTF, new on blue", Container::DeathMatch, {yirl::kModeCtf, yirl::kTeamBlue}, Kind::Append, "", Container::Blue},
      {"team 2 on team 2",
       Container::Team2,
       {yirl::kModeTeamPlay, kNone, kTeam2},
       Kind::Tell,
       "Ranger is already playing on this team.",
       Container::DeathMatch},
      {"team 4 to team 2",
       Container::Team4,
       {yirl::kModeTeamPlay, kNone, kTeam2},
       Kind::Ask,
       "Ranger is playing on another team. Transfer to this team?",
       Container::Team2},
      {"new on team 1", Container::Red, {yirl::kModeTeamPlay, kNone, yirl::kTeam1}, Kind::Append, "", Container::Team1},
      {"TeamPlay without a team",
       Container::DeathMatch,
       {yirl::kModeTeamPlay},
       Kind::ChooseFirst,
       "Choose Team1, Team2, Team3 or Team4 first",
       Container::DeathMatch},
      {"TeamPlay's team in CTF mode",
       Container::DeathMatch,
       {yirl::kModeCtf, kNone, kTeam4},
       Kind::ChooseFirst,
       "Choose Red or Blue first",
       Container::DeathMatch},
      {"Random",
       Container::DeathMatch,
       {yirl::kModeRandom, yirl::kTeamRed, kTeam2},
       Kind::ChooseFirst,
       "Random Mode picks its own bots: choose DeathMatch, CTF or TeamPlay first",
       Container::DeathMatch},
      {"a stored code that is no mode",
       Container::DeathMatch,
       {7, yirl::kTeamRed, kTeam2},
       Kind::Nothing,
       "",
       Container::DeathMatch},
  };
  for (const AddCase& c : cases) {
    // A new object for each row, so that the holder is the one container with names in it.
    PlayerContainers containers;
    // The bot stands second and in odd letter case, so a match has to look past the first entry
    // and ignore case. The expected texts say "Ranger", the spelling given to planAdd, not the
    // stored one.
    containers.setNames(c.holder, {"Vixen", "rAnGeR"});
    const AddDecision decision = containers.planAdd(c.selection, "Ranger");
    EXPECT_EQ(decision.kind, c.kind) << c.what;
    EXPECT_EQ(decision.text, c.text) << c.what;
    if (c.kind == Kind::Ask || c.kind == Kind::Append) {
      EXPECT_EQ(decision.target, c.target) << c.what;
    }
  }
}

TEST(PlayerContainers, namesMatchWholeIgnoringCase) {
  PlayerContainers containers;
  // "Range" is the beginning of two stored names and must still not be found. The empty entry is a
  // name like the others, so a search for "" finds it.
  containers.setNames(Container::DeathMatch, {"Rangers", "ranger", ""});
  EXPECT_TRUE(containers.holds(Container::DeathMatch, "RANGER"));
  EXPECT_TRUE(containers.holds(Container::DeathMatch, ""));
  EXPECT_FALSE(containers.holds(Container::DeathMatch, "Range"));
  EXPECT_FALSE(containers.holds(Container::DeathMatch, "Vixen"));
}

TEST(PlayerContainers, appendGoesToTheEndAndTellsItsPosition) {
  PlayerContainers containers;
  containers.setNames(Container::Blue, {"Vixen"});
  const AddDecision decision = containers.planAdd({yirl::kModeCtf, yirl::kTeamBlue}, "Ranger");
  // Positions count from 0: Vixen is at 0, so the appended bot lands at 1.
  EXPECT_EQ(containers.carryOut(decision, "Ranger"), 1);
  EXPECT_EQ(containers.names(Container::Blue), (Names{"Vixen", "Ranger"}));
}

TEST(PlayerContainers, aTransferLeavesTheBotOnlyInTheChosenTeamAtTheEnd) {
  PlayerContainers containers;
  containers.setNames(Container::Red, {"ranger", "Vixen"});
  containers.setNames(Container::Blue, {"Grunt"});
  containers.setNames(Container::DeathMatch, {"Ranger"});
  // Red holds the bot, so this decision is a question to the user; carrying it out stands for the
  // answer yes.
  const AddDecision toBlue = containers.planAdd({yirl::kModeCtf, yirl::kTeamBlue}, "Ranger");
  EXPECT_EQ(containers.carryOut(toBlue, "Ranger"), 1);
  EXPECT_EQ(containers.names(Container::Red), (Names{"Vixen"}));
  EXPECT_EQ(containers.names(Container::Blue), (Names{"Grunt", "Ranger"}));
  EXPECT_EQ(containers.names(Container::DeathMatch), (Names{"Ranger"})) << "the modes are independent";

  // A hand-edited profile may hold the bot in several teams: it leaves all.
  containers.setNames(Container::Team1, {"Ranger"});
  // The bot is the sole entry of team 1, the last of team 3 and the first of team 4, so the
  // removal is tried at different places and in two spellings.
  containers.setNames(Container::Team3, {"Vixen", "RANGER"});
  containers.setNames(Container::Team4, {"Ranger", "Grunt"});
  const AddDecision toTeam2 = containers.planAdd({yirl::kModeTeamPlay, kNone, kTeam2}, "Ranger");
  // The steps below make sense just for a transfer, so the test stops here if the decision is of
  // another kind.
  ASSERT_EQ(toTeam2.kind, Kind::Ask);
  // Team 2 was empty, hence position 0.
  EXPECT_EQ(containers.carryOut(toTeam2, "Ranger"), 0);
  EXPECT_EQ(containers.names(Container::Team1), Names{});
  EXPECT_EQ(containers.names(Container::Team2), (Names{"Ranger"}));
  EXPECT_EQ(containers.names(Container::Team3), (Names{"Vixen"}));
  EXPECT_EQ(containers.names(Container::Team4), (Names{"Grunt"}));
}

TEST(PlayerContainers, removeAndClearAllTouchOnlyTheirContainers) {
  PlayerContainers containers;
  // The cast relies on the container values running from 0 to kContainerCount - 1.
  for (int i = 0; i < yirl::kContainerCount; ++i) containers.setNames(Container(i), {"A", "B"});
  containers.remove(Container::Red, 0);
  // After the first removal Red holds one name, at position 0. Positions 5 and -1 name no entry
  // and must leave "B" in place.
  containers.remove(Container::Red, 5);
  containers.remove(Container::Red, -1);
  EXPECT_EQ(containers.names(Container::Red), (Names{"B"}));

  // The groups are cleared one after another, with DeathMatch last, so that its two names can show
  // after each earlier step that the clearing stayed within its group.
  containers.clear(yirl::ContainerGroup::TeamPlay);
  for (Container team : {Container::Team1, Container::Team2, Container::Team3, Container::Team4})
    EXPECT_TRUE(containers.names(team).empty());
  EXPECT_EQ(containers.names(Container::DeathMatch), (Names{"A", "B"}));
  containers.clear(yirl::ContainerGroup::Ctf);
  EXPECT_TRUE(containers.names(Container::Red).empty());
  EXPECT_TRUE(containers.names(Container::Blue).empty());
  EXPECT_EQ(containers.names(Container::DeathMatch), (Names{"A", "B"}));
  containers.clear(yirl::ContainerGroup::DeathMatch);
  EXPECT_TRUE(containers.names(Container::DeathMatch).empty());
}
