/*
 * Pins down, character for character, the line that starts the engine and the two-line batch file
 * that carries it. Stored settings become a CommandLineInputs through readCommandLineInputs,
 * ComposeCommandLine turns that into the line, and batchFileText or WriteBatchFile puts it below a
 * cd to the Quake II folder. Values are quoted while composing, but per cent signs are doubled
 * only when the batch text is made. Blanks count, since most expected strings are compared whole.
 */
#include <gtest/gtest.h>

#include "launch/CommandLine.h"
#include "support/Native.h"
#include "support/TempDir.h"

using yirl::CommandLineInputs;
using yirl::ComposeCommandLine;

// The inputs are, in order, the connect switch, address, map entry, port, host, dmflags, server
// settings and bot flags. One blank follows each of the last three even when it is empty, so 264
// with two empty fragments ends in three blanks, and a filled server fragment alone leaves two.
TEST(CommandLine, GameFormPiecesInOrder) {
  // The map entry loses its first six characters whatever they are: "xxxxxxMYMAP" gives MYMAP and
  // "(D_M) " gives an empty name. An empty port or host drops its +set, while a single blank keeps
  // it as " ".
  struct Case {
    const char* name;
    CommandLineInputs in;
    const char* expected;
  } cases[] = {
      {"worked example",
       {0, "", "(CTF) Q2CTF1", "", "", 16, "+set dedicated 1", ""},
       "quake2.exe +set game yir +map Q2CTF1 +set run_loader 1 +set dmflags 16 +set dedicated 1  "},
      {"empty fragments end in three blanks",
       {0, "", "(D_M) Q2DM1", "", "", 264, "", ""},
       "quake2.exe +set game yir +map Q2DM1 +set run_loader 1 +set dmflags 264   "},
      {"port and host",
       {0, "", "(D_M) Q2DM3", "27911", "My Server", 0, "+set maxclients 8", "+set ctf 1"},
       "quake2.exe +set game yir +map Q2DM3 +set run_loader 1 +set port 27911 +set hostname \"My Server\" "
       "+set dmflags 0 +set maxclients 8 +set ctf 1 "},
      {"blank port and host are not empty",
       {0, "", "(D_M) Q2DM1", " ", " ", 0, "", ""},
       "quake2.exe +set game yir +map Q2DM1 +set run_loader 1 +set port \" \" +set hostname \" \" +set dmflags 0   "},
      {"empty map",
       {0, "", "", "", "", 0, "", ""},
       "quake2.exe +set game yir +map  +set run_loader 1 +set dmflags 0   "},
      {"six-character map entry",
       {0, "", "(D_M) ", "", "", 0, "", ""},
       "quake2.exe +set game yir +map  +set run_loader 1 +set dmflags 0   "},
      {"prefix dropped by position",
       {0, "", "xxxxxxMYMAP", "", "", 0, "", ""},
       "quake2.exe +set game yir +map MYMAP +set run_loader 1 +set dmflags 0   "},
      {"negative dmflags",
       {0, "", "(D_M) Q2DM1", "", "", -5, "", ""},
       "quake2.exe +set game yir +map Q2DM1 +set run_loader 1 +set dmflags -5   "},
      {"per cent signs kept, without quotes",
       {0, "", "(D_M) 100%S", "", "Frag%Fest", 0, "", ""},
       "quake2.exe +set game yir +map 100%S +set run_loader 1 +set hostname Frag%Fest +set dmflags 0   "},
      {"a value with a blank is one value in quotes",
       {0, "", "(D_M) Q2 DM1", "27 910", "RJ Hosted", 0, "", ""},
       "quake2.exe +set game yir +map \"Q2 DM1\" +set run_loader 1 +set port \"27 910\" +set hostname \"RJ Hosted\" "
       "+set dmflags 0   "},
  };
  for (const auto& c : cases) EXPECT_EQ(ComposeCommandLine(c.in), c.expected) << c.name;
}

