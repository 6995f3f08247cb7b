// A snapshot of everything the bot options' confirmation reads from the
// dialog: plain values, so that loader.cfg and the stored keys can be
// produced and checked without a window.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "bots/BotOptionsFields.h"

namespace yirl {

// Game mode and team codes, shared by the mode and team buttons.
enum GameModeCode : int {
  kModeDeathMatch = 1,
  kModeCtf = 2,
  kTeamRed = 3,
  kTeamBlue = 4,
  kModeTeamPlay = 5,
  kTeam1 = 6,  // to kTeam1 + 3 for team 4
  kModeRandom = 10,
};

struct LoaderInputs {
  BotOptionsFields fields;  // check boxes and list positions after the controls were read

  // Slider and spin positions.
  int Handicap = 0;
  int WeaponTravelSpeed = 1;
  int WeaponRepeatSpeed = 1;
  int Homing = 0;
  int GrappleSpeed = 1;
  int FragLimit = 0;
  int CaptureLimit = 0;
  int TimeLimit = 0;

  int velocityIndex = -1;       // selected entry of the velocity list, -1 for none
  std::string globalSkillText;  // text of the selected global skill entry, empty for none
  int botStyleIndex = -1;       // selected entry of the bot style list, -1 for none
  int randomBotCount = 0;       // selected entry of the spawn list (equals the number shown)

  int mode = kModeDeathMatch;
  std::vector<std::string> deathmatch, red, blue;
  std::array<std::vector<std::string>, 4> teams;
  std::string ctfTeamText;               // "Blue", "Red", "NONE" or empty
  std::string teamPlayTeamText;          // "team1" to "team4", "NONE" or empty
  std::array<std::string, 4> teamNames;  // as typed
  std::array<std::string, 4> teamSkins;  // selected skin text, empty for none
  int humanStrength = 0;                 // "Your strength:" once chosen, 0 while it follows the roster

  bool operator==(const LoaderInputs&) const = default;
};

}  // namespace yirl
