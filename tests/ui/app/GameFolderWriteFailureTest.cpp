// What a player reads when YIRL cannot write its files into the Quake II
// folder: the real cause and what to do about it. Without the mod's folder,
// or where this user may not make YIRL's own folder, the system would only
// say "No such file or directory".
#include <gtest/gtest.h>

#ifndef _WIN32  // permissions
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "launch/LaunchPlan.h"
#include "settings/Profile.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include "ui/app/GameLaunch.h"

namespace {

struct FolderFault {
  const char* what;
  std::function<void(TempDir&)> make;  // makes Quake2/ as the fault has it
  std::vector<std::string> told;       // each must be in the message ("Q2" stands for the folder)
};

std::string withFolder(std::string text, const std::string& folder) {
  for (size_t at = text.find("Q2"); at != std::string::npos; at = text.find("Q2", at + folder.size()))
    text.replace(at, 2, folder);
  return text;
}

}  // namespace

TEST(GameFolderWriteFailure, TheBatchFileMessageNamesTheCauseAndWhatToDo) {
  const FolderFault faults[] = {
      {"no yir folder",
       [](TempDir& dir) { dir.write("Quake2/baseq2/pak0.pak", "PACK"); },
       {"The Quake II folder\nQ2\nholds no yir folder", "Install the YIR mod there", "\"...\" button"}},
      {"a mod folder this user may not write into",
       [](TempDir& dir) {
         dir.write("Quake2/yir/bots.cfg", "");
         ::chmod(dir.file("Quake2/yir").c_str(), 0555);
       },
       {"YIRL may not write into the folder\nQ2/yir\n(Permission denied)", "Make it writable for your user",
        "copy Quake II with the YIR mod into a folder of your own"}},
      {"YIRL's own folder write-protected",
       [](TempDir& dir) {
         dir.write("Quake2/yir/yirl/readme.txt", "");
         ::chmod(dir.file("Quake2/yir/yirl").c_str(), 0555);
       },
       {"YIRL may not write into the folder\nQ2/yir/yirl\n(Permission denied)"}},
      {"a write-protected batch file",
       [](TempDir& dir) {
         dir.write("Quake2/yir/yirl/cmd.BAT", "old");
         ::chmod(dir.file("Quake2/yir/yirl/cmd.BAT").c_str(), 0444);
       },
       {"YIRL may not write the file\nQ2/yir/yirl/cmd.BAT\n(Permission denied)"}},
  };
  for (const FolderFault& fault : faults) {
    SCOPED_TRACE(fault.what);
    TempDir dir;
    dir.write("config/yirl.ini", "");
    openFolderToEveryone(dir.file("config"));
    fault.make(dir);
    openFolderToEveryone(dir.file("Quake2"));  // reachable; the modes inside stay as the fault made them
    const std::string folder = dir.file("Quake2");
    const int code = runUnprivileged([&] {
      yirl::Profile profile(dir.file("config/yirl.ini"));
      FakePlatform platform;
      AppContext context{profile, platform};
      QStringList told;
      const LaunchOutcome outcome =
          writeAndStartGame(context, folder, yirl::planLaunch(profile, folder, "(D_M) Q2DM1", ""), false,
                            [&told](const QString& text) { told << text; });
      if (outcome.written || told.isEmpty()) return 1;
      const std::string message = told.first().toStdString();
      int result = message.find("No such file or directory") != std::string::npos ? 2 : 0;
      for (const std::string& part : fault.told)
        if (message.find(withFolder(part, folder)) == std::string::npos) result = 3;
      if (result != 0) std::fprintf(stderr, "%s\n", message.c_str());
      return result;
    });
    EXPECT_EQ(code, 0) << "1: written or nothing told, 2: the system's words for a missing folder, 3: a part missing";
  }
}

#endif
