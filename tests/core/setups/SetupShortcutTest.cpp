#include "setups/SetupShortcut.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "setups/SetupNames.h"
#include "support/TempDir.h"
#ifdef _WIN32
#include "support/ShellLinkReader.h"
#else
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#endif

namespace {

// Setup names a user may give (each passes the name rules), chosen for
// what a shell, the Exec rules or a file name could take for their own.
const std::vector<std::string> kNames = {
    "CTF night",
    "ctf NIGHT",
    "it's $HOME `id` 100%% done",
    "Zoë's #1 (best) & co; ~x",
    "-dash first",
    " lead",
    "under_score",
    "a-b",
    "émile",
    std::string(200, 'x'),
    std::string(200, 'x') + "y",
};

#ifndef _WIN32
std::string run(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  char chunk[256];
  while (size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) out.append(chunk, n);
  *status = WEXITSTATUS(::pclose(pipe));
  return out;
}
#endif

}  // namespace

TEST(SetupShortcut, FileNamesAreSafeOnePerSetupAndTheSameInAnyLetterCase) {
  std::set<std::string> files;
  for (const std::string& name : kNames) {
    ASSERT_FALSE(yirl::setupNameRefusal(name)) << name;
    const std::string file = yirl::shortcutFileName(name);
    EXPECT_EQ(file.rfind("yirl-setup-", 0), 0u) << file;
    EXPECT_LE(file.size(), 200u) << file;
    EXPECT_TRUE(file.ends_with(yirl::kShortcutExtension)) << file;
    for (const char c : file.substr(0, file.size() - yirl::kShortcutExtension.size()))
      EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') << file;
    files.insert(file);
  }
  EXPECT_EQ(files.size(), kNames.size() - 1) << "only \"CTF night\" and \"ctf NIGHT\" share one";
  // A shortcut made by an earlier YIRL is found by its file name: these stay.
#ifdef _WIN32
  const std::string extension = ".lnk";
#else
  const std::string extension = ".desktop";
#endif
  EXPECT_EQ(yirl::shortcutFileName("CTF night"), "yirl-setup-ctf_20night" + extension);
  EXPECT_EQ(yirl::shortcutFileName("a_b"), "yirl-setup-a_5fb" + extension);
  EXPECT_EQ(yirl::shortcutFileName("-a-b-"), "yirl-setup--a-b-" + extension);
  EXPECT_EQ(yirl::shortcutFileName(std::string(159, 'x')), "yirl-setup-" + std::string(159, 'x') + extension);
  EXPECT_EQ(yirl::shortcutFileName(std::string(200, 'x')),
            "yirl-setup-" + std::string(143, 'x') + "-f111d5f6de692c63" + extension);
}

// A name spelled as another name's shortened file name (its start, a dash
// and the hash) still gets a file of its own.
TEST(SetupShortcut, ANameSpelledAsALongNamesFileNameGetsAnotherFile) {
  for (const std::string& longName : {std::string(200, 'x'), std::string(161, 'y'), std::string(160, 'z')}) {
    const std::string file = yirl::shortcutFileName(longName);
    const std::string spelled = file.substr(std::string("yirl-setup-").size(),
                                            file.size() - std::string("yirl-setup-").size() -
                                                yirl::kShortcutExtension.size());
    ASSERT_FALSE(yirl::setupNameRefusal(spelled)) << spelled;
    EXPECT_NE(yirl::shortcutFileName(spelled), file) << longName.size();
  }
}

// Only a file is a shortcut: a folder in its place is neither found nor
// removed with the setup.
TEST(SetupShortcut, AFolderInTheShortcutsPlaceIsNoShortcut) {
  TempDir dir;
  const std::string folder = dir.file("applications");
  std::filesystem::create_directories(folder + "/" + yirl::shortcutFileName("Duel"));
  EXPECT_FALSE(yirl::hasShortcut(folder, "Duel"));
  EXPECT_TRUE(yirl::removeShortcut(folder, "Duel")) << "no shortcut is no failure";
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/" + yirl::shortcutFileName("Duel")));
}

TEST(SetupShortcut, ExecArgumentsAreQuotedByTheDesktopEntryRules) {
  EXPECT_EQ(yirl::desktopExecArgument("plain"), "\"plain\"");
  EXPECT_EQ(yirl::desktopExecArgument("a \"b\" `c` $d \\e 100%"), "\"a \\\"b\\\" \\`c\\` \\$d \\\\e 100%%\"");
}

// CommandLineToArgvW's rules: backslashes are taken as they are but before
// a quote, where each pair is one and an odd one makes the quote a letter.
TEST(SetupShortcut, WindowsArgumentsAreQuotedByTheCommandLineRules) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "\"plain\""},
      {"", "\"\""},
      {"two words", "\"two words\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"C:\\Games\\", "\"C:\\Games\\\\\""},
      {"a\\\\\"b", "\"a\\\\\\\\\\\"b\""},
      {"100% $HOME `id` ^&|<>", "\"100% $HOME `id` ^&|<>\""},
  };
  for (const auto& [argument, quoted] : cases) {
    EXPECT_EQ(yirl::windowsCommandLineArgument(argument), quoted) << argument;
#ifdef _WIN32
    EXPECT_EQ(argumentsOf(quoted + " --launch"), (std::vector<std::string>{argument, "--launch"})) << argument;
#endif
  }
}

