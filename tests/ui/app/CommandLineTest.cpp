// YIRL started from a terminal: each option run as its own process, its
// output and its exit code checked. The options that open no window run
// without any display.
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>
// The profile's own names, not the Windows API's.
#undef GetProfileString
#undef WriteProfileString
#endif

#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <filesystem>
#include <string>
#include <vector>

#include "launch/LaunchPlan.h"
#include "launch/LaunchScript.h"
#include "launch/LaunchToolTip.h"
#include "settings/Profile.h"
#include "setups/SetupSnapshot.h"
#include "setups/SetupStore.h"
#include "support/FakePlatform.h"
#include "support/Native.h"
#include "support/RunningYirl.h"
#ifdef _WIN32
#include "support/ShellLinkReader.h"
#endif
#ifndef _WIN32  // a pseudo-terminal
#include "support/PseudoTerminal.h"
#endif
#include "support/StandInGame.h"
#include "support/TempDir.h"
#include "ui/app/CLauncherApp.h"
#include "ui/platform/SingleInstance.h"

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

struct ProcessRun {
  int exitCode = -1;
  QString out;
  QString err;
};

// The file's text once it exists, or empty after ten seconds.
QString waitForFile(const std::string& path) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 10000) {
    QFile file(qs(path));
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray text = file.readAll();
      if (text.endsWith("done\n")) return QString::fromUtf8(text);
    }
    QThread::msleep(20);
  }
  return QString();
}

}  // namespace

class CommandLineTest : public ::testing::Test {
 protected:
  CommandLineTest() {
    dir.write("Quake2/yir/yirl/readme.txt", "");
    profile.WriteProfileString("Setup", "ClientName", "Ranger");
    profile.WriteProfileString("Setup", "Q2PATH", dir.file("Quake2"));
    // The stand-in engine writes its working folder and arguments, one a line.
    engine = useEngine({"--note", qs(dir.file("ran.txt"))});
    // A saved CTF server, then a deathmatch game as the current settings.
    profile.WriteProfileString("Map", "Q2MAP", "(CTF) Q2CTF2");
    profile.WriteProfileInt("Game Options", "Dedicated", 1);
    profile.WriteProfileString("Game Options", "ServerSets", "+set dedicated 1");
    profile.WriteProfileInt("Players", "Mode", 2);
    profile.WriteProfileInt("PlayersCTFRED", "total", 1);
    profile.WriteProfileString("PlayersCTFRED", "1", "Vixen");
    EXPECT_TRUE(store.save("CTF night", yirl::takeSetupSnapshot(profile)));
    profile.WriteProfileString("Map", "Q2MAP", "(D_M) Q2DM1");
    profile.WriteProfileInt("Game Options", "Dedicated", 0);
    profile.WriteProfileString("Game Options", "ServerSets", "");
    profile.WriteProfileInt("Players", "Mode", 1);
    EXPECT_TRUE(store.save("Alone", yirl::takeSetupSnapshot(profile)));
  }

  // YIRL with these arguments, on this profile, without a display.
  QProcessEnvironment environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    environment.insert(kProfileHomeVariable, qs(dir.file("config")));
    environment.insert("XDG_DATA_HOME", qs(dir.file("data")));
    environment.insert("HOME", qs(dir.file("home")));
    return environment;
  }
  ProcessRun yirl(const QStringList& arguments, const QProcessEnvironment& environment = {}) {
    QProcess process;
    process.setProcessEnvironment(environment.isEmpty() ? this->environment() : environment);
    // Read as text: a Windows program ends its lines with CR LF.
    process.start(YIRL_PROGRAM, arguments, QIODevice::ReadWrite | QIODevice::Text);
    EXPECT_TRUE(process.waitForFinished(20000)) << arguments.join(' ').toStdString();
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
  }
  // YIRL with a display (offscreen) and its standard error on a terminal,
  // as from a terminal window. On Windows, where the desktop hands a
  // program no standard error, one that a script reads (a pipe here) is
  // the terminal's counterpart.
  ProcessRun yirlOnATerminal(const QStringList& arguments) {
#ifdef _WIN32
    QProcessEnvironment offscreen = environment();
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    return yirl(arguments, offscreen);
#else
    const PseudoTerminal terminal;
    EXPECT_GE(terminal.slave, 0) << "a pseudo-terminal";
    QProcessEnvironment offscreen = environment();
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess process;
    process.setProcessEnvironment(offscreen);
    const int slave = terminal.slave;
    process.setChildProcessModifier([slave] { dup2(slave, STDERR_FILENO); });
    process.start(YIRL_PROGRAM, arguments);
    // A message box would wait for a click that never comes.
    EXPECT_TRUE(process.waitForFinished(20000)) << "ended by itself: " << arguments.join(' ').toStdString();
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()), qs(terminal.readWritten())};
#endif
  }
  // The engine the launch starts from now on: the stand-in with these steps.
  std::string useEngine(const QStringList& steps) { return useStandInGame(dir, profile, steps); }
  // What the engine wrote, its log.
  QString engineLog() const { return qs(dir.read("Quake2/yir/yirl/engine.log")); }
  std::string profileText() const { return dir.read("config/yirl/yirl.ini"); }
  std::string preview(const std::string& mapEntry) const {
    const yirl::LaunchPlan plan = yirl::planLaunch(profile, dir.file("Quake2"), mapEntry, "");
    return plan.start ? yirl::launchPreview(plan) : plan.problem;
  }

  TempDir dir;
  yirl::Profile profile{dir.file("config/yirl/yirl.ini")};
  yirl::SetupStore store{yirl::setupsFolderFor(profile.path())};
  std::string engine;
};

