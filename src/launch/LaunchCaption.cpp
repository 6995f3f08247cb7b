/*
 * Picks the launch button's text from three stored values. The profile overload reads them and
 * passes them to the plain one, where dedicated is tested first and so wins over a connect
 * setting.
 */
#include "launch/LaunchCaption.h"

namespace yirl {

std::string launchCaption(int dedicated, int ipConnect, const std::string& ipConnect4) {
  if (dedicated != 0) return "LAUNCH\nDEDICATED\nYIR SERVER";
  if (ipConnect != 0) return "CONNECT TO:\n" + ipConnect4;
  return "LAUNCH\nYIR!";
}

std::string launchCaption(const Profile& profile) {
  return launchCaption(profile.GetProfileInt("Game Options", "Dedicated", 0),
                       profile.GetProfileInt("Game Options", "IPConnect", 0),
                       profile.GetProfileString("Game Options", "IPConnect4", ""));
}

}  // namespace yirl
