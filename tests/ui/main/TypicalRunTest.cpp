// A whole run the way a player makes it: start-up shows the main dialog, a
// CTF map chosen after a deathmatch map opens the bot options, bots go into
// red and blue, OK writes loader.cfg, and the launch starts the engine. Also
// what the main dialog stores after the bot options were confirmed.
#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <filesystem>

#include "roster/RosterWriter.h"
#include "support/Native.h"
#include "ui/app/CLauncherApp.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/main/MainDialogFixture.h"

namespace {

// Nine names, one more than the limit of eight that a test below sets. Dealt out in turn they put
// five in red and four in blue.
const std::vector<std::string> kRoster = {"Vixen", "Grunt", "Blade", "Hawk", "Ivy", "Jinx", "Kane", "Lynx", "Moss"};

// The fragment of the first opening's defaults, after the mode.
const std::string kDefaultFlags =
    " +set deathmatch 1 +set cheats 0 +set view_weapons 0 +set dmtech 0 +set dmgrapple 0 +set dmid 0 +set max_bots 12 "
    "+set maxclients 4";

}  // namespace

// Starts from a finished setup with a bot roster on disk, and gives the tests helpers that work
// the bot options with clicks. Tests either run the whole application or open the main dialog
// alone.
class TypicalRun : public MainDialogFixture {
 protected:
  void SetUp() override {
    std::filesystem::current_path(dir.path());  // the roster's working copy goes here
    storeFinishedSetup();
    engine = engineTheLaunchStarts(dir, profile);
    std::string records = "[BOTS]\n";
    for (const std::string& name : kRoster)
      records += yirl::writtenBotLine({name, "male", "grunt", 3, 3, 3, 3, 5}) + "\n";
    // Each name has its line under [BOTS] by now, and doubleClickBot later looks the bots up in
    // the list by these names.
    dir.write("Quake2/yir/bots.cfg", records);
  }
  // The working directory belongs to the whole process, so it must be put back for the tests that
  // follow and before the temporary folder is removed.
  void TearDown() override { std::filesystem::current_path(previousDirectory); }

  // The main dialog of a test of its own, shown as start-up shows it.
  std::unique_ptr<CLauncherDlg> openMainDialog() {
    // Stands in for start-up: the folder and map are copied from the profile before OnInitDialog,
    // which works from them. The caller owns the dialog and must keep it while clicking in it.
    auto main = std::make_unique<CLauncherDlg>(context);
    main->Q2Path = QString::fromStdString(profile.GetProfileString("Setup", "Q2PATH", ""));
    main->MapEntry = QString::fromStdString(profile.GetProfileString("Map", "Q2MAP", ""));
    EXPECT_TRUE(main->OnInitDialog());
    main->show();
    return main;
  }
  // Scripts the next bot options run: made the active window, used, then
  // closed with OK.
  void nextBotOptions(std::function<void(QDialog&)> use) {
    // Queue this before the click that opens the dialog. The wait for the active window matters
    // because clickInto chooses mode and team by moving the focus, which an inactive window would
    // not pass on.
    platform.dialogs.push_back([use = std::move(use)](QDialog& options) {
      options.activateWindow();
      EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &options; }));
      use(options);
      click(options, "okButton");
      return options.result();
    });
  }
  static QListWidget* list(QDialog& options, const char* name) { return child<QListWidget>(options, name); }
  // A click into a container gives it the focus, which selects its mode and team.
  static void clickInto(QDialog& options, const char* container) {
    QListWidget* target = list(options, container);
    QTest::mouseClick(target->viewport(), Qt::LeftButton, {}, target->viewport()->rect().center());
  }
  // ASSERT_EQ needs a function returning void, and a name that is not found ends only this helper,
  // not the test. visualItemRect is in viewport coordinates, so both clicks go to the viewport.
  static void doubleClickBot(QDialog& options, const std::string& name) {
    QListWidget* bots = list(options, "botList");
    const QList<QListWidgetItem*> found = bots->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    const QPoint at = bots->visualItemRect(found[0]).center();
    QTest::mouseClick(bots->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(bots->viewport(), Qt::LeftButton, {}, at);
  }
  // A check box or radio button answers a click on its box and caption only.
  static void clickBox(QDialog& options, const char* name) {
    QAbstractButton* box = child<QAbstractButton>(options, name);
    // Six pixels from the left edge and halfway down, so a box 20 high is clicked at (6, 10). The
    // centre of a widget stretched by its layout could lie beyond the caption and do nothing.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  static void pick(QDialog& options, const char* comboName, const char* entry) {
    QComboBox* combo = child<QComboBox>(options, comboName);
    // The entry must match the list's text exactly, as findText gives -1 for one it does not know.
    choose(combo, combo->findText(entry));
  }
  // Leaves out plain notices, so a test can count what the player was asked apart from what they
  // were told.
  std::vector<FakePlatform::Message> questions() const {
    std::vector<FakePlatform::Message> asked;
    for (const auto& message : platform.messages)
      if (message.question) asked.push_back(message);
    return asked;
  }

  // Taken when the fixture is constructed, before SetUp changes the directory.
  std::filesystem::path previousDirectory = std::filesystem::current_path();
  std::string engine;
};