// Whatever a hand-edited profile or a shared setup holds, cmd.exe finds no
// operator of it outside double quotes.
TEST(CommandLine, ValuesThatCmdReadsSpeciallyGoInQuotes) {
  // Unquoted, the & would end the engine's command and the > would redirect output; inside double
  // quotes cmd.exe reads both as text.
  const std::string attack = "x & echo INJECTED> %TEMP%\\x.txt & rem";
  struct Case {
    const char* name;
    CommandLineInputs in;
    const char* expected;
  } cases[] = {
      {"host",
       {0, "", "(D_M) Q2DM1", "", attack, 0, "", ""},
       "quake2.exe +set game yir +map Q2DM1 +set run_loader 1 +set hostname \"x & echo INJECTED> %TEMP%\\x.txt & rem\" "
       "+set dmflags 0   "},
      {"port and map",
       {0, "", "(D_M) a|b", "1<2", "", 0, "", ""},
       "quake2.exe +set game yir +map \"a|b\" +set run_loader 1 +set port \"1<2\" +set dmflags 0   "},
      {"each word of the fragments",
       {0, "", "(D_M) Q2DM1", "", "", 0, "+set dedicated 1&calc", "+set ctf ^1 +set x y"},
       "quake2.exe +set game yir +map Q2DM1 +set run_loader 1 +set dmflags 0 +set dedicated \"1&calc\" "
       "+set ctf \"^1\" +set x y "},
      {"its own quotes cannot end ours",
       {0, "", "(D_M) Q2DM1", "", "a\" & calc & \"", 0, "", "\"&\""},
       "quake2.exe +set game yir +map Q2DM1 +set run_loader 1 +set hostname \"a & calc & \" +set dmflags 0  \"&\" "},
      {"control characters dropped",
       {0, "", "(D_M) Q2DM1", "", "a\rquit\x01", 0, "", ""},
       "quake2.exe +set game yir +map Q2DM1 +set run_loader 1 +set hostname \"aquit\" +set dmflags 0   "},
  };
  // Double quotes inside a value are removed before it is wrapped, so a" & calc & " becomes "a &
  // calc & ". The host with a carriage return comes out as "aquit", in quotes although the letters
  // left need none. Fragments are quoted word by word, which keeps +set and the variable's name
  // apart from the value.
  for (const auto& c : cases) EXPECT_EQ(ComposeCommandLine(c.in), c.expected) << c.name;
  EXPECT_EQ(ComposeCommandLine({1, "10.0.0.5&calc", "", "", "", 0, "", ""}),
            "quake2.exe +set game yir +connect \"10.0.0.5&calc\"");
  EXPECT_EQ(ComposeCommandLine({1, "10.0.0.5 x", "", "", "", 0, "", ""}), "quake2.exe +set game yir +connect \"10.0.0.5 x\"");
}

// Map, host, dmflags and both fragments are filled in to show that the connect form uses none of
// them and ends without the map form's blanks.
TEST(CommandLine, ConnectFormAddsNothingElse) {
  CommandLineInputs in{1, "10.0.0.5", "(CTF) Q2CTF1", "", "host", 16, "+set dedicated 1", "+set ctf 1"};
  EXPECT_EQ(ComposeCommandLine(in), "quake2.exe +set game yir +connect 10.0.0.5");
  // With no address the line still ends in +connect and a blank; it does not fall back to the map
  // that is set.
  in.ipConnect4.clear();
  EXPECT_EQ(ComposeCommandLine(in), "quake2.exe +set game yir +connect ");
  in.ipConnect = -3;  // any non-zero value connects
  EXPECT_EQ(ComposeCommandLine(in), "quake2.exe +set game yir +connect ");
}

// A port is joined only when the address has none of its own and the text is a plain port number
// other than 27910. 70000 is above 65535, the highest port, and "1 & x" is no number; both are
// dropped rather than quoted.
TEST(CommandLine, ConnectFormJoinsTheFormsPortWhenItIsNotTheDefault) {
  struct Case {
    const char* address;
    const char* port;
    const char* expected;
  };
  const Case cases[] = {
      {"10.0.0.5", "27913", "10.0.0.5:27913"},
      {"10.0.0.5", "27910", "10.0.0.5"},
      {"10.0.0.5", "", "10.0.0.5"},
      {"10.0.0.5:27911", "27913", "10.0.0.5:27911"},  // the address's own port wins, as the query asks it
      {"10.0.0.5", "027913", "10.0.0.5"},             // no port: the game would read it as octal
      {"10.0.0.5", "70000", "10.0.0.5"},
      {"10.0.0.5", "1 & x", "10.0.0.5"},
  };
  for (const Case& c : cases) {
    const CommandLineInputs in{1, c.address, "", c.port, "", 0, "", ""};
    EXPECT_EQ(ComposeCommandLine(in), std::string("quake2.exe +set game yir +connect ") + c.expected)
        << c.address << " port " << c.port;
  }
}

