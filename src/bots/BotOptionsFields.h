// The bot options dialog's check-box and list fields, their profile keys and
// the defaults a missing key takes. The main dialog loads them before the
// bot options run and stores them after a confirmed run.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "settings/Profile.h"

namespace yirl {

// A check box is 1 or 0; a list position is the zero-based entry, -1 for none.
struct BotOptionsFields {
  int AllowBotChat = 0;
  int AllowClientCommands = 0;
  int ShowBotConnectInfo = 0;
  int BotAutoSkill = 0;
  int BotFreeClients = -1;  // kept only to be stored back unchanged
  int MaxClients = -1;
  int BotNum = -1;
  int Skill = -1;
  int HandicapEnable = 0;
  int AllowGrapple = 0;
  int Radio = 0;
  int Chatcentre = 0;
  int Tracking = 0;
  int PingProp = 0;
  int Cheats = 0;
  int Vwep = 0;
  int Tech = 0;
  int DMGrapple = 0;
  int DMid = 0;
  int Spiderman = 0;
  int map_change = 0;
  int MaxBots = -1;
  int AutoGrapple = 0;
  int GloatGlow = 0;
  int AIM = 0;

  bool operator==(const BotOptionsFields&) const = default;
};

struct BotOptionsFieldKey {
  std::string_view section;
  std::string_view key;
  int defaultValue;
  int BotOptionsFields::*field;
};

// Every field that has a key, in the order the fields are declared.
std::span<const BotOptionsFieldKey> botOptionsFieldKeys();

// Every field from its key, a missing key taking its default.
BotOptionsFields loadBotOptionsFields(const Profile& profile);

// Every field under its key; false when a value could not be stored.
bool storeBotOptionsFields(Profile& profile, const BotOptionsFields& fields);

// The entries of the client and bot limit lists: "0" to "28", then "32",
// "64" and "128". A position stands for the number its entry shows.
inline constexpr int kLimitListSize = 32;
std::string limitListEntry(int position);
// The number shown at `position`, or -1 when it names no entry.
int limitAtPosition(int position);

}  // namespace yirl
