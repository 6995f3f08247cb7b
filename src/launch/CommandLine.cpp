#include "launch/CommandLine.h"

#include <algorithm>

#include "files/GamePaths.h"
#include "game/GameSettingsProfile.h"
#include "net/ServerAddress.h"
#include "settings/ProfileReadSession.h"

namespace yirl {
namespace {

// What cmd.exe reads in a line of a batch file as an operator, an escape or
// the start and end of quoted text; control characters would end or garble
// the line. A per cent sign is not among them: the batch file doubles it,
// and doubled it is plain text, quoted or not.
bool cmdReadsSpecially(unsigned char c) {
  return c < 0x20 || c == 0x7F || std::string_view("&|<>^\"").find(static_cast<char>(c)) != std::string_view::npos;
}

// A profile value as one harmless word for cmd.exe: as it stands when it
// holds nothing cmd.exe reads specially, else in double quotes, inside
// which & | < > ^ are plain text. Its own quotes and control characters are
// dropped, so no quote of the value can end ours. The per cent signs are the
// batch file's to double (batchFileText).
std::string batchSafe(std::string_view value, bool quoteBlanks = false) {
  const auto needsQuotes = [quoteBlanks](char c) {
    return cmdReadsSpecially(static_cast<unsigned char>(c)) || (quoteBlanks && c == ' ');
  };
  if (std::none_of(value.begin(), value.end(), needsQuotes)) return std::string(value);
  std::string quoted = "\"";
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    if (c != '"' && byte >= 0x20 && byte != 0x7F) quoted += c;
  }
  return quoted + "\"";
}

// A value the game reads as one: the game reads its command line as console
// text, where a double-quoted word is one value, so a value with a blank
// goes in double quotes too.
std::string gameValue(std::string_view value) { return batchSafe(value, true); }

// A stored fragment of several words: each word made safe on its own, so
// the blanks between them still part the game's words.
std::string batchSafeWords(std::string_view fragment) {
  std::string safe;
  size_t at = 0;
  while (at < fragment.size()) {
    const size_t blank = fragment.find(' ', at);
    const size_t end = blank == std::string_view::npos ? fragment.size() : blank;
    safe += batchSafe(fragment.substr(at, end - at));
    if (blank == std::string_view::npos) break;
    safe += ' ';
    at = blank + 1;
  }
  return safe;
}

std::string doubledPerCentSigns(std::string_view text) {
  std::string doubled;
  doubled.reserve(text.size());
  for (const char c : text) {
    doubled += c;
    if (c == '%') doubled += '%';
  }
  return doubled;
}

}  // namespace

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
  if (in.ipConnect != 0) return "quake2.exe +set game yir +connect " + gameValue(in.ipConnect4) + connectPortSuffix(in);

  std::string line = "quake2.exe +set game yir";
  line += " +map ";
  // The kind prefix goes by position alone, whatever its six characters are.
  if (in.q2Map.size() > 6) line += gameValue(std::string_view(in.q2Map).substr(6));
  line += " +set run_loader 1";
  if (!in.port.empty()) line += " +set port " + gameValue(in.port);
  if (!in.host.empty()) line += " +set hostname " + gameValue(in.host);
  line += " +set dmflags " + std::to_string(in.dmFlags);
  line += " " + batchSafeWords(in.serverSets) + " " + batchSafeWords(in.botFlags) + " ";
  return line;
}

std::string batchFilePath(const std::string& q2Folder) { return gamePath(q2Folder, "\\yir\\yirl\\cmd.BAT"); }

std::string batchFileText(const std::string& q2Folder, const std::string& commandLine) {
  // A batch file for cmd.exe: CR LF on every platform. cmd.exe expands per
  // cent signs even inside quotes; doubled, each stands for itself.
  return doubledPerCentSigns("cd " + batchSafe(q2Folder) + "\r\n" + commandLine);
}

WriteResult WriteBatchFile(const std::string& q2Folder, const std::string& commandLine) {
  return writeFileAtomically(batchFilePath(q2Folder), batchFileText(q2Folder, commandLine));
}

}  // namespace yirl
