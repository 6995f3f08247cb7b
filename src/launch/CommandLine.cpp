#include "launch/CommandLine.h"

#include "files/GamePaths.h"
#include "game/GameSettingsProfile.h"
#include "net/ServerAddress.h"
#include "settings/ProfileReadSession.h"

namespace yirl {

CommandLineInputs readCommandLineInputs(const Profile& profile) {
  const ProfileReadSession session(profile);
  CommandLineInputs in;
  in.ipConnect = profile.GetProfileInt("Game Options", "IPConnect", 0);
  in.ipConnect4 = profile.GetProfileString("Game Options", "IPConnect4", "");
  in.q2Map = profile.GetProfileString("Map", "Q2MAP", "");
  in.port = profile.GetProfileString("Game Options", "Port", "");
  in.host = profile.GetProfileString("Game Options", "Host", "");
  in.dmFlags = loadGameSettings(profile).DMFlags;  // the number the game settings show
  in.serverSets = profile.GetProfileString("Game Options", "ServerSets", "");
  in.botFlags = profile.GetProfileString("Bot Options", "BOTFlags", "");
  return in;
}

std::string connectPortSuffix(const CommandLineInputs& in) {
  if (in.ipConnect4.find(':') != std::string::npos) return "";
  const std::optional<int> port = readServerPort(in.port);
  if (in.port.empty() || !port || *port == kQuake2DefaultPort) return "";
  return ":" + std::to_string(*port);
}

std::string ComposeCommandLine(const CommandLineInputs& in) {
  if (in.ipConnect != 0) return "quake2.exe +set game yir +connect " + in.ipConnect4 + connectPortSuffix(in);

  std::string line = "quake2.exe +set game yir";
  line += " +map ";
  // The kind prefix goes by position alone, whatever its six characters are.
  if (in.q2Map.size() > 6) line += in.q2Map.substr(6);
  line += " +set run_loader 1";
  if (!in.port.empty()) line += " +set port " + in.port;
  if (!in.host.empty()) line += " +set hostname " + in.host;
  line += " +set dmflags " + std::to_string(in.dmFlags);
  line += " " + in.serverSets + " " + in.botFlags + " ";
  return line;
}

std::string batchFilePath(const std::string& q2Folder) { return gamePath(q2Folder, "\\yir\\yirl\\cmd.BAT"); }

std::string batchFileText(const std::string& q2Folder, const std::string& commandLine) {
  // A batch file for cmd.exe: CR LF on every platform.
  return "cd " + q2Folder + "\r\n" + commandLine;
}

WriteResult WriteBatchFile(const std::string& q2Folder, const std::string& commandLine) {
  return writeFileAtomically(batchFilePath(q2Folder), batchFileText(q2Folder, commandLine));
}

}  // namespace yirl
