// The Quake II command line and the batch file that runs it. Both are
// composed from a snapshot of profile values, so every form can be produced
// and checked without the main dialog.
#pragma once

#include <string>

#include "files/FileIo.h"
#include "settings/Profile.h"

namespace yirl {

struct CommandLineInputs {
  int ipConnect = 0;
  std::string ipConnect4;
  std::string q2Map;  // the map entry with its six-character kind prefix
  std::string port;
  std::string host;
  int dmFlags = 0;
  std::string serverSets;
  std::string botFlags;
};

CommandLineInputs readCommandLineInputs(const Profile& profile);

// ":port" for the connect form when the port edit names a port other than
// Quake II's default one and the address carries none of its own; else
// empty. Only a well-formed port is ever added.
std::string connectPortSuffix(const CommandLineInputs& inputs);

// The connect form when ipConnect is set (joining the port the connect
// form names), else the game form. A stored value (and each word of a
// stored fragment) that holds a character cmd.exe reads specially,
// & | < > ^ " or a control character, goes in double quotes, without its
// own quotes and control characters: a hand-edited profile or a shared setup
// never adds a command to the batch file. A value with a blank goes in
// double quotes too, so the game reads it as one value.
std::string ComposeCommandLine(const CommandLineInputs& inputs);

// Q2PATH followed by "\yir\yirl\cmd.BAT".
std::string batchFilePath(const std::string& q2Folder);
// "cd " and the folder (in double quotes when cmd.exe would read it
// specially), CR LF, then the command line with no line end; every per cent
// sign doubled, so cmd.exe passes it on as it stands.
std::string batchFileText(const std::string& q2Folder, const std::string& commandLine);
WriteResult WriteBatchFile(const std::string& q2Folder, const std::string& commandLine);

}  // namespace yirl
