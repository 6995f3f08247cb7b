/*
 * Puts the launch button's tooltip together: the server's answer, if any, then the command wrapped
 * between words, or the reason why nothing can start.
 */
#include "launch/LaunchToolTip.h"

#include "launch/LaunchScript.h"

namespace yirl {

namespace {

std::string wrappedBetweenWords(const std::vector<std::string>& words) {
  std::string text;
  std::size_t lineLength = 0;
  for (const std::string& word : words) {
    if (text.empty()) {
      text = word;
      lineLength = word.size();
    } else if (lineLength + 1 + word.size() + 2 <= kToolTipLineWidth) {  // room for the " \" or " ^"
      text += ' ' + word;
      lineLength += 1 + word.size();
    } else {
      text += std::string(kToolTipLineBreak) + word;
      // The new line starts with the two blanks that end kToolTipLineBreak, so they count towards
      // its width.
      lineLength = 2 + word.size();
    }
  }
  return text;
}

}  // namespace

std::string launchToolTip(const LaunchPlan& plan, const std::string& serverAnswer) {
  std::string text = serverAnswer.empty() ? std::string() : serverAnswer + "\n\n";
  return text + (plan.start ? wrappedBetweenWords(launchPreviewWords(plan)) : plan.problem);
}

}  // namespace yirl
