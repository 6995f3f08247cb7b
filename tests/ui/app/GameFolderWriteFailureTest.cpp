// What a player reads when YIRL cannot write its files into the Quake II
// folder: the real cause and what to do about it. Without the mod's folder,
// or where this user may not make YIRL's own folder, the system would only
// say "No such file or directory".
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "launch/LaunchPlan.h"
#include "settings/Profile.h"
#include "support/FakePlatform.h"
#include "support/Native.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"
#include "ui/app/GameLaunch.h"

namespace {

struct FolderFault {
  const char* what;
  std::function<void(TempDir&)> make;            // makes Quake2/ as the fault has it
  decltype(&runWithFileWriteProtected) protect;  // what refuses the write, and where
  const char* refused;
  std::vector<std::string> told;  // each must be in the message ("Q2" stands for the folder)
};

int asItIs(const std::string&, const std::function<int()>& body) { return body(); }

std::string withFolder(std::string text, const std::string& folder) {
  for (size_t at = text.find("Q2"); at != std::string::npos; at = text.find("Q2", at + folder.size()))
    text.replace(at, 2, folder);
  return text;
}

}  // namespace

TEST(GameFolderWriteFailure, TheBatchFileMessageNamesTheCauseAndWhatToDo) {
  const std::string fileRefusal = "(" + fileWriteProtectionReason() + ")";
  const std::string folderRefusal = "(" + folderWriteProtectionReason() + ")";
  const FolderFault faults[] = {
      {"no yir folder",
       [](TempDir& dir) { dir.write("Quake2/baseq2/pak0.pak", "PACK"); },
       asItIs,
       "Quake2",
       {"The Quake II folder\nQ2\nholds no yir folder", "Install the YIR mod there", "\"...\" button"}},
#ifdef _WIN32
      // Windows refuses a new file in a folder through the folder's access
      // list, which wine, run as root, does not check: a batch file that
      // another program holds open stands in for both folder faults there.
      {"a batch file another program holds",
       [](TempDir& dir) { dir.write("Quake2/yir/yirl/cmd.BAT", "old"); },
       runWithFolderWriteProtected,
       "Quake2/yir/yirl",
       {nativePath("Q2/yir/yirl/cmd.BAT"), folderWriteProtectionReason()}},
#else
      {"a mod folder this user may not write into",
       [](TempDir& dir) { dir.write("Quake2/yir/bots.cfg", ""); },
       runWithFolderWriteProtected,
       "Quake2/yir",
       {"YIRL may not write into the folder\nQ2/yir\n" + folderRefusal, "Make it writable for your user",
        "copy Quake II with the YIR mod into a folder of your own"}},
      {"YIRL's own folder write-protected",
       [](TempDir& dir) { dir.write("Quake2/yir/yirl/readme.txt", ""); },
       runWithFolderWriteProtected,
       "Quake2/yir/yirl",
       {"YIRL may not write into the folder\nQ2/yir/yirl\n" + folderRefusal}},
#endif
      {"a write-protected batch file",
       [](TempDir& dir) { dir.write("Quake2/yir/yirl/cmd.BAT", "old"); },
       runWithFileWriteProtected,
       "Quake2/yir/yirl/cmd.BAT",
       {"YIRL may not write the file\n" + nativePath("Q2/yir/yirl/cmd.BAT") + "\n" + fileRefusal,
        "Make it writable for your user"}},
  };
  for (const FolderFault& fault : faults) {
    SCOPED_TRACE(fault.what);
    TempDir dir;
    letEveryoneWrite(dir.write("config/yirl.ini", ""));
    fault.make(dir);
    letEveryoneWrite(dir.file("Quake2"));  // reachable; only the fault stands in the way
    const std::string folder = dir.file("Quake2");
    const int code = fault.protect(dir.file(fault.refused), [&] {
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
