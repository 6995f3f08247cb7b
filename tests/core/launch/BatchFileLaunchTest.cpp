#include "launch/BatchFileLaunch.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempDir.h"

using Words = std::vector<std::string>;

// cmd.BAT starts quake2.exe in the Quake II folder, so the folder must hold
// it (in any letter case); a file without .exe or a folder of that name is
// no game, and the player is told which folder lacks which file.
TEST(BatchFileLaunch, TheGameIsTheFoldersQuake2ExeInAnyLetterCase) {
  TempDir dir;
  dir.write("Upper/QUAKE2.EXE", "MZ");
  dir.write("Mixed/Quake2.Exe", "MZ");
  dir.write("LinuxOnly/quake2", "#!/bin/sh\n");
  std::filesystem::create_directories(dir.file("Folder/quake2.exe"));
  for (const char* folder : {"Upper", "Mixed"})
    EXPECT_EQ(yirl::missingWindowsGameProblem(dir.file(folder)), std::nullopt) << folder;
  for (const char* folder : {"LinuxOnly", "Folder"}) {
    const auto problem = yirl::missingWindowsGameProblem(dir.file(folder));
    ASSERT_TRUE(problem) << folder;
    EXPECT_EQ(*problem, "YIRL could not find the Quake II engine quake2.exe in the Quake II folder (" +
                            dir.file(folder) +
                            ").\n\nThe batch file cmd.BAT starts quake2.exe in that folder: choose the folder that "
                            "holds it with the \"...\" button in YIRL's main dialog.");
  }
  EXPECT_NE(yirl::missingWindowsGameProblem("").value_or("").find("(none is set)"), std::string::npos);
}

TEST(BatchFileLaunch, CmdRunsTheBatchFileInTheGameFolder) {
  const yirl::EnginePlan plan = yirl::planBatchFileStart("C:/Games/Quake 2");
  EXPECT_EQ(plan.program, "cmd.exe");
  EXPECT_EQ(plan.arguments, (Words{"/q", "/c", "C:\\Games\\Quake 2\\yir\\yirl\\cmd.BAT"}));
  EXPECT_EQ(plan.workingFolder, "C:/Games/Quake 2");
  EXPECT_EQ(plan.logFile, yirl::engineLogPath("C:/Games/Quake 2"));
}

// What the player reads and copies is what the batch file runs, as typed
// at a command prompt: the folder quoted where cmd.exe needs it, the game's
// words as cmd.BAT holds them.
TEST(BatchFileLaunch, ThePreviewIsTheBatchFilesCommandAsTypedAtAPrompt) {
  const std::string line = "quake2.exe +set game yir +map Q2DM1 +set hostname \"Bob's den\" +set dmflags 16  ";
  const Words game{"quake2.exe", "+set",     "game",          "yir",  "+map",    "Q2DM1",
                   "+set",       "hostname", "\"Bob's den\"", "+set", "dmflags", "16"};
  const struct {
    std::string folder;
    std::string shown;
  } cases[] = {
      {"C:\\Quake2", "C:\\Quake2"},
      {"C:\\Program Files\\Quake II", "\"C:\\Program Files\\Quake II\""},
      {"D:\\Q&A(2)", "\"D:\\Q&A(2)\""},
  };
  for (const auto& c : cases) {
    Words expected{"cd", "/d", c.shown, "&&"};
    expected.insert(expected.end(), game.begin(), game.end());
    EXPECT_EQ(yirl::batchFilePreviewWords(c.folder, line), expected) << c.folder;
  }
}