TEST_F(TypicalRun, ctfMapBotsIntoRedAndBlueThenLaunch) {
  profile.WriteProfileString("Map", "Q2MAP", "(D_M) Q2DM1");
  profile.WriteProfileInt("CUSTOMMAPS", "LASTUSEDINDEX", 0);
  std::string modeWhenOpened;
  platform.dialogs.push_back([](QDialog& main) {
    // The second handler in the queue runs inside this call, while the first is still at work. The
    // launch button is therefore clicked only after the bot options have closed and stored their
    // values.
    choose(child<QComboBox>(main, "mapList"), 8);  // "(CTF) Q2CTF1": the bot options run inside
    click(main, "launchButton");
    return main.result();
  });
  nextBotOptions([&](QDialog& options) {
    // Read while the dialog is open, which shows that the mode was stored before it opened and not
    // by its OK.
    modeWhenOpened = stored("Players", "Mode");
    clickInto(options, "redContainer");
    doubleClickBot(options, "Vixen");
    doubleClickBot(options, "Blade");
    clickInto(options, "blueContainer");
    doubleClickBot(options, "Grunt");
    pick(options, "ctfTeamList", "Red");
  });
  EXPECT_EQ(CLauncherApp(context).InitInstance(), 0);

  EXPECT_EQ(platform.dialogTitles, (std::vector<QString>{"YIRL: YIR Bot Launcher v1.0", "YIR Bot Options"}));
  EXPECT_EQ(modeWhenOpened, "2");
  // The text after << is evaluated only when the check fails, and then there is a first message to
  // read.
  EXPECT_TRUE(platform.messages.empty()) << platform.messages[0].text.toStdString();
  EXPECT_EQ(dir.read("Quake2/yir/loader.cfg"),
            withNewFileLineEnds("name Ranger\nradio 0\nchatcentre 1\ngrapple_speed 1\ncamera 1\nbot_grapple 1\nauto_grapple 0\n"
            "bot_spiderman 1\nbot_velocity 0\nbot_gloat_glow 1\nbot_aim 0\nbot_skill 0\nbot_mode 0\nbot_chat 1\n"
            "client_commands 1\nshow_banner 1\nbot_dynamic 0\nmap_change 0\n"
            "sv red Vixen Blade\nsv blue Grunt\nctfteam red\n"));
  // CTF puts its own setting in front and keeps "deathmatch 1" from the defaults.
  const std::string botFlags = " +set ctf 1" + kDefaultFlags;
  EXPECT_EQ(stored("Bot Options", "BOTFlags"), botFlags);
  EXPECT_EQ(stored("PlayersCTFRED", "total"), "2");
  EXPECT_EQ(stored("PlayersCTFBLUE", "1"), "Grunt");
  EXPECT_EQ(stored("PlayersCTF", "Choose Team"), "Red");
  EXPECT_EQ(stored("PlayersDM", "total"), "<missing>") << "only the current mode's containers are stored";
  EXPECT_EQ(stored("Map", "Q2MAP"), "(CTF) Q2CTF1");
  EXPECT_EQ(stored("CUSTOMMAPS", "LASTUSEDINDEX"), "8");

  // The fragment begins with a space of its own, so three spaces follow 264 here, and one more
  // ends the line. The engine's argument list below must hold no empty entries from them.
  const std::string line = "quake2.exe +set game yir +map Q2CTF1 +set run_loader 1 +set dmflags 264  " + botFlags + " ";
  EXPECT_EQ(dir.read("Quake2/yir/yirl/cmd.BAT"), "cd " + dir.file("Quake2") + "\r\n" + line);
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_EQ(platform.engines[0].program.toStdString(), engine);
  EXPECT_EQ(platform.engines[0].arguments,
            QString("+set game yir +map Q2CTF1 +set run_loader 1 +set dmflags 264 +set ctf 1 +set deathmatch 1 "
                    "+set cheats 0 +set view_weapons 0 +set dmtech 0 +set dmgrapple 0 +set dmid 0 +set max_bots 12 "
                    "+set maxclients 4")
                .split(' '));
  EXPECT_EQ(platform.starts[0].workingFolder.toStdString(), dir.file("Quake2"));
}

