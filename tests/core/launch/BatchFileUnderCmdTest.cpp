// cmd.BAT run by cmd.exe itself (wine's, in the Windows build), with a
// stand-in for quake2.exe: whatever a shared setup or a hand-edited profile
// holds, the batch file starts the engine and nothing else.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "files/FileIo.h"
#include "launch/CommandLine.h"
#include "settings/Profile.h"
#include "support/BatchFileUnderCmd.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

}  // namespace

TEST(BatchFileUnderCmd, OnlyTheEngineRunsWhateverTheProfileHolds) {
  TempDir dir;
  const std::string q2 = fs::path(dir.file("Quake2")).make_preferred().string();
  fs::create_directories(fs::path(q2) / "yir" / "yirl");
  fs::copy_file(standInEngine(), fs::path(q2) / "quake2.exe");
  char temp[MAX_PATH];
  const fs::path tempFile = fs::path(std::string(temp, GetEnvironmentVariableA("TEMP", temp, MAX_PATH))) / "x.txt";
  fs::remove(tempFile);

  yirl::Profile profile(dir.file("yirl.ini"));
  profile.WriteProfileString("Map", "Q2MAP", "(D_M) q2dm1^&echo INJECTED>injected-map.txt");
  profile.WriteProfileString("Game Options", "Host", "x & echo INJECTED> %TEMP%\\x.txt & rem");
  profile.WriteProfileString("Game Options", "Port", "1|echo INJECTED>injected-port.txt");
  profile.WriteProfileString("Game Options", "ServerSets", "+set dedicated 1&echo INJECTED>injected-sets.txt");
  profile.WriteProfileString("Bot Options", "BOTFlags", " +set ctf 1 > injected-flags.txt \"<\" \"&calc");
  const std::string line = yirl::ComposeCommandLine(yirl::readCommandLineInputs(profile));
  ASSERT_TRUE(yirl::WriteBatchFile(q2, line));

  EXPECT_EQ(runWithCmd(yirl::batchFilePath(q2), dir.path()), 0);
  EXPECT_EQ(namesIn(q2), (std::set<std::string>{"engine-ran.txt", "quake2.exe", "yir"}));
  EXPECT_EQ(namesIn(fs::path(q2) / "yir" / "yirl"), std::set<std::string>{"cmd.BAT"});
  EXPECT_FALSE(fs::exists(tempFile));
  // The engine got the values as text, per cent signs as they stand.
  const std::string ran = yirl::readFileBytes(q2 + "\\engine-ran.txt").value_or("");
  EXPECT_NE(ran.find("+set hostname \"x & echo INJECTED> %TEMP%\\x.txt & rem\""), std::string::npos) << ran;
  EXPECT_NE(ran.find("+map \"q2dm1^&echo INJECTED>injected-map.txt\""), std::string::npos) << ran;
  EXPECT_NE(ran.find("+set dedicated \"1&echo\" \"INJECTED>injected-sets.txt\""), std::string::npos) << ran;
}

// Doubled, a per cent sign is plain text without quotes; a value with a
// blank reaches the engine as one quoted word.
TEST(BatchFileUnderCmd, APerCentSignNeedsNoQuotesAndABlankStaysInOneWord) {
  TempDir dir;
  const std::string q2 = fs::path(dir.file("Quake2")).make_preferred().string();
  fs::create_directories(fs::path(q2) / "yir" / "yirl");
  fs::copy_file(standInEngine(), fs::path(q2) / "quake2.exe");
  yirl::Profile profile(dir.file("yirl.ini"));
  profile.WriteProfileString("Map", "Q2MAP", "(D_M) my map");
  profile.WriteProfileString("Game Options", "Host", "Frag%Fest");
  ASSERT_TRUE(yirl::WriteBatchFile(q2, yirl::ComposeCommandLine(yirl::readCommandLineInputs(profile))));
  EXPECT_NE(yirl::readFileBytes(yirl::batchFilePath(q2)).value_or("").find(" +set hostname Frag%%Fest "),
            std::string::npos);
  EXPECT_EQ(runWithCmd(yirl::batchFilePath(q2), dir.path()), 0);
  const std::string ran = yirl::readFileBytes(q2 + "\\engine-ran.txt").value_or("");
  EXPECT_NE(ran.find("+map \"my map\" +set run_loader 1 +set hostname Frag%Fest +set dmflags"), std::string::npos)
      << ran;
}
#endif
