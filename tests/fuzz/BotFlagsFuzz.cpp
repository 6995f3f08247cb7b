// Fuzz target for the bot fragment: whatever the fields, the mode and the
// limit, the fragment is " +set <name> <value>" pieces in their fixed order,
// " +set ctf 1" first exactly in CTF, each flag 1 only for a field of
// exactly 1, and the two limits present exactly when they name a number. A
// limit raised to a count is stored as the smallest list entry holding it.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bots/BotFlags.h"
#include "bots/LoaderInputs.h"
#include "fuzz/FuzzInput.h"

namespace {

struct Piece {
  std::string name;
  std::string value;
};

// The fragment split at each " +set ": every piece is "<name> <value>".
std::vector<Piece> piecesOf(std::string_view fragment) {
  constexpr std::string_view kSet = " +set ";
  check(fragment.starts_with(kSet) && !fragment.ends_with(' '));
  std::vector<Piece> pieces;
  while (!fragment.empty()) {
    check(fragment.starts_with(kSet));
    fragment.remove_prefix(kSet.size());
    const size_t end = std::min(fragment.find(kSet), fragment.size());
    const std::string_view piece = fragment.substr(0, end);
    const size_t blank = piece.find(' ');
    check(blank != std::string_view::npos && piece.find(' ', blank + 1) == std::string_view::npos);
    pieces.push_back({std::string(piece.substr(0, blank)), std::string(piece.substr(blank + 1))});
    fragment.remove_prefix(end);
  }
  return pieces;
}

void checkLimitPosition(int count) {
  const int position = yirl::limitPositionHolding(count);
  if (count <= 28) {
    check(position == count);
    return;
  }
  check(yirl::limitAtPosition(position) >= std::min(count, 128));
  check(yirl::limitAtPosition(position - 1) < count);  // no smaller entry holds it
}

}  // namespace

void fuzzOne(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  yirl::BotOptionsFields fields;
  for (int* state : {&fields.Cheats, &fields.Vwep, &fields.Tech, &fields.DMGrapple, &fields.DMid}) *state = in.state();
  fields.MaxBots = in.byte() < 0xE0 ? in.byte() % 34 - 1 : in.number();
  fields.MaxClients = in.byte() < 0xE0 ? in.byte() % 34 - 1 : in.number();
  const int mode = in.byte() < 0x80 ? yirl::kModeCtf : in.number();
  std::optional<int> botLimit;
  if (in.byte() >= 0x80) botLimit = in.number();

  const std::vector<Piece> pieces = piecesOf(yirl::composeBotFlags(fields, mode, botLimit));
  size_t at = 0;
  const auto next = [&](std::string_view name, const std::string& value) {
    check(at < pieces.size() && pieces[at].name == name && pieces[at].value == value);
    ++at;
  };
  if (mode == yirl::kModeCtf) next("ctf", "1");
  next("deathmatch", "1");
  const std::array<std::pair<std::string_view, int>, 5> flags = {{{"cheats", fields.Cheats},
                                                                  {"view_weapons", fields.Vwep},
                                                                  {"dmtech", fields.Tech},
                                                                  {"dmgrapple", fields.DMGrapple},
                                                                  {"dmid", fields.DMid}}};
  for (const auto& [name, state] : flags) next(name, state == 1 ? "1" : "0");
  const int bots = botLimit.value_or(yirl::limitAtPosition(fields.MaxBots));
  if (bots != -1) next("max_bots", std::to_string(bots));
  if (const int clients = yirl::limitAtPosition(fields.MaxClients); clients != -1)
    next("maxclients", std::to_string(clients));
  check(at == pieces.size());

  if (botLimit && *botLimit >= 0) checkLimitPosition(*botLimit);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}
