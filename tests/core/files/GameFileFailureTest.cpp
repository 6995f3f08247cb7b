// Every writer of the mod's folder tells why it could not write there, and
// what to do, in the same words as the batch file's message.
#include "files/GameFileFailure.h"

#include <gtest/gtest.h>

#include <functional>

#include "bots/BotOptionsCommit.h"
#include "editor/EditorDocument.h"
#include "roster/BotRoster.h"
#include "settings/Profile.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"

namespace {

// Each writer's message when it fails, or empty when it wrote.
const struct {
  const char* what;
  std::function<std::string(yirl::Profile&, const std::string& q2Folder)> write;
} kWriters[] = {
    {"the bot options' loader.cfg",
     [](yirl::Profile& profile, const std::string&) {
       return yirl::loaderCfgFailureMessage(yirl::commitBotOptions(profile, {}, yirl::LineEnd::Lf));
     }},
    {"the editor's autoexec.cfg",
     [](yirl::Profile&, const std::string& q2Folder) {
       return yirl::EditorDocument(q2Folder, "\\yir\\autoexec.cfg").save("bind x quit\n").message;
     }},
    {"the roster's new bot",
     [](yirl::Profile& profile, const std::string&) { return yirl::BotRoster(profile).AddBot("Ranger").message; }},
};

}  // namespace

TEST(GameFileFailure, EveryWriterOfTheModFolderTellsTheCause) {
  for (const bool modFolderThere : {false, true}) {
    for (const auto& writer : kWriters) {
      SCOPED_TRACE(std::string(writer.what) + (modFolderThere ? ", read-only mod folder" : ", no mod folder"));
      TempDir dir;
      letEveryoneWrite(dir.write("config/yirl.ini", ""));
      dir.write("Quake2/baseq2/pak0.pak", "PACK");
      if (modFolderThere) {
        // Only the folder stands in the way (on Windows the files it holds
        // are what is refused).
        for (const char* file : {"bots.cfg", "loader.cfg", "autoexec.cfg"})
          letEveryoneWrite(dir.write(std::string("Quake2/yir/") + file, "[BOTS]\n"));
      }
      letEveryoneWrite(dir.file("Quake2"));
      const std::string folder = dir.file("Quake2");
#ifdef _WIN32
      const std::string refused = folderWriteProtectionReason();  // the writer's own words, naming the file
#else
      const std::string refused =
          "YIRL may not write into the folder\n" + folder + "/yir\n(" + folderWriteProtectionReason() + ")";
#endif
      const std::string expected =
          modFolderThere ? refused : "The Quake II folder\n" + folder + "\nholds no yir folder";
      const auto run = modFolderThere ? runWithFolderWriteProtected
                                      : +[](const std::string&, const std::function<int()>& body) { return body(); };
      const int code = run(dir.file("Quake2/yir"), [&] {
        yirl::Profile profile(dir.file("config/yirl.ini"));
        profile.WriteProfileString("Setup", "Q2PATH", folder);
        const std::string message = writer.write(profile, folder);
        if (message.empty()) return 1;
        if (message.find(expected) == std::string::npos) {
          std::fprintf(stderr, "%s\n", message.c_str());
          return 2;
        }
        return 0;
      });
      EXPECT_EQ(code, 0) << "1: written, 2: another cause told";
    }
  }
}

TEST(GameFileFailure, AnyOtherFailureKeepsTheWritersOwnWords) {
  TempDir dir;
  dir.write("Quake2/yir/bots.cfg", "");
  EXPECT_EQ(yirl::gameFileWriteFailure(dir.file("Quake2"), dir.file("Quake2/yir/loader.cfg"),
                                       {false, "Cannot write loader.cfg: No space left on device"}),
            "Cannot write loader.cfg: No space left on device");
}