TEST(CommandLine, ComposedFromTheStoredValues) {
  TempDir dir;
  yirl::Profile profile(dir.file("yirl.ini"));
  EXPECT_EQ(ComposeCommandLine(yirl::readCommandLineInputs(profile)),
            "quake2.exe +set game yir +map  +set run_loader 1 +set dmflags 264   ")
      << "before the game settings are confirmed, the number their boxes give";
  profile.WriteProfileString("Map", "Q2MAP", "(D_M) MYMAP");
  profile.WriteProfileInt("Game Options", "DMFlags", 1040);
  profile.WriteProfileString("Game Options", "ServerSets", "+set dedicated 1");
  profile.WriteProfileString("Bot Options", "BOTFlags", "+set ctf 1");
  // The map form writes out port 27910, although the connect form leaves that number off.
  profile.WriteProfileString("Game Options", "Port", "27910");
  profile.WriteProfileString("Game Options", "Host", "Frag Fest");
  EXPECT_EQ(ComposeCommandLine(yirl::readCommandLineInputs(profile)),
            "quake2.exe +set game yir +map MYMAP +set run_loader 1 +set port 27910 +set hostname \"Frag Fest\" "
            "+set dmflags 1040 +set dedicated 1 +set ctf 1 ");
  // Only the composed line loses the prefix. The stored entry must keep it, because the next
  // composing cuts six characters again.
  EXPECT_EQ(profile.GetProfileString("Map", "Q2MAP", ""), "(D_M) MYMAP");
  profile.WriteProfileInt("Game Options", "IPConnect", 1);
  profile.WriteProfileString("Game Options", "IPConnect4", "192.0.2.7:27910");
  EXPECT_EQ(ComposeCommandLine(yirl::readCommandLineInputs(profile)),
            "quake2.exe +set game yir +connect 192.0.2.7:27910");
}

TEST(BatchFile, TwoLinesWithCrLfAndNoFinalLineEnd) {
  TempDir dir;
  dir.write("Quake 2/yir/yirl/cmd.BAT", "old contents that are longer than the new ones\r\n\r\n\r\n");
  // The blank in the folder's name brings no quotes: cd takes the rest of its line as the path.
  const std::string folder = dir.file("Quake 2");
  const std::string line = "quake2.exe +set game yir +map Q2CTF1 +set run_loader 1 +set dmflags 16 +set dedicated 1  ";
  ASSERT_TRUE(yirl::WriteBatchFile(folder, line));
  EXPECT_EQ(dir.read("Quake 2/yir/yirl/cmd.BAT"), "cd " + folder + "\r\n" + line);
  EXPECT_EQ(yirl::batchFilePath(folder), folder + nativePath("/yir/yirl/cmd.BAT"));
}

TEST(BatchFile, WorkedExampleBytes) {
  EXPECT_EQ(yirl::batchFileText("C:\\Quake2",
                                "quake2.exe +set game yir +map Q2CTF1 +set run_loader 1 +set dmflags 16 "
                                "+set dedicated 1  "),
            "cd C:\\Quake2\r\nquake2.exe +set game yir +map Q2CTF1 +set run_loader 1 +set dmflags 16 "
            "+set dedicated 1  ");
  // The 29 characters are the cd line's 26, its CR and LF, and the x that follows.
  EXPECT_EQ(yirl::batchFileText("C:\\Program Files\\Quake2", "x").substr(0, 29), "cd C:\\Program Files\\Quake2\r\nx");
}

// Quotes do not stop cmd.exe from expanding per cent signs, so they are doubled inside quoted text
// as well as outside it.
TEST(BatchFile, PerCentSignsAreDoubledAndAFolderCmdReadsSpeciallyIsQuoted) {
  EXPECT_EQ(yirl::batchFileText("C:\\Games & Co\\100%", "quake2.exe +set hostname \"50%\""),
            "cd \"C:\\Games & Co\\100%%\"\r\nquake2.exe +set hostname \"50%%\"");
  // Doubled, a per cent sign is plain text for cmd.exe: no quotes are needed.
  EXPECT_EQ(yirl::batchFileText("C:\\Quake2\\100%", yirl::ComposeCommandLine({0, "", "", "", "Frag%Fest", 0, "", ""})),
            "cd C:\\Quake2\\100%%\r\nquake2.exe +set game yir +map  +set run_loader 1 +set hostname Frag%%Fest "
            "+set dmflags 0   ");
  // A line break left in the folder would make calc a command line of its own; it is removed, and
  // the folder goes in quotes.
  EXPECT_EQ(yirl::batchFileText("C:\\Quake2\r\ncalc", "x"), "cd \"C:\\Quake2calc\"\r\nx");
}

TEST(BatchFile, MissingFolderIsAFailureWithThePath) {
  TempDir dir;
  // WriteBatchFile does not create yir/yirl: a missing folder is reported through the result, with
  // the path in its error text.
  const auto result = yirl::WriteBatchFile(dir.file("nowhere"), "quake2.exe");
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("nowhere" + nativePath("/yir/yirl")), std::string::npos) << result.error;
  EXPECT_FALSE(yirl::WriteBatchFile("", "quake2.exe"));
}

TEST(BatchFile, LongLinesAreWrittenWhole) {
  TempDir dir;
  // The .keep file is there to create yir/yirl, which the write needs to find.
  dir.write("q2/yir/yirl/.keep", "");
  const std::string line = "quake2.exe " + std::string(5000, 'b');
  ASSERT_TRUE(yirl::WriteBatchFile(dir.file("q2"), line));
  EXPECT_EQ(dir.read("q2/yir/yirl/cmd.BAT"), "cd " + dir.file("q2") + "\r\n" + line);
}
