/*
 * Builds from stored settings the snapshot that the dialog's controls would give, so the script
 * and player count can be made without a window. Fields, slider positions and stored players are
 * loaded in turn, then brought to what a control can show: check boxes to 0 or 1, list positions
 * into range or -1, fixed texts to the list's own spelling. The rest of the code can then index
 * and compare these values directly. The profile is read and not written.
 */
#include "bots/LoaderInputsFromProfile.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string_view>

#include "bots/OptionControls.h"
#include "bots/StoredPlayers.h"
#include "roster/RosterText.h"
#include "teams/BotStrength.h"

namespace yirl {
namespace {

// The fixed entries of the lists whose selected text the commit reads.
constexpr std::string_view kGlobalSkillEntries[] = {"0", "1", "2", "-1", "-2"};
// The spelling matters: the script builder compares these texts exactly, case included.
constexpr std::string_view kCtfTeamEntries[] = {"Blue", "Red", "NONE"};
constexpr std::string_view kTeamPlayTeamEntries[] = {"team1", "team2", "team3", "team4", "NONE"};
constexpr std::string_view kTeamSkinEntries[] = {"default", "kw_aqua", "kw_black", "kw_blue",  "kw_green",
                                                 "kw_pink", "kw_red",  "kw_white", "kw_yellow"};
constexpr int kVelocityEntries = 4;  // "Normal", "Slower", "Very Slow", "Too Slow"
constexpr int kBotStyleEntries = 3;  // "Normal", "Training", "Challenge"
constexpr int kSpawnEntries = 21;    // "0" to "20"

// For the four velocity entries, 3 stays 3, while 4 and -2 both become -1, no selection.
int positionIn(int position, int entries) { return position >= 0 && position < entries ? position : -1; }

// Returns the list's spelling, not the stored one: "RED" gives "Red". A text that matches no entry
// gives an empty string, as for a list with nothing selected.
std::string matchingEntry(std::span<const std::string_view> entries, std::string_view stored) {
  for (std::string_view entry : entries)
    if (rostertext::equalsIgnoringCase(entry, stored)) return std::string(entry);
  return {};
}

// The check-box and list fields as the controls give them back.
BotOptionsFields asShown(BotOptionsFields f) {
  // A stored 2 becomes 1 here. Without this the script's flag lines, which ask for exactly 1,
  // would write it as off. BotFreeClients is no check box and passes through unchanged.
  for (int BotOptionsFields::*box : {&BotOptionsFields::AllowBotChat,
                                     &BotOptionsFields::AllowClientCommands,
                                     &BotOptionsFields::ShowBotConnectInfo,
                                     &BotOptionsFields::BotAutoSkill,
                                     &BotOptionsFields::HandicapEnable,
                                     &BotOptionsFields::AllowGrapple,
                                     &BotOptionsFields::Radio,
                                     &BotOptionsFields::Chatcentre,
                                     &BotOptionsFields::Tracking,
                                     &BotOptionsFields::PingProp,
                                     &BotOptionsFields::Cheats,
                                     &BotOptionsFields::Vwep,
                                     &BotOptionsFields::Tech,
                                     &BotOptionsFields::DMGrapple,
                                     &BotOptionsFields::DMid,
                                     &BotOptionsFields::Spiderman,
                                     &BotOptionsFields::map_change,
                                     &BotOptionsFields::AutoGrapple,
                                     &BotOptionsFields::GloatGlow,
                                     &BotOptionsFields::AIM})
    f.*box = f.*box != 0 ? 1 : 0;
  // Runs after the boxes were reduced to 0 or 1.
  if (f.HandicapEnable == 0) f.PingProp = 0;  // "Allow Features" off unchecks "Ping Pelative"
  f.MaxClients = positionIn(f.MaxClients, kLimitListSize);
  f.MaxBots = positionIn(f.MaxBots, kLimitListSize);
  f.BotNum = positionIn(f.BotNum, kSpawnEntries);
  // This range check is what allows loaderInputsFromProfile to use Skill as an index into the
  // entries.
  f.Skill = positionIn(f.Skill, static_cast<int>(std::size(kGlobalSkillEntries)));
  return f;
}

}  // namespace

LoaderInputs loaderInputsFromProfile(const Profile& profile) {
  LoaderInputs in;
  in.fields = asShown(loadBotOptionsFields(profile));

  const RestoredPositions positions = loadRestoredPositions(profile);
  in.Handicap = positions.Handicap;
  in.WeaponTravelSpeed = positions.WeaponTravelSpeed;
  in.WeaponRepeatSpeed = positions.WeaponRepeatSpeed;
  in.Homing = positions.Homing;
  in.GrappleSpeed = positions.GrappleSpeed;
  in.FragLimit = positions.FragLimit;
  in.CaptureLimit = positions.CaptureLimit;
  in.TimeLimit = positions.TimeLimit;
  in.velocityIndex = positionIn(positions.BotVelocity, kVelocityEntries);
  in.botStyleIndex = positionIn(positions.Bot_Style, kBotStyleEntries);
  // Skill is a position, not the skill itself: position 3 gives the text "-1". The test for a
  // negative position must come before the indexing.
  in.globalSkillText = in.fields.Skill < 0 ? std::string() : std::string(kGlobalSkillEntries[in.fields.Skill]);
  // The spawn list starts at "0", so position and number are the same. No selection leaves -1,
  // which adds no bots.
  in.randomBotCount = in.fields.BotNum;

  const StoredPlayers stored = loadStoredPlayers(profile);
  in.mode = stored.mode;
  in.deathmatch = stored.containers.names(Container::DeathMatch);
  in.red = stored.containers.names(Container::Red);
  in.blue = stored.containers.names(Container::Blue);
  // Relies on the four team containers having consecutive values from Team1 on; reordering that
  // enum would mix up the teams.
  for (int k = 0; k < 4; ++k)
    in.teams[k] = stored.containers.names(static_cast<Container>(static_cast<int>(Container::Team1) + k));
  in.ctfTeamText = matchingEntry(kCtfTeamEntries, stored.ctfTeamText);
  in.teamPlayTeamText = matchingEntry(kTeamPlayTeamEntries, stored.teamPlayTeamText);
  in.teamNames = stored.teamNames;
  // 0 means that no strength was chosen, so it is kept out of the clamp, which could turn it into
  // a choice.
  if (stored.humanStrength > 0) in.humanStrength = std::clamp(stored.humanStrength, kMinStrength, kMaxStrength);
  // The skin lists are editable: a skin of the user's own stays in the edit.
  for (int k = 0; k < 4; ++k) {
    // A known skin takes the list's spelling, so a stored "DEFAULT" becomes the "default" that the
    // skin rule compares with. One that is not in the list is taken as stored.
    in.teamSkins[k] = matchingEntry(kTeamSkinEntries, stored.teamSkins[k]);
    if (in.teamSkins[k].empty()) in.teamSkins[k] = stored.teamSkins[k];
  }
  return in;
}

}  // namespace yirl
