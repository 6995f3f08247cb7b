/*
 * Words the launch for the player in two texts: a button caption and a line on whether master
 * servers list the hosted server. Each text has one overload that works from plain values and one
 * that reads "Game Options" from a Profile and hands the values on, so the wording is decided in
 * one place.
 */
#include "launch/LaunchCaption.h"

#include "launch/CommandLine.h"
#include "net/BrowserSettings.h"

namespace yirl {

std::string launchCaption(int dedicated, int ipConnect, const std::string& ipConnect4) {
  // A dedicated server wins over a connect when both flags are set.
  if (dedicated != 0) return "LAUNCH\nDEDICATED\nYIR SERVER";
  if (ipConnect != 0) return "CONNECT TO:\n" + ipConnect4;
  return "LAUNCH\nYIR!";
}

std::string launchCaption(const Profile& profile) {
  CommandLineInputs connect;
  connect.ipConnect4 = profile.GetProfileString("Game Options", "IPConnect4", "");
  connect.port = profile.GetProfileString("Game Options", "Port", "");
  // The port a connect joins, as its command line names it.
  return launchCaption(profile.GetProfileInt("Game Options", "Dedicated", 0),
                       profile.GetProfileInt("Game Options", "IPConnect", 0),
                       connect.ipConnect4 + connectPortSuffix(connect));
}

std::string serverLine(bool dedicated, bool isPublic, const std::vector<std::string>& masters) {
  if (!dedicated) return "";
  if (!isPublic) return "Dedicated server, not public: no master server lists it.";
  if (masters.empty()) return "Dedicated server, public, but the server browser's masters name no master to tell.";
  std::string line = "Dedicated server, public: listed on ";
  // The separator goes before each name but the first: "a" and "b" give "listed on a, b."
  for (std::size_t i = 0; i < masters.size(); ++i) line += (i ? ", " : "") + masters[i];
  return line + ".";
}

std::string serverLine(const Profile& profile) {
  return serverLine(profile.GetProfileInt("Game Options", "Dedicated", 0) != 0,
                    profile.GetProfileInt("Game Options", "Public", 0) != 0,
                    udpMasters(loadBrowserSettings(profile).masters));
}

}  // namespace yirl
