// Every writer of the mod's folder tells why it could not write there, and
// what to do, in the same words as the batch file's message.
#include "files/GameFileFailure.h"

#include <gtest/gtest.h>

#ifndef _WIN32  // permissions
#include <sys/stat.h>

#include <functional>

#include "bots/BotOptionsCommit.h"
#include "editor/EditorDocument.h"
#include "roster/BotRoster.h"
#include "settings/Profile.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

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
      const std::string settings = dir.write("config/yirl.ini", "");
      ::chmod(settings.c_str(), 0666);
      dir.write("Quake2/baseq2/pak0.pak", "PACK");
      if (modFolderThere) {
        ::chmod(dir.write("Quake2/yir/bots.cfg", "[BOTS]\n").c_str(), 0666);  // only the folder stands in the way
        ::chmod(dir.file("Quake2/yir").c_str(), 0555);
      }
      openFolderToEveryone(dir.file("config"));
      openFolderToEveryone(dir.file("Quake2"));
      const std::string folder = dir.file("Quake2");
      const std::string expected = modFolderThere
                                       ? "YIRL may not write into the folder\n" + folder + "/yir\n(Permission denied)"
                                       : "The Quake II folder\n" + folder + "\nholds no yir folder";
      const int code = runUnprivileged([&] {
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

#endif
