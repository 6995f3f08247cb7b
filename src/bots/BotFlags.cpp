/*
 * Composes the " +set name value" fragment from the bot option fields and runs the step that
 * stores it. composeBotFlags builds the text for both other paths: confirmBotOptions stores its
 * result, and rebuiltBotFlags composes again to compare with a stored fragment. The raised bot
 * limit ties them together, since the fragment then carries the exact player count while MaxBots
 * holds a list position.
 */
#include "bots/BotFlags.h"

#include <array>
#include <charconv>

#include "bots/LoaderInputs.h"
#include "settings/ProfileBatch.h"

namespace yirl {
namespace {

struct FlagPiece {
  std::string_view name;
  int BotOptionsFields::*field;
};

using F = BotOptionsFields;
constexpr std::array<FlagPiece, 5> kFlagPieces = {{
    {"cheats", &F::Cheats},
    {"view_weapons", &F::Vwep},
    {"dmtech", &F::Tech},
    {"dmgrapple", &F::DMGrapple},
    {"dmid", &F::DMid},
}};

// Up to here a position equals the number it shows; positions 29, 30 and 31 show 32, 64 and 128.
constexpr int kLastPlainPosition = 28;

}  // namespace

std::string composeBotFlags(const BotOptionsFields& fields, int storedMode, std::optional<int> botLimit) {
  std::string flags;
  if (storedMode == kModeCtf) flags += " +set ctf 1";
  flags += " +set deathmatch 1";
  // A field counts as on at exactly 1, so a 2 or a -1 is written as 0.
  for (const FlagPiece& piece : kFlagPieces)
    flags += " +set " + std::string(piece.name) + (fields.*piece.field == 1 ? " 1" : " 0");
  // A position that names no entry of its list leaves its piece out.
  if (const int bots = botLimit.value_or(limitAtPosition(fields.MaxBots)); bots != -1)
    flags += " +set max_bots " + std::to_string(bots);
  if (const int clients = limitAtPosition(fields.MaxClients); clients != -1)
    flags += " +set maxclients " + std::to_string(clients);
  return flags;
}

std::string rebuiltBotFlags(const BotOptionsFields& fields, int storedMode, std::string_view stored) {
  constexpr std::string_view kLimit = " +set max_bots ";
  if (const size_t at = stored.find(kLimit); at != std::string_view::npos) {
    const std::string_view digits = stored.substr(at + kLimit.size());
    int count = 0;
    // Parsing stops at the first non-digit, so a maxclients piece may follow the number. What
    // follows is checked by the whole-text comparison below.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    // With MaxBots at position 29 (limit 32) a stored 30 is tried and a 40 is not. With no
    // selection the limit is -1, which no positive count passes.
    if (error == std::errc() && count > 0 && count <= limitAtPosition(fields.MaxBots)) {
      std::string raised = composeBotFlags(fields, storedMode, count);
      if (raised == stored) return raised;
    }
  }
  return composeBotFlags(fields, storedMode);
}

std::string botLimitQuestion(int loadedPlayerCount, int botLimit) {
  return "YIRL calculates that current settings will load " + std::to_string(loadedPlayerCount) +
         " players\nin your next game.\nThe max_bots setting on the Bot Options page is set to only " +
         std::to_string(botLimit) +
         ",\nwhich means that not all of the bots chosen will be able to join\nthe game.\nShould YIRL fix this "
         "automatically by increasing max_bots?";
}

int limitPositionHolding(int count) {
  // A count of 28 returns 28; 30 goes on to the loop and returns 29, the position showing 32.
  if (count <= kLastPlainPosition) return count;
  for (int position = kLastPlainPosition + 1; position < kLimitListSize; ++position)
    if (limitAtPosition(position) >= count) return position;
  return kLimitListSize - 1;
}

BotOptionsConfirmation confirmBotOptions(Profile& profile, BotOptionsFields& fields, int loadedPlayerCount,
                                         const std::function<bool(const std::string&)>& askYesNo) {
  std::optional<int> botLimit;
  const int shownLimit = limitAtPosition(fields.MaxBots);
  if (shownLimit < loadedPlayerCount && askYesNo(botLimitQuestion(loadedPlayerCount, shownLimit))) {
    // Changed before the fields are stored, so the profile gets the raised position. For 30
    // players and a limit of 8, MaxBots becomes 29 and the fragment says max_bots 30.
    fields.MaxBots = limitPositionHolding(loadedPlayerCount);
    botLimit = loadedPlayerCount;
  }
  BotOptionsConfirmation result;
  ProfileBatch batch(profile);
  result.stored = storeBotOptionsFields(profile, fields);
  result.botFlags = composeBotFlags(fields, profile.GetProfileInt("Players", "Mode", 1), botLimit);
  // The write stands left of && so that it runs even when storing the fields failed; the commit
  // below is ordered the same way.
  result.stored = profile.WriteProfileString("Bot Options", "BOTFlags", result.botFlags) && result.stored;
  result.stored = batch.commit() && result.stored;
  return result;
}

}  // namespace yirl