// Every option that fails, or answers without touching anything: the exit
// code, what it prints, and a profile and game folder left as they were.
TEST_F(CommandLineTest, OptionsThatChangeNothingAnswerWithTheRightOutputAndExitCode) {
  struct Case {
    QStringList arguments;
    int exitCode;
    QString out;  // the whole of standard output
    QString err;  // the one line on standard error, empty when none
  };
  const QString needsDisplay = "YIRL needs a graphical display: neither DISPLAY nor WAYLAND_DISPLAY is set.\n";
  const QString noSetup = "There is no saved setup named \"Gone\"; yirl --list-setups lists them.\n";
  const std::vector<Case> cases = {
      {{"--version"}, 0, "YIRL 1.1.0\n", ""},
      {{"-v"}, 0, "YIRL 1.1.0\n", ""},
      {{"--list-setups"}, 0, "Alone\nCTF night\n", ""},
      {{"--print-command"}, 0, qs(preview("(D_M) Q2DM1")) + "\n", ""},
      {{"--frobnicate"}, 2, "", "Unknown option 'frobnicate'. See yirl --help.\n"},
      {{"CTF night"}, 2, "", "Unexpected argument 'CTF night'. See yirl --help.\n"},
      {{"--setup"}, 2, "", "Missing value after '--setup'. See yirl --help.\n"},
      {{"--setup", ""}, 2, "", "--setup needs the name of a saved setup.\n"},
      {{"--launch"}, 2, "", "--launch needs --setup NAME: the setup to play.\n"},
      {{"--list-setups", "--setup", "Alone"}, 2, "", "--list-setups takes no other option.\n"},
      {{"--print-command", "--launch", "--setup", "Alone"},
       2,
       "",
       "--print-command and --launch cannot be used together.\n"},
      {{"--setup", "A", "--setup", "B"}, 2, "", "--setup is given more than once.\n"},
      {{"--setup", "Gone", "--launch"}, 1, "", noSetup},
      {{"--print-command", "--setup", "Gone"}, 1, "", noSetup},
#ifndef _WIN32  // a Windows session always has its desktop (a screen Qt cannot use: below)
      {{}, 1, "", needsDisplay},
      {{"--setup", "Alone"}, 1, "", needsDisplay},
#endif
  };
  const std::string before = profileText();
  for (const Case& c : cases) {
    const ProcessRun run = yirl(c.arguments);
    const std::string what = c.arguments.join(' ').toStdString();
    EXPECT_EQ(run.exitCode, c.exitCode) << what;
    EXPECT_EQ(run.out, c.out) << what;
    EXPECT_EQ(run.err, c.err) << what;
  }
  EXPECT_EQ(profileText(), before);
  EXPECT_FALSE(QFile::exists(qs(dir.file("Quake2/yir/loader.cfg"))));
  EXPECT_FALSE(QFile::exists(qs(dir.file("Quake2/yir/yirl/cmd.BAT"))));
}

// Output that cannot be written fails the call with a line on standard
// error, as the shell's own tools do: a script never reads missing output
// as the answer. On Windows a pipe nobody reads any more stands for the
// full disk, and a start without a standard output for the closed one.
TEST_F(CommandLineTest, OutputThatCannotBeWrittenFailsTheCall) {
#ifdef _WIN32
  const QString full = "YIRL could not write its output: Broken pipe.\n";
#else
  const QString full = "YIRL could not write its output: No space left on device.\n";
#endif
  const QString closed = "YIRL could not write its output: Bad file descriptor.\n";
  const struct {
    QStringList arguments;
    bool closeOutput;  // else it goes to /dev/full
    QString err;
  } cases[] = {
      {{"--version"}, false, full},       {{"--help"}, false, full},          {{"--list-setups"}, false, full},
      {{"--print-command"}, false, full}, {{"--list-setups"}, true, closed}, {{"--version"}, true, closed},
  };
  for (const auto& c : cases) {
    QProcess process;
    process.setProcessEnvironment(environment());
#ifdef _WIN32
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherited, 0));
    CloseHandle(readEnd);  // nobody reads it
    const bool closeOutput = c.closeOutput;
    process.setCreateProcessArgumentsModifier([closeOutput, writeEnd](QProcess::CreateProcessArguments* args) {
      args->startupInfo->hStdOutput = closeOutput ? INVALID_HANDLE_VALUE : writeEnd;
    });
