/*
 * Turns a dmflags number back into captions by walking, in table order, the same rows that
 * computeDMFlags adds up.
 */
#include "game/DmflagsText.h"

#include "game/GameSettings.h"

namespace yirl {

DecodedDmflags decodeDmflags(int dmflags) {
  DecodedDmflags decoded;
  int known = 0;
  for (const RuleFlag& flag : ruleFlags()) {
    known |= flag.dmflagsValue;
    // "Allow Health" and "Allow Armour" are checked when their bit is clear.
    if (((dmflags & flag.dmflagsValue) != 0) == flag.addsWhenChecked) decoded.on.emplace_back(flag.caption);
  }
  // Bits outside the table, such as 32, are kept for the text to report.
  decoded.otherBits = dmflags & ~known;
  return decoded;
}

std::string dmflagsText(int dmflags) {
  const DecodedDmflags decoded = decodeDmflags(dmflags);
  std::string text;
  for (const std::string& caption : decoded.on) text += (text.empty() ? "" : ", ") + caption;
  if (decoded.otherBits != 0)
    text += (text.empty() ? "" : ", ") + std::string("other bits ") + std::to_string(decoded.otherBits);
  // 2049 gives "none", as its bits 1 and 2048 uncheck Allow Health and Allow Armour; 0 gives those
  // two captions.
  return text.empty() ? "none" : text;
}

}  // namespace yirl
