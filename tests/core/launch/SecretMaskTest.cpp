/*
 * Checks that passwords are masked in output that arrives in pieces. Text goes through pass()
 * piece by piece; what might be the beginning of a password is held back until later text decides,
 * and finish() gives out what is still held at the end. The tests therefore look both at the
 * joined result, which must not depend on where the pieces break, and at what the first piece
 * shows at once.
 */
#include "launch/SecretMask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The mask keeps text between calls, so the pieces must go in order and finish() must come last,
// or a held-back ending would be lost. Taking the mask by value leaves the caller's own unchanged.
std::string shown(yirl::SecretMask mask, const std::vector<std::string>& pieces) {
  std::string text;
  for (const std::string& piece : pieces) text += mask.pass(piece);
  return text + mask.finish();
}

// What the game's server prints for a remote command (sv_conless.c,
// SVC_RemoteCommand), with the server's and the RCON password.
const std::string kRconPrinted = "Rcon from [127.0.0.1]:40412:\nrcon \"admin pw\" status\n";

}  // namespace

TEST(SecretMask, MasksEveryPasswordWhereverThePiecesOfOutputBreak) {
  const std::vector<std::string> secrets{"join me", "admin pw"};
  const std::string text = kRconPrinted + "Bad rcon from [127.0.0.1]:40412:\nrcon \"join me\" kick 1\n";
  // Both passwords become eight stars, though one has seven characters and the other eight, so the
  // mask does not tell their length.
  const std::string masked =
      "Rcon from [127.0.0.1]:40412:\nrcon \"********\" status\n"
      "Bad rcon from [127.0.0.1]:40412:\nrcon \"********\" kick 1\n";
  EXPECT_EQ(shown(yirl::SecretMask(secrets), {text}), masked);
  // The log is read as the engine writes it: any byte may end a piece.
  for (std::size_t cut = 0; cut <= text.size(); ++cut)
    for (std::size_t second = cut; second <= text.size(); second += 7)
      EXPECT_EQ(
          shown(yirl::SecretMask(secrets), {text.substr(0, cut), text.substr(cut, second - cut), text.substr(second)}),
          masked)
          << "cut at " << cut << " and " << second;
}

TEST(SecretMask, HoldsBackOnlyWhatMayStartAPasswordAndMasksTheLongerOfTwo) {
  const struct {
    const char* what;
    std::vector<std::string> secrets;
    std::vector<std::string> pieces;
    std::string firstPiece;  // what the first piece shows at once
    std::string all;
  } cases[] = {
      {"no password", {}, {"rcon \"x\" status\n", "more"}, "rcon \"x\" status\n", "rcon \"x\" status\nmore"},
      {"an empty password masks nothing", {""}, {"abc"}, "abc", "abc"},
      {"the start of one waits", {"admin pw"}, {"ok\nrcon \"adm", "in pw\""}, "ok\nrcon \"", "ok\nrcon \"********\""},
      {"a start that does not go on shows", {"admin pw"}, {"adm", "iral\n"}, "", "admiral\n"},
      {"a start at the very end shows at the end", {"admin pw"}, {"say adm"}, "say ", "say adm"},
      {"one password starting the other", {"admin", "admin pw"}, {"admin p", "w admin!"}, "", "******** ********!"},
      {"the shorter alone", {"admin", "admin pw"}, {"admin p", "x"}, "", "******** px"},
      {"back to back", {"pw"}, {"pwpwp", "w"}, "****************", "************************"},
  };
  // With admin and admin pw as passwords, "admin p" shows nothing yet, since either may still
  // match. A following w completes the longer one; an x rules it out, so admin is masked and " px"
  // shows.
  for (const auto& c : cases) {
    yirl::SecretMask mask(c.secrets);
    EXPECT_EQ(mask.pass(c.pieces[0]), c.firstPiece) << c.what;
    // A new mask is needed here, because the one above has already taken in the first piece.
    EXPECT_EQ(shown(yirl::SecretMask(c.secrets), c.pieces), c.all) << c.what;
  }
}