TEST_F(TypicalRun, firstDeathmatchWithTwoBotsAsksNothing) {
  const auto main = openMainDialog();
  nextBotOptions([](QDialog& options) {
    doubleClickBot(options, "Vixen");
    doubleClickBot(options, "Grunt");
  });
  click(*main, "botOptionsButton");
  EXPECT_TRUE(platform.messages.empty());
  // Deathmatch adds no mode setting, so the stored fragment is the defaults alone. Two bots stay
  // well under the limit of 12, hence no question.
  EXPECT_EQ(stored("Bot Options", "BOTFlags"), kDefaultFlags);
  EXPECT_EQ(stored("Bot Options", "MaxBots"), "12");
  // Compares from map_change to the end of the file, so any line after the bots would fail too.
  // Were map_change absent, substr would throw.
  EXPECT_EQ(dir.read("Quake2/yir/loader.cfg").substr(dir.read("Quake2/yir/loader.cfg").find("map_change")),
            withNewFileLineEnds("map_change 0\nsv bload Vixen Grunt\n"));
}

TEST_F(TypicalRun, nineCtfBotsOverALimitOfEightAskYesThenNo) {
  const auto main = openMainDialog();
  // Yes: the limit becomes the count.
  platform.answers = {true};
  nextBotOptions([](QDialog& options) {
    click(options, "ctfModeButton");
    clickBox(options, "Vwep");
    pick(options, "MaxBots", "8");
    pick(options, "MaxClients", "32");
    for (size_t i = 0; i < kRoster.size(); ++i) {
      // Even positions go to red and odd ones to blue: 0, 2, 4, 6 and 8 make five, 1, 3, 5 and 7
      // make four.
      clickBox(options, i % 2 ? "blueButton" : "redButton");
      doubleClickBot(options, kRoster[i]);
    }
  });
  click(*main, "botOptionsButton");
  const std::string question =
      "YIRL calculates that current settings will load 9 players\nin your next game.\nThe max_bots setting on the "
      "Bot Options page is set to only 8,\nwhich means that not all of the bots chosen will be able to join\nthe "
      "game.\nShould YIRL fix this automatically by increasing max_bots?";
  ASSERT_EQ(questions().size(), 1u);
  EXPECT_EQ(questions()[0].text.toStdString(), question);
  EXPECT_EQ(questions()[0].icon, MessageIcon::Information);
  EXPECT_EQ(stored("PlayersCTFRED", "total"), "5");
  EXPECT_EQ(stored("PlayersCTFBLUE", "total"), "4");
  // The answer yes raises the limit from 8 to the nine bots, and the fragment below carries the
  // same number.
  EXPECT_EQ(stored("Bot Options", "MaxBots"), "9");
  const std::string afterTheMode =
      " +set deathmatch 1 +set cheats 0 +set view_weapons 1 +set dmtech 0 +set dmgrapple 0 +set dmid 0 +set max_bots ";
  EXPECT_EQ(stored("Bot Options", "BOTFlags"), " +set ctf 1" + afterTheMode + "9 +set maxclients 32");

  // No: the same nine bots, the limit set back to 8 and kept.
  platform.messages.clear();
  platform.answers = {false};
  // The nine bots come back from the first run's stored teams; only the limit, raised to 9 by
  // then, has to be set to 8 again to bring the same question.
  nextBotOptions([](QDialog& options) { pick(options, "MaxBots", "8"); });
  click(*main, "botOptionsButton");
  ASSERT_EQ(questions().size(), 1u);
  EXPECT_EQ(questions()[0].text.toStdString(), question);
  EXPECT_EQ(stored("Bot Options", "MaxBots"), "8");
  EXPECT_EQ(stored("Bot Options", "BOTFlags"), " +set ctf 1" + afterTheMode + "8 +set maxclients 32");
}

