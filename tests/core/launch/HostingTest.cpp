// What a hosted server tells: the server fragment of a public server, the
// launch tooltip's server line, and the engine's console text.
#include <gtest/gtest.h>

#include "game/GameSettings.h"
#include "launch/EngineConsole.h"
#include "launch/LaunchCaption.h"
#include "settings/Profile.h"
#include "support/TempDir.h"

// Each option depends on the one before: without dedicated the public flag and the masters are
// ignored, without public the masters are dropped, and an empty list leaves +setmaster out. The
// masters follow a single +setmaster as separate words, in list order.
TEST(Hosting, ServerFragmentAddsPublicAndTheMastersOnlyToADedicatedServer) {
  const std::vector<std::string> masters{"127.0.0.1:27900", "m.example:27950"};
  struct Case {
    bool dedicated, isPublic;
    std::vector<std::string> masters;
    const char* fragment;
  } cases[] = {
      {false, true, masters, ""},
      {true, false, masters, "+set dedicated 1"},
      {true, true, masters, "+set dedicated 1 +set public 1 +setmaster 127.0.0.1:27900 m.example:27950"},
      {true, true, {}, "+set dedicated 1 +set public 1"},
  };
  for (const Case& c : cases) {
    yirl::GameSettings settings;
    settings.Dedicated = c.dedicated;
    settings.Public = c.isPublic;
    EXPECT_EQ(yirl::serverFragment(settings, c.masters), c.fragment);
  }
}

// One form of serverLine takes the flags and masters, the other reads them from a profile. Without
// a dedicated server the line is empty, even with public set and a master named.
TEST(Hosting, ServerLineSaysWhetherMastersListTheServer) {
  EXPECT_EQ(yirl::serverLine(false, true, {"a:1"}), "");
  EXPECT_EQ(yirl::serverLine(true, false, {"a:1"}), "Dedicated server, not public: no master server lists it.");
  EXPECT_EQ(yirl::serverLine(true, true, {"a:1", "b:2"}), "Dedicated server, public: listed on a:1, b:2.");
  EXPECT_NE(yirl::serverLine(true, true, {}).find("name no master"), std::string::npos);

  TempDir dir;
  yirl::Profile profile(dir.file("yirl.ini"));
  // Only the two flags are stored and no master, so the addresses expected below must come from
  // the defaults.
  profile.WriteProfileInt("Game Options", "Dedicated", 1);
  profile.WriteProfileInt("Game Options", "Public", 1);
  EXPECT_EQ(yirl::serverLine(profile),
            "Dedicated server, public: listed on master.q2servers.com:27900, master.quakeservers.net:27900.")
      << "the browser's default masters";
}

TEST(EngineConsoleText, ColouredLettersAndLineEndsBecomePlainText) {
  // A carriage return makes one line end, alone or with its line feed. Coloured letters carry the
  // high bit; without it 0xC8 is 0x48, H, and 0xE9 is 0x69, i. The control byte 0x01 turns into a
  // question mark, but the tab stays.
  EXPECT_EQ(yirl::consoleText("a\r\nb\rc\n\xC8\xE9\x01\tz"), "a\nb\nc\nHi?\tz");
}

// A final line end closes the last line and does not start an empty one, so the last two lines of
// 1, 2, 3 are 2 and 3 with or without it.
TEST(EngineConsoleText, LastLinesCountAnUnfinishedLineAndDropTheFinalLineEnd) {
  struct Case {
    const char* text;
    std::size_t count;
    const char* last;
  } cases[] = {
      {"1\n2\n3\n", 2, "2\n3"}, {"1\n2\n3", 2, "2\n3"}, {"1\n2\n", 5, "1\n2"}, {"", 3, ""}, {"1\n2", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(yirl::lastLines(c.text, c.count), c.last) << c.text;
}

TEST(EngineConsoleText, EarlyExitMessageTellsHowItEndedAndWhereTheOutputIs) {
  const std::string message = yirl::earlyExitMessage({2, false}, "a\nb\n", "/q2/yir/yirl/engine.log");
  EXPECT_EQ(message,
            "Quake II ended with exit code 2. It ended right after it was started.\n\nIts last output:\n\na\nb\n\n"
            "All of its output is in\n/q2/yir/yirl/engine.log");
  // The second member of the pair marks an end by signal; the exit code beside it is then not what
  // the message tells.
  EXPECT_NE(yirl::earlyExitMessage({0, true}, "", "").find("ended by a signal"), std::string::npos);
  EXPECT_NE(yirl::earlyExitMessage({0, true}, "", "").find("It wrote nothing."), std::string::npos);
}

// A terminal gets one line naming the failure and the log, then the engine's
// last lines unjoined; the box's text would run them into one line.
TEST(EngineConsoleText, EarlyExitReportIsOneLineThenTheLastOutputLines) {
  EXPECT_EQ(yirl::earlyExitReport({3, false}, "a\nb\n", "/q2/yir/yirl/engine.log"),
            "Quake II ended with exit code 3. It ended right after it was started. Its last output (all of it is in "
            "/q2/yir/yirl/engine.log):\na\nb\n");
  // With no output the report leaves out the log's path, although it was given one.
  EXPECT_EQ(yirl::earlyExitReport({0, true}, "", "/q2/yir/yirl/engine.log"),
            "Quake II was ended by a signal (it crashed or was killed). It ended right after it was started and wrote "
            "nothing.\n");
}