#else
    if (c.closeOutput)
      process.setChildProcessModifier([] { close(STDOUT_FILENO); });
    else
      process.setStandardOutputFile("/dev/full");
#endif
    process.start(YIRL_PROGRAM, c.arguments);
    ASSERT_TRUE(process.waitForFinished(20000));
#ifdef _WIN32
    CloseHandle(writeEnd);
#endif
    const std::string what = c.arguments.join(' ').toStdString() + (c.closeOutput ? " >&-" : " >/dev/full");
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << what;
    EXPECT_EQ(process.exitCode(), 1) << what;
    EXPECT_EQ(QString::fromLocal8Bit(process.readAllStandardError()).remove('\r'), c.err) << what;
  }
}

// A display that Qt cannot use (one that does not answer, a Wayland session
// without Qt's Wayland plugin) is one line and exit code 1 for the window,
// where Qt alone would abort, and no matter to what needs no window: a
// shortcut's launch (standard error no terminal) plays without its boxes.
TEST_F(CommandLineTest, ADisplayQtCannotUseIsOneLineForTheWindowAndNoMatterForALaunch) {
  const std::vector<std::pair<QStringList, QString>> displays = {
#ifdef _WIN32  // the desktop is there, but Qt cannot draw on it
      {{"QT_QPA_PLATFORM=yirl-no-such-platform"}, "QT_QPA_PLATFORM=yirl-no-such-platform"},
#else
      {{"DISPLAY=:199"}, "DISPLAY=:199"},
      {{"WAYLAND_DISPLAY=yirl-no-such-display", "QT_QPA_PLATFORM=wayland"},
       "WAYLAND_DISPLAY=yirl-no-such-display, QT_QPA_PLATFORM=wayland"},
#endif
  };
  for (const auto& [variables, named] : displays) {
    QProcessEnvironment unusable = environment();
    for (const QString& variable : variables) unusable.insert(variable.section('=', 0, 0), variable.section('=', 1));
    const QString told = "YIRL cannot open its window: Qt could not use the graphical display (" + named +
                         "). Start YIRL in your desktop session; on a Wayland desktop, install Qt's Wayland plugin "
                         "(the package qt6-wayland).\n";
    for (const QStringList& arguments : {QStringList{}, QStringList{"--setup", "Alone"}}) {
      const ProcessRun run = yirl(arguments, unusable);
      EXPECT_EQ(run.exitCode, 1) << named.toStdString() << ": " << arguments.join(' ').toStdString();
      EXPECT_EQ(run.err, told) << named.toStdString() << ": " << arguments.join(' ').toStdString();
    }
    EXPECT_EQ(yirl({"--version"}, unusable).exitCode, 0);
    std::filesystem::remove(dir.file("ran.txt"));
    const ProcessRun launched = yirl({"--setup", "CTF night", "--launch"}, unusable);
    EXPECT_EQ(launched.exitCode, 0) << named.toStdString() << ": " << launched.err.toStdString();
    EXPECT_EQ(launched.err, "");
    EXPECT_TRUE(waitForFile(dir.file("ran.txt")).contains("\nQ2CTF2\n")) << named.toStdString();
  }
}

TEST_F(CommandLineTest, HelpListsEveryOption) {
  const ProcessRun run = yirl({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  for (const char* option : {"--help", "--version", "--list-setups", "--print-command", "--setup <name>", "--launch"})
    EXPECT_TRUE(run.out.contains(option)) << option << " in\n" << run.out.toStdString();
  EXPECT_EQ(run.err, "");
}

TEST_F(CommandLineTest, PrintCommandOfASetupShowsItsLaunchAndLoadsNothing) {
  const std::string before = profileText();
  const ProcessRun run = yirl({"--print-command", "--setup", "ctf NIGHT"});  // letter case does not matter
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.err, "");
#ifdef _WIN32  // what cmd.BAT runs, as typed at a command prompt
  const std::string starts = "cd /d " + dir.file("Quake2") + " && quake2.exe";
#else
  const std::string starts = "cd " + yirl::shellWord(dir.file("Quake2")) + " && " + yirl::shellWord(engine);
#endif
  EXPECT_TRUE(run.out.startsWith(qs(starts + " +set game yir +map Q2CTF2"))) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains("+set dedicated 1")) << run.out.toStdString();
  EXPECT_EQ(profileText(), before);

  // Letter case by Unicode's rules, not only ASCII's; a name in any script
  // arrives whole, whatever the system's code page holds.
  ASSERT_TRUE(store.save("über Nacht", yirl::takeSetupSnapshot(profile)));
  ASSERT_TRUE(store.save("σοφία", yirl::takeSetupSnapshot(profile)));
  for (const QString& spelled : {QStringLiteral("ÜBER NACHT"), QStringLiteral("ΣΟΦΊΑ")}) {
    const ProcessRun found = yirl({"--print-command", "--setup", spelled});
    EXPECT_EQ(found.exitCode, 0) << spelled.toStdString() << ": " << found.err.toStdString();
  }
}