TEST_F(TypicalRun, aLimitRaisedTo29OpensAsTheEntryThatHoldsIt) {
  profile.WriteProfileInt("PlayersDM", "total", 29);
  for (int i = 1; i <= 29; ++i) profile.WriteProfileString("PlayersDM", std::to_string(i), "Bot" + std::to_string(i));
  const auto main = openMainDialog();
  platform.answers = {true};
  // Nothing is changed before OK: the 29 stored bots alone exceed the default limit of 12.
  nextBotOptions([](QDialog&) {});
  click(*main, "botOptionsButton");
  ASSERT_EQ(questions().size(), 1u);
  EXPECT_NE(questions()[0].text.indexOf("will load 29 players"), -1);
  EXPECT_NE(stored("Bot Options", "BOTFlags").find(" +set max_bots 29 "), std::string::npos);

  QString shownLimit;
  nextBotOptions([&](QDialog& options) { shownLimit = child<QComboBox>(options, "MaxBots")->currentText(); });
  click(*main, "botOptionsButton");
  EXPECT_EQ(shownLimit, "32");
  // The messages are not cleared between the two runs, so a count still at one means the second OK
  // asked nothing.
  EXPECT_EQ(questions().size(), 1u) << "32 holds the 29 bots: no second question";
  EXPECT_NE(stored("Bot Options", "BOTFlags").find(" +set max_bots 32 "), std::string::npos);
}

TEST_F(TypicalRun, aLoaderCfgThatCannotBeWrittenIsToldByNameAndTheRestIsStored) {
  // The folder inside keeps loader.cfg from being empty, so it can be neither written as a file
  // nor simply removed or replaced by one.
  std::filesystem::create_directories(dir.file("Quake2/yir/loader.cfg/inside"));  // a folder in its place
  const auto main = openMainDialog();
  // Neither Accepted (1) nor Rejected (0), so the check below also shows that the dialog did
  // finish.
  int result = -1;
  nextBotOptions([&](QDialog& options) {
    doubleClickBot(options, "Vixen");
    QObject::connect(&options, &QDialog::finished, [&](int code) { result = code; });
  });
  click(*main, "botOptionsButton");
  ASSERT_EQ(platform.messages.size(), 1u);
  const FakePlatform::Message& told = platform.messages[0];
  EXPECT_EQ(told.icon, MessageIcon::None);
  EXPECT_FALSE(told.question);
  EXPECT_NE(told.text.indexOf(QString::fromStdString(dir.file("Quake2/yir/loader.cfg"))), -1)
      << told.text.toStdString();
  EXPECT_EQ(result, QDialog::Accepted) << "OK still closes the dialog";
  EXPECT_EQ(stored("PlayersDM", "1"), "Vixen");
  EXPECT_EQ(stored("Bot Options", "BOTFlags"), kDefaultFlags);
}
