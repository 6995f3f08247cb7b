/*
 * Ties each saved bot option to its profile section, key and default in one table. Loading and
 * storing both walk that table, so the two can't disagree about a key. The limit list helpers are
 * separate: they turn a list position into the number shown there and touch no profile.
 */
#include "bots/BotOptionsFields.h"

#include "settings/ProfileReadSession.h"

namespace yirl {
namespace {

constexpr std::string_view kBot = "Bot Options";
constexpr std::string_view kInternet = "Internet Bot Options";

using F = BotOptionsFields;
constexpr BotOptionsFieldKey kKeys[] = {
    {kBot, "AllowBotChat", 1, &F::AllowBotChat},
    {kBot, "AllowClientCommands", 1, &F::AllowClientCommands},
    {kBot, "ShowBotConnectInfo", 1, &F::ShowBotConnectInfo},
    {kBot, "BotAutoSkill", 0, &F::BotAutoSkill},
    {kBot, "BotFreeClients", 14, &F::BotFreeClients},
    {kBot, "MaxClients", 4, &F::MaxClients},
    {kBot, "BotNum", 0, &F::BotNum},
    {kBot, "Skill", 0, &F::Skill},
    {kInternet, "HandicapEnable", 0, &F::HandicapEnable},
    {kInternet, "AllowGrapple", 1, &F::AllowGrapple},
    {kInternet, "Radio", 0, &F::Radio},
    {kInternet, "Chatcentre", 1, &F::Chatcentre},
    {kInternet, "Tracking", 1, &F::Tracking},
    {kInternet, "PingProp", 0, &F::PingProp},
    {kBot, "Cheats", 0, &F::Cheats},
    {kBot, "Vwep", 0, &F::Vwep},
    {kBot, "Tech", 0, &F::Tech},
    {kBot, "DMGrapple", 0, &F::DMGrapple},
    {kBot, "DMid", 0, &F::DMid},
    {kInternet, "Spiderman", 1, &F::Spiderman},
    {kBot, "map_change", 0, &F::map_change},
    {kBot, "MaxBots", 12, &F::MaxBots},
    {kBot, "AutoGrapple", 0, &F::AutoGrapple},
    {kBot, "GloatGlow", 1, &F::GloatGlow},
    {kBot, "AIM", 0, &F::AIM},
};

// Positions 29, 30 and 31 show these. With 0 to 28 they make up the 32 entries of kLimitListSize,
// so a change here must change that constant too.
constexpr int kLimitsPastTheRun[] = {32, 64, 128};
constexpr int kLastOfTheRun = 28;

}  // namespace

std::span<const BotOptionsFieldKey> botOptionsFieldKeys() { return kKeys; }

BotOptionsFields loadBotOptionsFields(const Profile& profile) {
  const ProfileReadSession session(profile);
  BotOptionsFields fields;
  for (const BotOptionsFieldKey& k : kKeys) fields.*k.field = profile.GetProfileInt(k.section, k.key, k.defaultValue);
  return fields;
}

bool storeBotOptionsFields(Profile& profile, const BotOptionsFields& fields) {
  // The write stands before the && in the loop, so one failed key doesn't stop the later ones from
  // being written.
  bool stored = true;
  for (const BotOptionsFieldKey& k : kKeys)
    stored = profile.WriteProfileInt(k.section, k.key, fields.*k.field) && stored;
  return stored;
}

int limitAtPosition(int position) {
  if (position < 0 || position >= kLimitListSize) return -1;
  if (position <= kLastOfTheRun) return position;
  // Position 29 gives index 29 - 28 - 1 = 0, so 32; position 31 gives index 2, so 128.
  return kLimitsPastTheRun[position - kLastOfTheRun - 1];
}

// A position outside the list gives the text "-1".
std::string limitListEntry(int position) { return std::to_string(limitAtPosition(position)); }

}  // namespace yirl