// A shortcut written where no full path names the folder would land
// wherever YIRL was started.
TEST(SetupShortcut, NoShortcutIsWrittenWithoutAFolderForShortcuts) {
  TempDir dir;
  for (const std::string& folder : {std::string(), std::string("applications")}) {
    const yirl::SetupResult written = yirl::writeShortcut(folder, "Duel", dir.file("yirl"), "org.yirl.YIRL");
    EXPECT_FALSE(written) << folder;
    EXPECT_EQ(written.message.rfind("YIRL could not make the desktop shortcut of the setup \"Duel\".\n\nThis computer "
                                    "names no folder for shortcuts",
                                    0),
              0u)
        << written.message;
  }
  EXPECT_FALSE(std::filesystem::exists(yirl::shortcutFileName("Duel")));
  EXPECT_FALSE(std::filesystem::exists("applications"));
  EXPECT_EQ(yirl::shortcutFolder(yirl::SystemPlaces{}), "");
}

TEST(SetupShortcut, ANameThatIsNoUtf8TextGetsNoShortcut) {
  TempDir dir;
  const std::string name = "Zo\xeb";
  const yirl::SetupResult written = yirl::writeShortcut(dir.file("applications"), name, "/usr/games/yirl", "yirl");
  EXPECT_FALSE(written);
  EXPECT_NE(written.message.find("not UTF-8 text"), std::string::npos) << written.message;
  EXPECT_FALSE(yirl::hasShortcut(dir.file("applications"), name));
}

#ifdef _WIN32
// Each shortcut is a shell link the shell reads back: the program, started
// in its folder with its icon, and arguments that the program gets as
// exactly --setup=NAME and --launch.
TEST(SetupShortcut, EveryShortcutIsALinkWhoseArgumentsRunTheSetup) {
  TempDir dir;
  const std::string folder = dir.file("Start Menu/Programs");
  const std::string program = dir.write("Program Files/YIRL Zoë/yirl.exe", "");
  for (const std::string& name : kNames) {
    ASSERT_TRUE(yirl::writeShortcut(folder, name, program, "org.yirl.YIRL")) << name;
    ASSERT_TRUE(yirl::hasShortcut(folder, name));
    const auto link = readShellLink(folder + "\\" + yirl::shortcutFileName(name));
    ASSERT_TRUE(link) << name;
    EXPECT_EQ(link->target, program) << name;
    EXPECT_EQ(argumentsOf(link->arguments), (std::vector<std::string>{"--setup=" + name, "--launch"})) << name;
    EXPECT_EQ(link->workingFolder, dir.file("Program Files/YIRL Zoë")) << name;
    EXPECT_EQ(link->icon, program) << name;
    EXPECT_EQ(link->description, "Start Quake II with the saved YIRL setup \"" + name + "\"") << name;
  }
  // A name in other letters rewrites the one shortcut; removing it leaves none.
  ASSERT_TRUE(yirl::writeShortcut(folder, "CTF NIGHT", program, "org.yirl.YIRL"));
  EXPECT_EQ(argumentsOf(readShellLink(folder + "\\yirl-setup-ctf_20night.lnk")->arguments),
            (std::vector<std::string>{"--setup=CTF NIGHT", "--launch"}));
  EXPECT_TRUE(yirl::removeShortcut(folder, "ctf night"));
  EXPECT_FALSE(yirl::hasShortcut(folder, "CTF NIGHT"));
  EXPECT_TRUE(yirl::removeShortcut(folder, "CTF NIGHT")) << "no shortcut is no failure";
}
#else
// Each shortcut passes desktop-file-validate, and GLib's launcher (what the
// desktop runs it with) hands the program exactly --setup=NAME and --launch.
TEST(SetupShortcut, EveryShortcutValidatesAndItsExecLineRunsTheSetup) {
  TempDir dir;
  const std::string folder = dir.file("data/applications");
  const std::string program =
      dir.write("bin\\dir\twith tab/stand-in yirl",  // only a path holds a backslash or a tab
                "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo done; } > \"$0.out\"\n");
  chmod(program.c_str(), 0755);
  for (const std::string& name : kNames) {
    std::remove((program + ".out").c_str());
    ASSERT_TRUE(yirl::writeShortcut(folder, name, program, "org.yirl.YIRL")) << name;
    ASSERT_TRUE(yirl::hasShortcut(folder, name));
    const std::string file = folder + "/" + yirl::shortcutFileName(name);
    int status = 0;
    const std::string complaints = run("desktop-file-validate '" + file + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << name << ": " << complaints;
    EXPECT_EQ(complaints, "") << name;

    run("gio launch '" + file + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << name;
    std::string out;
    for (int i = 0; i < 500 && out.find("done\n") == std::string::npos; ++i) {
      std::ifstream in(program + ".out");
      std::stringstream text;
      text << in.rdbuf();
      out = text.str();
      if (out.find("done\n") == std::string::npos) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(out, "--setup=" + name + "\n--launch\ndone\n") << name;
  }
  // A name in other letters rewrites the one shortcut; removing it leaves none.
  ASSERT_TRUE(yirl::writeShortcut(folder, "CTF NIGHT", program, "org.yirl.YIRL"));
  EXPECT_NE(dir.read("data/applications/yirl-setup-ctf_20night.desktop").find("Name=YIRL: CTF NIGHT\n"),
            std::string::npos);
  EXPECT_TRUE(yirl::removeShortcut(folder, "ctf night"));
  EXPECT_FALSE(yirl::hasShortcut(folder, "CTF NIGHT"));
  EXPECT_TRUE(yirl::removeShortcut(folder, "CTF NIGHT")) << "no shortcut is no failure";
}
#endif