TEST_F(CommandLineTest, LaunchLoadsTheSetupWritesTheLaunchFilesAndStartsTheEngine) {
  const ProcessRun run = yirl({"--setup", "CTF night", "--launch"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  const QStringList ran = waitForFile(dir.file("ran.txt")).split('\n');
  ASSERT_GE(ran.size(), 10) << ran.join('|').toStdString();
  EXPECT_EQ(ran[0], qs(dir.file("Quake2"))) << "the engine runs in the Quake II folder";
  EXPECT_EQ(ran.mid(1, 6), (QStringList{"+set", "game", "yir", "+map", "Q2CTF2", "+set"}));
  EXPECT_TRUE(ran.join(' ').contains("+set dedicated 1")) << ran.join(' ').toStdString();
  EXPECT_EQ(profile.GetProfileString("Map", "Q2MAP", ""), "(CTF) Q2CTF2");
  EXPECT_EQ(profile.GetProfileString("Game Options", "Dedicated", ""), "1");
  EXPECT_NE(dir.read("Quake2/yir/loader.cfg").find("sv red Vixen"), std::string::npos);
  EXPECT_NE(dir.read("Quake2/yir/yirl/cmd.BAT").find("+map Q2CTF2 +set run_loader 1"), std::string::npos);
#ifdef _WIN32
  EXPECT_FALSE(QFile::exists(qs(dir.file("Quake2/yir/yirl/cmd.sh")))) << "cmd.BAT is what starts the game here";
#else
  EXPECT_NE(dir.read("Quake2/yir/yirl/cmd.sh").find(yirl::shellQuoted(engine)), std::string::npos);
#endif
}

// A dedicated server reads its console from standard input: YIRL's end
// after the launch hands it no end of input, on which a server would stop
// reading or spin.
TEST_F(CommandLineTest, ALaunchedServersConsoleStaysOpenAfterYirlEnds) {
  const std::string read = dir.file("console-read");
  useEngine({"--read-line-into", qs(read), "8000"});
  const ProcessRun run = yirl({"--setup", "CTF night", "--launch"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_FALSE(QFile::exists(qs(read))) << "still reading when YIRL is gone";
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(qs(read)); }, 10000));
  QTest::qWait(100);
  EXPECT_EQ(dir.read("console-read"), "read none\n") << "its console stayed open: no end of input";
}

// A desktop shortcut's server the player protected with remembered
// passwords gets them as the launch button's does: through the private
// file and +exec before +map, the file removed once the engine has read it
// (the engine runs on past YIRL's end). A game played alone gets no
// file.
TEST_F(CommandLineTest, ALaunchedSetupsServerGetsTheRememberedPasswordsThroughTheFileRemovedOnceRead) {
  const std::string passwords =
      dir.write("config/yirl/passwords", "hosted password=join me\nhosted rcon_password=admin pw\n");
  chmod(passwords.c_str(), 0600);
  // Who may read the file, and what it holds, while the engine reads it.
  const std::string ended = dir.file("engine-ended");
  useEngine({"--print-access", "yir/yirl/password.cfg", "--print-file", "yir/yirl/password.cfg", "--print",
             "execing yirl/password.cfg", "--note", qs(dir.file("ran.txt")), "--sleep", "5000", "--touch", qs(ended)});
  const struct {
    const char* setup;
    bool hosts;
  } cases[] = {{"CTF night", true}, {"Alone", false}};
  for (const auto& c : cases) {
    // One game at a time: wine's cmd.exe holds cmd.BAT open for as long as
    // it runs it, and the next launch could not replace it.
    if (&c != cases) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(qs(ended)); }, 10000)) << "the first game ended";
    }
    std::filesystem::remove(dir.file("ran.txt"));
    QElapsedTimer clock;
    clock.start();
    const ProcessRun run = yirl({"--setup", c.setup, "--launch"});
    EXPECT_LT(clock.elapsed(), 6000) << c.setup << ": YIRL did not wait for the engine's end";
    EXPECT_EQ(run.exitCode, 0) << c.setup << ": " << run.err.toStdString();
    const QString ran = waitForFile(dir.file("ran.txt"));
    EXPECT_EQ(ran.contains("+exec\nyirl/password.cfg\n+map\n"), c.hosts) << c.setup << ":\n" << ran.toStdString();
    if (c.hosts)
      EXPECT_TRUE(
          engineLog().startsWith(qs(kPrivateFile) + "\nset password \"join me\"\nset rcon_password \"admin pw\"\n"))
          << engineLog().toStdString();
    else
      EXPECT_TRUE(engineLog().startsWith("no yir/yirl/password.cfg\n")) << c.setup << ":\n"
                                                                        << engineLog().toStdString();
    EXPECT_FALSE(QFile::exists(qs(dir.file("Quake2/yir/yirl/password.cfg")))) << c.setup << ": removed once read";
    for (const char* file : {"Quake2/yir/yirl/cmd.BAT", "Quake2/yir/yirl/cmd.sh", "config/yirl/yirl.ini"})
      EXPECT_EQ(dir.read(file).find("admin pw"), std::string::npos) << file;
  }
}

