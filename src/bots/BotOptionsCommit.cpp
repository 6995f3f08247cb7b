/*
 * Carries out the confirmation of the bot options: one cleaned snapshot feeds the profile keys,
 * loader.cfg and the player count, so the three agree. The profile writes run inside one batch,
 * with loader.cfg written midway, and a failed file write does not stop the later steps. The count
 * is returned and also left in the process-wide LoadedPlayerCount. The failure message is built
 * afterwards from the returned result.
 */
#include "bots/BotOptionsCommit.h"

#include "bots/ProcessWide.h"
#include "files/GameFileFailure.h"
#include "files/GamePaths.h"
#include "settings/ProfileBatch.h"

namespace yirl {
namespace {

constexpr std::string_view kInternet = "Internet Bot Options";
constexpr std::string_view kBot = "Bot Options";

// A container is its "total", then one key per entry named by its 1-based
// position. Keys above the new total stay behind; readers stop at "total".
void storeContainer(Profile& profile, std::string_view section, const std::vector<std::string>& names) {
  // Three names give total 3 and the keys "1", "2" and "3"; an empty list still writes total 0,
  // which empties the container for readers.
  profile.WriteProfileInt(section, "total", static_cast<int>(names.size()));
  for (size_t i = 0; i < names.size(); ++i) profile.WriteProfileString(section, std::to_string(i + 1), names[i]);
}

void storeCtf(Profile& profile, const LoaderInputs& in) {
  storeContainer(profile, "PlayersCTFRED", in.red);
  storeContainer(profile, "PlayersCTFBLUE", in.blue);
  profile.WriteProfileString("PlayersCTF", "Choose Team", in.ctfTeamText);
}

void storeTeamPlay(Profile& profile, const LoaderInputs& in) {
  const auto sectionOf = [](size_t k) { return "PlayersTEAM" + std::to_string(k + 1); };
  for (size_t k = 0; k < in.teams.size(); ++k) storeContainer(profile, sectionOf(k), in.teams[k]);
  profile.WriteProfileString("PlayersTEAM", "Choose Team", in.teamPlayTeamText);
  // These are the names and skins after their default rules, the same ones loader.cfg gets. A
  // second team left unnamed is stored as "team2" under PlayersTEAM2, and a team that does not
  // play stores the skin "default".
  const auto names = teamPlayNames(in);
  for (size_t k = 0; k < names.size(); ++k) profile.WriteProfileString(sectionOf(k), "Name", names[k]);
  const auto skins = teamPlaySkins(in);
  for (size_t k = 0; k < skins.size(); ++k) profile.WriteProfileString(sectionOf(k), "Skin", skins[k]);
}

}  // namespace

std::string loaderCfgPath(const Profile& profile) {
  return gamePath(profile.GetProfileString("Setup", "Q2PATH", ""), "\\yir\\loader.cfg");
}

BotOptionsCommitResult commitBotOptions(Profile& profile, const LoaderInputs& shown, LineEnd lineEnd) {
  // A name the settings file cannot keep would be refused there and kept in
  // loader.cfg: both get the same one-line names.
  const LoaderInputs in = withOneLineNames(shown);
  // Cleared first, so a count from an earlier confirmation does not stay visible while this one
  // runs.
  LoadedPlayerCount = 0;
  // Opened before the first write and committed after the last; a profile write added to this
  // function belongs between the two.
  ProfileBatch batch(profile);
  profile.WriteProfileInt(kInternet, "Handicap", in.Handicap);
  profile.WriteProfileInt(kInternet, "WeaponTravelSpeed", in.WeaponTravelSpeed);
  profile.WriteProfileInt(kInternet, "WeaponRepeatSpeed", in.WeaponRepeatSpeed);
  profile.WriteProfileInt(kInternet, "Homing", in.Homing);
  profile.WriteProfileInt(kInternet, "GrappleSpeed", in.GrappleSpeed);
  profile.WriteProfileInt(kBot, "FragLimit", in.FragLimit);
  profile.WriteProfileInt(kBot, "CaptureLimit", in.CaptureLimit);
  profile.WriteProfileInt(kBot, "TimeLimit", in.TimeLimit);

  BotOptionsCommitResult result;
  result.loaderCfgPath = loaderCfgPath(profile);
  const std::string playerName = profile.GetProfileString("Setup", "ClientName", "player");
  // The result is kept rather than returned early, because the settings below are stored either
  // way.
  result.loaderCfgWritten = writeFileAtomically(result.loaderCfgPath, composeLoaderCfg(in, playerName, lineEnd));
  // On failure the error text is replaced by one built from the game folder and the path, which
  // loaderCfgFailureMessage later shows.
  if (!result.loaderCfgWritten)
    result.loaderCfgWritten.error = gameFileWriteFailure(profile.GetProfileString("Setup", "Q2PATH", ""),
                                                         result.loaderCfgPath, result.loaderCfgWritten);

  profile.WriteProfileInt(kBot, "BotVelocity", in.velocityIndex);
  profile.WriteProfileInt("Players", "Mode", in.mode);
  // 0 means that no strength was chosen; the key then keeps what it held.
  if (in.humanStrength > 0) profile.WriteProfileInt("Players", "HumanStrength", in.humanStrength);
  switch (in.mode) {
    case kModeDeathMatch:
      storeContainer(profile, "PlayersDM", in.deathmatch);
      break;
    case kModeCtf:
      storeCtf(profile, in);
      break;
    case kModeTeamPlay:
      storeTeamPlay(profile, in);
      break;
    // Random mode ends here: it has a bot count and no container to store.
    default:
      break;
  }
  batch.commit();  // a failure is told by the profile's failure handler
  // Cleaning shortens names but removes none from the lists, so this equals the count for the
  // inputs as shown.
  result.loadedPlayerCount = loadedPlayerCount(in);
  LoadedPlayerCount = result.loadedPlayerCount;
  return result;
}

std::string loaderCfgFailureMessage(const BotOptionsCommitResult& result) {
  if (result.loaderCfgWritten) return {};
  return "YIRL could not write the bot loader script\n" + result.loaderCfgPath + "\n\n" +
         result.loaderCfgWritten.error + "\n\nThe bots will not load as chosen until it can be written.";
}

}  // namespace yirl