// What a terminal launch tells of the engine's output never shows a
// password it handed over, and a remembered password the game cannot take
// (a hand-edited file) stops the launch with the reason, changing nothing.
TEST_F(CommandLineTest, ALaunchedSetupsServerNeverShowsItsPasswordsAndOneItCannotHandOverStopsIt) {
  const std::string passwords = dir.write("config/yirl/passwords", "hosted rcon_password=admin pw\n");
  chmod(passwords.c_str(), 0600);
  useEngine({"--print", "Rcon from [127.0.0.1]:40412:", "--print", "rcon \"admin pw\" status", "--exit", "1"});
  ProcessRun run = yirl({"--setup", "CTF night", "--launch"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.endsWith("Rcon from [127.0.0.1]:40412:\nrcon \"********\" status\n")) << run.err.toStdString();
  EXPECT_FALSE(run.err.contains("admin pw")) << run.err.toStdString();

  std::filesystem::remove(dir.file("Quake2/yir/yirl/cmd.BAT"));
  profile.WriteProfileString("Map", "Q2MAP", "(D_M) Q2DM1");
  const std::string before = profileText();
  dir.write("config/yirl/passwords", "hosted password=say \"hi\n");
  run = yirl({"--setup", "CTF night", "--launch"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.startsWith("YIRL could not hand the password to Quake II: Server password: "))
      << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("double quote")) << run.err.toStdString();
  EXPECT_EQ(profileText(), before) << "the setup is not left loaded";
  EXPECT_FALSE(QFile::exists(qs(dir.file("Quake2/yir/yirl/cmd.BAT"))));
  EXPECT_FALSE(QFile::exists(qs(dir.file("Quake2/yir/yirl/password.cfg"))));
}

// --print-command composes the launch the main dialog's launch button
// shows on the same profile, with the map the dialog shows, however the
// stored map and the stored selection stand.
TEST_F(CommandLineTest, PrintCommandShowsTheLaunchOfTheMainDialogWithTheMapItShows) {
  struct Case {
    const char* what;
    const char* storedMap;  // nullptr: none stored
    const char* index;      // LASTUSEDINDEX, nullptr: none stored
    QString map;            // the map name on the command line
  };
  const std::vector<Case> cases = {
      {"a fresh profile", nullptr, nullptr, "Q2DM1"},
      {"as the last quit left it", "(CTF) Q2CTF2", "9", "Q2CTF2"},
      {"a stored map the selection disagrees with", "(D_M) Q2DM1", "4", "Q2DM5"},
      {"no map selected", "(D_M) Q2DM1", "-1", ""},
  };
  FakePlatform platform;
  AppContext context{profile, platform, yirl::SystemPlaces{dir.file("home"), "", {}, dir.file("data")}, YIRL_PROGRAM};
  for (const Case& c : cases) {
    profile.ReplaceProfileSection("Map", {});
    profile.ReplaceProfileSection("CUSTOMMAPS", {});
    if (c.storedMap) profile.WriteProfileString("Map", "Q2MAP", c.storedMap);
    if (c.index) profile.WriteProfileString("CUSTOMMAPS", "LASTUSEDINDEX", c.index);
    const ProcessRun run = yirl({"--print-command"});
    EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.err.toStdString();
    const QString mapWords = QString("+map " + c.map).trimmed();
    EXPECT_TRUE(run.out.contains(" +set game yir " + mapWords + " +set run_loader 1 ")) << c.what << ": "
                                                                                        << run.out.toStdString();
    QString shown;
    platform.dialogs.push_back([&shown](QDialog& dialog) {
      shown = dialog.findChild<QPushButton*>("launchButton")->accessibleDescription();
      QTest::mouseClick(dialog.findChild<QPushButton*>("quitButton"), Qt::LeftButton);
      return dialog.result();
    });
    CLauncherApp(context).InitInstance();
    EXPECT_EQ(shown.replace(QString::fromUtf8(yirl::kToolTipLineBreak), " ") + "\n", run.out) << c.what;
  }
}

// A setup saved without a map (on a profile that never stored one) plays
// the map the dialog shows, as loading it there would; a map the list
// lacks is refused, as the dialog does not play it either. Loaded from a
// terminal, the setup's map is the one the dialog opens on.
TEST_F(CommandLineTest, ASetupPlaysTheMapTheMainDialogWouldShowWithItLoaded) {
  yirl::SetupSnapshot fresh = yirl::takeSetupSnapshot(profile);
  for (yirl::SetupSection& section : fresh)
    if (section.name == "Map") section.keys.clear();
  ASSERT_TRUE(store.save("Fresh", fresh));
  profile.WriteProfileString("CUSTOMMAPS", "LASTUSEDINDEX", "2");
  ProcessRun run = yirl({"--print-command", "--setup", "Fresh"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains(" +map Q2DM3 +set run_loader 1 ")) << run.out.toStdString();

  dir.write("config/yirl/setups/Theirs.ini", "[Map]\nQ2MAP=(D_M) THEIRMAP\n");
  const std::string before = profileText();
  const QString unlisted = "The map of this setup, (D_M) THEIRMAP, is not in the map list. Add it to the list to play it.\n";
  for (const QStringList& arguments :
       {QStringList{"--print-command", "--setup", "Theirs"}, QStringList{"--setup", "Theirs", "--launch"}}) {
    run = yirl(arguments);
    EXPECT_EQ(run.exitCode, 1) << arguments.join(' ').toStdString();
    EXPECT_EQ(run.err, unlisted) << arguments.join(' ').toStdString();
  }
  EXPECT_EQ(profileText(), before);

  run = yirl({"--setup", "CTF night", "--launch"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(profile.GetProfileString("CUSTOMMAPS", "LASTUSEDINDEX", ""), "9") << "(CTF) Q2CTF2";
  EXPECT_TRUE(yirl({"--print-command"}).out.contains(" +map Q2CTF2 ")) << "the launch as the dialog now shows it";
}

// A launch that cannot start says why in one line, exits 1, and leaves the
// settings and the game folder's files as they were, also when it fails
// after the setup was loaded.
TEST_F(CommandLineTest, FailedLaunchTellsWhyInOneLineAndChangesNothing) {
  dir.write("Quake2/yir/loader.cfg", "the old bots\n");
  dir.write("Quake2/yir/yirl/cmd.sh", "the old script\n");
  const yirl::SetupSnapshot before = yirl::takeSetupSnapshot(profile);

#ifdef _WIN32
  // cmd.BAT starts the game folder's quake2.exe, whatever the profile says.
  std::filesystem::remove(engine);
  const std::string notFound = "quake2.exe in the Quake II folder (" + dir.file("Quake2") + ").";
#else
  const std::string notFound = dir.file("engine/missing");
  profile.WriteProfileString("Setup", "Engine", notFound);
#endif
  const std::string noEngine = profileText();
  ProcessRun run = yirl({"--setup", "CTF night", "--launch"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.startsWith(qs("YIRL could not find the Quake II engine " + notFound))) << run.err.toStdString();
  EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  EXPECT_EQ(profileText(), noEngine);

  // The engine is there, but the batch file cannot be written (a folder
  // stands in its place): the loaded setup is put back.
  useEngine({"--note", qs(dir.file("ran.txt"))});
  dir.write("Quake2/yir/yirl/cmd.BAT/inside", "");
  run = yirl({"--setup", "CTF night", "--launch"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.startsWith("YIRL could not write the batch file " + qs(dir.file("Quake2/yir/yirl/cmd.BAT"))))
      << run.err.toStdString();
  EXPECT_TRUE(run.err.endsWith(" Quake II was not started.\n")) << run.err.toStdString();
  EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  EXPECT_EQ(yirl::takeSetupSnapshot(profile), before) << "every setting reads as before";
  EXPECT_EQ(profile.GetProfileString("Map", "Q2MAP", ""), "(D_M) Q2DM1");
  EXPECT_EQ(dir.read("Quake2/yir/loader.cfg"), "the old bots\n");
  EXPECT_EQ(dir.read("Quake2/yir/yirl/cmd.sh"), "the old script\n");
  EXPECT_FALSE(QFile::exists(qs(dir.file("ran.txt"))));

  // The setup's loader.cfg cannot be written (a folder in its place): the
  // game would start with the bots of another game, so it does not start.
  std::filesystem::remove_all(dir.file("Quake2/yir/yirl/cmd.BAT"));
  std::filesystem::remove(dir.file("Quake2/yir/loader.cfg"));
  dir.write("Quake2/yir/loader.cfg/inside", "");
  run = yirl({"--setup", "CTF night", "--launch"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(qs(dir.file("Quake2/yir/loader.cfg")))) << run.err.toStdString();
  EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
  EXPECT_EQ(yirl::takeSetupSnapshot(profile), before) << "every setting reads as before";
  EXPECT_FALSE(QFile::exists(qs(dir.file("Quake2/yir/yirl/cmd.BAT"))));
  EXPECT_FALSE(QFile::exists(qs(dir.file("ran.txt"))));
}

// An engine that exits at once fails the launch, as after the launch
// button: one line naming how it ended and its log, then its last lines.
TEST_F(CommandLineTest, AnEngineThatFailsAtOnceFailsTheLaunchWithItsLastLines) {
  useEngine({"--print", "Quake 2 3.24", "--print-error", "Error: couldn't load pics/colormap.pcx", "--exit", "3"});
  const QString failed =
      qs("Quake II ended with exit code 3. It ended right after it was started. Its last output (all of it is in " +
         dir.file("Quake2/yir/yirl/engine.log") + "):\nQuake 2 3.24\nError: couldn't load pics/colormap.pcx\n");
  ProcessRun run = yirl({"--setup", "Alone", "--launch"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, failed);
  // From a terminal the same, and no box: YIRL ends by itself.
  run = yirlOnATerminal({"--setup", "Alone", "--launch"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, failed);
}

// A game that runs on is a success once it has outlived an early exit, and
// it keeps running after YIRL has ended.
TEST_F(CommandLineTest, ALaunchWaitsOutAnEarlyExitAndLeavesTheGameRunning) {
  useEngine({"--print", "up", "--sleep", "6000", "--note", qs(dir.file("ran.txt"))});
  QElapsedTimer clock;
  clock.start();
  const ProcessRun run = yirl({"--setup", "Alone", "--launch"});
  EXPECT_GE(clock.elapsed(), 3000) << "YIRL waited for an early exit";
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(QFile::exists(qs(dir.file("ran.txt")))) << "the game was still running when YIRL ended";
  EXPECT_FALSE(waitForFile(dir.file("ran.txt")).isEmpty()) << "and it ran to its end";
}

// From a terminal a failure is the one line there, with its exit code, and
// no box, though a display is there.
TEST_F(CommandLineTest, FromATerminalAFailureIsOneLineAndNoBox) {
  // The window too opens only for a setup that is there.
  for (const QStringList& arguments : {QStringList{"--setup", "Gone", "--launch"}, QStringList{"--setup", "Gone"}}) {
    const ProcessRun run = yirlOnATerminal(arguments);
    EXPECT_EQ(run.exitCode, 1) << arguments.join(' ').toStdString();
    // (Qt may say something of its own first where a window could open.)
    EXPECT_TRUE(("\n" + run.err).endsWith("\nThere is no saved setup named \"Gone\"; yirl --list-setups lists them.\n"))
        << arguments.join(' ').toStdString() << ": " << run.err.toStdString();
  }
  EXPECT_EQ(yirlOnATerminal({"--setup", "Gone", "--lunch"}).exitCode, 2);
}

// No folder, or one that is not there, is named as what is wrong, not
// taken for a missing engine, and nothing is printed or started.
TEST_F(CommandLineTest, NoFolderOrAMissingOneIsAFailureThatSaysSo) {
  const std::vector<std::pair<std::string, QString>> cases = {
      {"", "YIRL has no Quake II folder yet: start yirl without options and choose it in the wizard.\n"},
      {dir.file("gone"), qs("The Quake II folder " + dir.file("gone") +
                            " is missing. Choose your Quake II folder with the \"...\" button in YIRL's main "
                            "dialog.\n")},
  };
  for (const auto& [folder, told] : cases) {
    profile.WriteProfileString("Setup", "Q2PATH", folder);
    for (const QStringList& arguments :
         {QStringList{"--print-command"}, QStringList{"--setup", "Alone", "--launch"}}) {
      const ProcessRun run = yirl(arguments);
      EXPECT_EQ(run.exitCode, 1) << folder << ": " << arguments.join(' ').toStdString();
      EXPECT_EQ(run.out, "") << folder;
      EXPECT_EQ(run.err, told) << folder << ": " << arguments.join(' ').toStdString();
    }
  }
  EXPECT_FALSE(QFile::exists(qs(dir.file("ran.txt"))));
}

// Settings that exist but cannot be read (here a folder stands in their
// place) are named as the failure: the folder is not missing, it is unknown.
TEST_F(CommandLineTest, UnreadableSettingsAreNamedNotTakenForAMissingFolder) {
  std::filesystem::remove(profile.path());
  std::filesystem::create_directories(profile.path() + "/inside");
  const QString told =
      qs("YIRL cannot read its settings file " + profile.path() + ", so it does not know the Quake II folder.\n");
  for (const QStringList& arguments : {QStringList{"--print-command"}, QStringList{"--setup", "Alone", "--launch"}}) {
    const ProcessRun run = yirl(arguments);
    EXPECT_EQ(run.exitCode, 1) << arguments.join(' ').toStdString();
    EXPECT_EQ(run.err.toStdString(), told.toStdString()) << arguments.join(' ').toStdString();
  }
  EXPECT_TRUE(std::filesystem::is_directory(profile.path() + "/inside")) << "nothing replaced it";
}

#ifndef _WIN32  // XDG_CONFIG_HOME: the desktop's variable, and a folder link
// A relative XDG_CONFIG_HOME is no folder: YIRL started from any folder
// finds the settings and setups in ~/.config, not in one that happens to
// lie under the working folder.
TEST_F(CommandLineTest, ARelativeConfigHomeStillFindsTheSettingsInTheHomeFolder) {
  std::filesystem::create_directories(dir.file("home"));
  std::filesystem::create_directory_symlink(dir.file("config"), dir.file("home/.config"));
  dir.write("elsewhere/config/yirl/setups/Stray.ini", "[Map]\nQ2MAP=(D_M) Q2DM1\n");
  QProcessEnvironment relative = environment();
  relative.insert("XDG_CONFIG_HOME", "config");
  QProcess process;
  process.setProcessEnvironment(relative);
  process.setWorkingDirectory(qs(dir.file("elsewhere")));
  process.start(YIRL_PROGRAM, {"--list-setups"});
  ASSERT_TRUE(process.waitForFinished(20000));
  EXPECT_EQ(process.exitCode(), 0);
  EXPECT_EQ(process.readAllStandardOutput(), "Alone\nCTF night\n");
}
#endif

// The options that open no window answer while a YIRL window runs on the
// same profile: only opening a window hands over to the running one.
TEST_F(CommandLineTest, OptionsWithoutAWindowWorkBesideARunningYirl) {
  QProcess window;
  QProcessEnvironment offscreen = environment();
  offscreen.insert("QT_QPA_PLATFORM", "offscreen");
  window.setProcessEnvironment(offscreen);
  window.start(YIRL_PROGRAM, {});
  ASSERT_TRUE(window.waitForStarted());
  ASSERT_TRUE(runningYirlAnswers(instanceServerName(qs(profile.path()))));
  const ProcessRun list = yirl({"--list-setups"});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_EQ(list.out, "Alone\nCTF night\n");
  EXPECT_EQ(yirl({"--setup", "CTF night", "--launch"}).exitCode, 0);
  EXPECT_FALSE(waitForFile(dir.file("ran.txt")).isEmpty()) << "the engine ran";
  // A second window with a setup to load, from a terminal, hands over and
  // says the setup was not loaded.
  const ProcessRun second = yirlOnATerminal({"--setup", "Alone"});
  EXPECT_EQ(second.exitCode, 1);
  // (Qt may say something of its own first: this run has a platform.)
  EXPECT_TRUE(
      ("\n" + second.err)
          .endsWith(
              "\nYIRL is open already, so the setup \"Alone\" was not loaded: its window came forward. Load the setup "
              "there, or play it with yirl --setup NAME --launch.\n"))
      << second.err.toStdString();
  EXPECT_EQ(window.state(), QProcess::Running);
  window.kill();
  window.waitForFinished();
}

// A shortcut made with "Create Shortcut" is one the desktop takes (a desktop
// entry that passes desktop-file-validate; on Windows a shell link that
// IShellLink loads, naming YIRL), and what it starts, started as the desktop
// starts it (GLib's gio launch; the link's program with its arguments, as
// the Start menu does), plays the setup with the stand-in engine, without a
// display.
TEST_F(CommandLineTest, ShortcutOfASetupValidatesAndItsExecLinePlaysTheSetup) {
  FakePlatform platform;
  yirl::SystemPlaces places{dir.file("home"), "", {}, dir.file("data")};
  places.startMenuPrograms = dir.file("start-menu");
  AppContext context{profile, platform, places, YIRL_PROGRAM};
  platform.dialogs.push_back([](QDialog& dialog) {
    auto* list = dialog.findChild<QComboBox*>("setupList");
    list->setCurrentIndex(list->findText("CTF night"));
    QTest::mouseClick(dialog.findChild<QPushButton*>("createShortcutButton"), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>("quitButton"), Qt::LeftButton);
    return dialog.result();
  });
  CLauncherApp(context).InitInstance();
#ifdef _WIN32
  const QString shortcut = qs(dir.file("start-menu/yirl-setup-ctf_20night.lnk"));
#else
  const QString shortcut = qs(dir.file("data/applications/yirl-setup-ctf_20night.desktop"));
#endif
  ASSERT_TRUE(QFile::exists(shortcut));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);

  QProcess launch;
  launch.setProcessEnvironment(environment());
#ifdef _WIN32
  const std::optional<yirl::ShellLink> link = readShellLink(shortcut.toStdString());
  ASSERT_TRUE(link) << "IShellLink loads it";
  EXPECT_TRUE(std::filesystem::equivalent(link->target, YIRL_PROGRAM)) << link->target;
  launch.setProgram(qs(link->target));
  launch.setNativeArguments(qs(link->arguments));
  launch.setWorkingDirectory(qs(link->workingFolder));
  launch.start();
#else
  QProcess validate;
  validate.start("desktop-file-validate", {shortcut});
  ASSERT_TRUE(validate.waitForFinished(20000));
  EXPECT_EQ(validate.exitCode(), 0);
  EXPECT_EQ(validate.readAll(), "") << "no error, warning or hint";

  launch.start("gio", {"launch", shortcut});
#endif
  ASSERT_TRUE(launch.waitForFinished(20000));
  EXPECT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().toStdString();
  const QString ran = waitForFile(dir.file("ran.txt"));
  EXPECT_TRUE(ran.contains("\n+map\nQ2CTF2\n")) << ran.toStdString();
  EXPECT_EQ(profile.GetProfileString("Map", "Q2MAP", ""), "(CTF) Q2CTF2") << "the setup was loaded";
}
