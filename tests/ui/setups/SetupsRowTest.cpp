// The main dialog's saved setups row, used the way a player uses it.
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>

#include "files/FileIo.h"
#include "setups/SetupShortcut.h"
#include "setups/SetupStore.h"
#include "support/DialogChecks.h"
#include "support/Native.h"
#include "ui/app/CLauncherApp.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/main/MainDialogFixture.h"
#ifdef _WIN32
#include "support/ShellLinkReader.h"
#endif

namespace {

// The fragments the bot options' OK stores for these games (default fields,
// cheats on for the deathmatch).
constexpr char kCtfFlags[] =
    " +set ctf 1 +set deathmatch 1 +set cheats 0 +set view_weapons 0 +set dmtech 0 +set dmgrapple 0 +set dmid 0 "
    "+set max_bots 12 +set maxclients 4";
// The same settings as in kCtfFlags without the ctf part and with cheats 1, which matches the
// Cheats value that storeDeathmatchGame() stores.
constexpr char kDmFlags[] =
    " +set deathmatch 1 +set cheats 1 +set view_weapons 0 +set dmtech 0 +set dmgrapple 0 +set dmid 0 "
    "+set max_bots 12 +set maxclients 4";

// Where a setup's shortcut goes, in the test's home folder, what it
// starts, and what "Create Shortcut" says of the setup "CTF hard".
#ifdef _WIN32
constexpr char kShortcuts[] = "home/Start Menu/Programs";
constexpr char kProgram[] = "C:\\Program Files\\YIRL\\yirl.exe";
// Only the start of the message: the shortcut test appends an empty line and the shortcut's path
// before comparing.
constexpr char kShortcutMade[] =
    "The setup \"CTF hard\" has a shortcut in your Start menu now. It starts the setup without opening YIRL.";
#else
// A path below the test's temporary folder, laid out like a home folder. SetUp() hands it to the
// context as the place for shortcuts.
constexpr char kShortcuts[] = "home/.local/share/applications";
constexpr char kProgram[] = "/usr/games/yirl";
constexpr char kShortcutMade[] =
    "The shortcut \"YIRL: CTF hard\" is among your desktop's games now. It starts the setup without opening YIRL.";
#endif

}  // namespace

// Tests here mostly queue a function in platform.dialogs and call CLauncherApp::InitInstance(),
// which opens the main dialog and lets that function act as the player. A dialog opened from
// within takes the next queued function, so an answer to it, such as answerName(), must be queued
// before the click that opens it. Yes/No questions take their answers from platform.answers, and
// file dialogs theirs from platform.files and platform.saveFiles.
class SetupsRowTest : public MainDialogFixture {
 protected:
  void SetUp() override {
    storeFinishedSetup();
    engine = engineTheLaunchStarts(dir, profile);
    // Both values keep the tests off the real desktop: shortcuts land in the temporary folder, and
    // the program they name is only compared as text.
    context.places.startMenuPrograms = dir.file(kShortcuts);
    context.yirlProgram = kProgram;
  }

  // The shortcut's file, and whether it starts kProgram with the setup
  // `name` (a desktop entry's Exec line; a shell link's target and
  // arguments as the started program splits them).
  std::string shortcutFile(const std::string& setupName) const {
    // Takes the file name from yirl::shortcutFileName(), so these tests don't fix the naming rule.
    // What the file holds is checked by startsTheSetup().
    return dir.file(std::string(kShortcuts) + "/" + yirl::shortcutFileName(setupName));
  }
  static bool startsTheSetup(const std::string& file, const std::string& name) {
#ifdef _WIN32
    // A link that cannot be read gives an empty result, which counts as not starting the setup.
    const auto link = readShellLink(file);
    // The arguments are split again before comparing, so a name with a blank has to arrive whole:
    // "--setup=CTF hard" is one argument, not two.
    return link && link->target == kProgram &&
           argumentsOf(link->arguments) == std::vector<std::string>{"--setup=" + name, "--launch"} &&
           link->description == "Start Quake II with the saved YIRL setup \"" + name + "\"";
#else
    // A missing file reads as empty text, in which neither line is found, so the answer is false.
    const std::string text = yirl::readFileBytes(file).value_or("");
    // The program and each argument stand in quotes of their own, as in Exec="/usr/games/yirl"
    // "--setup=CTF hard" "--launch". The line break at the end makes sure that nothing follows.
    return text.find(std::string("Exec=\"") + kProgram + "\" \"--setup=" + name + "\" \"--launch\"\n") !=
               std::string::npos &&
           text.find("Name=YIRL: " + name + "\n") != std::string::npos;
#endif
  }

  // What the game settings and bot options would leave for a CTF game and
  // for a deathmatch game.
  void storeCtfGame() {
    profile.WriteProfileString("Map", "Q2MAP", "(CTF) Q2CTF2");
    profile.WriteProfileInt("Game Options", "Dedicated", 1);
    // Mode 2 goes with the CTF bot sections, Mode 1 with PlayersDM in storeDeathmatchGame().
    profile.WriteProfileInt("Players", "Mode", 2);
    // "total" holds the number of bots and the keys "1" up to that number hold their names, so the
    // two must be changed together.
    profile.WriteProfileInt("PlayersCTFRED", "total", 1);
    profile.WriteProfileString("PlayersCTFRED", "1", "Vixen");
    profile.WriteProfileString("PlayersCTF", "Choose Team", "Red");
    profile.WriteProfileString("Bot Options", "BOTFlags", kCtfFlags);
  }
  void storeDeathmatchGame() {
    // Overwrites the keys both games share but leaves the CTF bots of an earlier storeCtfGame() in
    // place. Tests that need a profile with one game only must take their snapshot before mixing
    // the two.
    profile.WriteProfileString("Map", "Q2MAP", "(D_M) Q2DM4");
    profile.WriteProfileInt("Game Options", "Dedicated", 0);
    profile.WriteProfileInt("Players", "Mode", 1);
    profile.WriteProfileInt("PlayersDM", "total", 2);
    profile.WriteProfileString("PlayersDM", "1", "Grunt");
    profile.WriteProfileString("PlayersDM", "2", "Ranger");
    profile.WriteProfileInt("Bot Options", "Cheats", 1);
    profile.WriteProfileString("Bot Options", "BOTFlags", kDmFlags);
  }

  // The name dialog that "Save As..." opens: types `name` and presses Enter.
  void answerName(const QString& name) {
    // The name is captured by value because the function runs later, after answerName() has
    // returned.
    platform.dialogs.push_back([name](QDialog& dialog) {
      QLineEdit* edit = child<QLineEdit>(dialog, "nameEdit");
      // Selecting everything first makes the typed name replace whatever the field already holds.
      edit->selectAll();
      QTest::keyClicks(edit, name);
      QTest::keyClick(edit, Qt::Key_Return);
      return dialog.result();
    });
  }
  // The player picks the setup in the list with the keyboard.
  static void choose(QDialog& dialog, const QString& name) {
    QComboBox* list = child<QComboBox>(dialog, "setupList");
    list->setFocus();
    // Starts at the first entry and steps down until the name shows or the list ends, so a name
    // that is missing fails the check below instead of looping on.
    QTest::keyClick(list, Qt::Key_Home);
    while (list->currentText() != name && list->currentIndex() < list->count() - 1) QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentText(), name);
  }
  // The player picks the map in the main dialog's map list.
  static void chooseMap(QDialog& dialog, const QString& entry) {
    QComboBox* maps = child<QComboBox>(dialog, "mapList");
    // The class name is needed: the choose() above hides the one inherited from MainDialogFixture,
    // although their parameters differ.
    MainDialogFixture::choose(maps, maps->findText(entry));
  }
  static QStringList setupNames(QDialog& dialog) {
    QComboBox* list = child<QComboBox>(dialog, "setupList");
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
    return names;
  }
  // As the player reads it: without the mnemonic's marker.
  static QString launchCaption(QDialog& dialog) {
    return child<QPushButton>(dialog, "launchButton")->text().remove(u'&');
  }
  static QString shownMap(QDialog& dialog) { return child<QComboBox>(dialog, "mapList")->currentText(); }
  // The file the game loads the bots from. The tests read it right after Load, since loading a
  // setup already writes it, before any launch.
  std::string loaderCfg() { return dir.read("Quake2/yir/loader.cfg"); }
  QStringList messageTexts() const {
    QStringList texts;
    for (const auto& message : platform.messages) texts << message.text;
    return texts;
  }

  std::string engine;
  // Works on the same folder as the dialog, so a test can put setups there beforehand or remove
  // one behind the dialog's back. The inherited profile is built before this member, so its path
  // is ready here.
  yirl::SetupStore store{yirl::setupsFolderFor(profile.path())};
};

TEST_F(SetupsRowTest, TwoSetupsAreSavedSwitchedBetweenAndTheLastLoadedOneIsLaunched) {
  storeCtfGame();
  // Declared outside the script because the file left by the launch is compared with the first one
  // after the dialog has closed.
  std::string ctfLoaderCfg, dmLoaderCfg;
  platform.dialogs.push_back([&](QDialog& dialog) {
    EXPECT_FALSE(child<QPushButton>(dialog, "loadSetupButton")->isEnabled()) << "no setup yet";
    // The map has to be chosen in the dialog as well as stored in the profile, because a setup is
    // saved with the map the dialog shows.
    chooseMap(dialog, "(CTF) Q2CTF2");
    answerName("CTF hard");
    click(dialog, "saveSetupButton");
    // Changes the profile under the open dialog, as the game settings and bot options would, so
    // the second setup differs from the first in more than its map.
    storeDeathmatchGame();
    chooseMap(dialog, "(D_M) Q2DM4");
    answerName("Deathmatch");
    click(dialog, "saveSetupButton");
    EXPECT_EQ(setupNames(dialog), (QStringList{"CTF hard", "Deathmatch"}));
    // Saving selects the new setup in the list.
    EXPECT_EQ(child<QComboBox>(dialog, "setupList")->currentText(), "Deathmatch");

    choose(dialog, "CTF hard");
    QPushButton* load = child<QPushButton>(dialog, "loadSetupButton");
    load->setFocus();
    QTest::keyClick(load, Qt::Key_Space);
    EXPECT_EQ(shownMap(dialog), "(CTF) Q2CTF2");
    // The CTF game was stored with Dedicated 1, hence the server caption. The deathmatch has 0 and
    // reads "LAUNCH" and "YIR!" below.
    EXPECT_EQ(launchCaption(dialog), "LAUNCH\nDEDICATED\nYIR SERVER");
    ctfLoaderCfg = loaderCfg();
    // Red has one bot, giving "sv red Vixen"; blue has none, and its line stays without a name.
    // The last line comes from the stored "Choose Team".
    EXPECT_NE(ctfLoaderCfg.find(withNewFileLineEnds("\nsv red Vixen\nsv blue\nctfteam red\n")), std::string::npos) << ctfLoaderCfg;
    // The deathmatch bots are in the profile by now, so loading must also remove entries the setup
    // doesn't have, not just write those it has.
    EXPECT_EQ(stored("PlayersDM", "total"), "<missing>") << "the CTF setup was saved before any deathmatch bots";

    choose(dialog, "Deathmatch");
    click(dialog, "loadSetupButton");
    EXPECT_EQ(shownMap(dialog), "(D_M) Q2DM4");
    EXPECT_EQ(launchCaption(dialog), "LAUNCH\nYIR!");
    dmLoaderCfg = loaderCfg();
    EXPECT_NE(dmLoaderCfg.find(withNewFileLineEnds("\nsv bload Grunt Ranger\n")), std::string::npos) << dmLoaderCfg;

    // Loads the CTF setup a second time, so the launch has to follow the last one loaded and not
    // the last one saved, which is the deathmatch.
    choose(dialog, "CTF hard");
    click(dialog, "loadSetupButton");
    click(dialog, "launchButton");
    return dialog.result();
  });
  EXPECT_EQ(CLauncherApp(context).InitInstance(), 0);
  // Launching must leave the same bot lines that Load wrote for this setup.
  EXPECT_EQ(loaderCfg(), ctfLoaderCfg);
  ASSERT_EQ(platform.starts.size(), 1u);
  const QString arguments = platform.engines[0].arguments.join(' ');
  // The map goes to the game without the list's prefix: "(CTF) Q2CTF2" becomes "+map Q2CTF2".
  EXPECT_TRUE(arguments.startsWith("+set game yir +map Q2CTF2 +set run_loader 1")) << arguments.toStdString();
  EXPECT_TRUE(arguments.contains("+set ctf 1 +set deathmatch 1")) << arguments.toStdString();
  // The player's name and game folder belong to the player, not to a setup, so they survive the
  // three loads unchanged.
  EXPECT_EQ(stored("Setup", "ClientName"), "Ranger");
  EXPECT_EQ(stored("Setup", "Q2PATH"), dir.file("Quake2"));
  EXPECT_EQ(stored("CUSTOMMAPS", "LASTUSEDINDEX"), "9");
  EXPECT_TRUE(platform.messages.empty()) << messageTexts().join('|').toStdString();
}

// Started with a setup's name (yirl --setup NAME), the main dialog opens
// with the setup loaded as Load loads it.
TEST_F(SetupsRowTest, StartedWithASetupTheMainDialogShowsItLoaded) {
  storeCtfGame();
  ASSERT_TRUE(store.save("CTF hard", yirl::takeSetupSnapshot(profile)));
  // The setup was saved from the CTF game, and the profile now holds the deathmatch, so any CTF
  // value seen below must have come from the setup.
  storeDeathmatchGame();
  platform.dialogs.push_back([&](QDialog& dialog) {
    EXPECT_EQ(shownMap(dialog), "(CTF) Q2CTF2");
    EXPECT_EQ(launchCaption(dialog), "LAUNCH\nDEDICATED\nYIR SERVER");
    EXPECT_EQ(child<QComboBox>(dialog, "setupList")->currentText(), "CTF hard");
    click(dialog, "quitButton");
    return dialog.result();
  });
  // The name is given in other letter case and still finds the setup, while the list shows it in
  // the spelling it was saved with.
  EXPECT_EQ(CLauncherApp(context).InitInstance("ctf HARD"), 0);
  EXPECT_NE(loaderCfg().find(withNewFileLineEnds("\nsv red Vixen\n")), std::string::npos) << loaderCfg();
  // The dialog was left with Quit, so these values were put into the profile by loading the setup,
  // not by a launch.
  EXPECT_EQ(stored("Map", "Q2MAP"), "(CTF) Q2CTF2");
  EXPECT_EQ(stored("Bot Options", "BOTFlags"), kCtfFlags);
  EXPECT_TRUE(platform.messages.empty()) << messageTexts().join('|').toStdString();
}

// A setup holds what the dialog shows when it is saved: the map chosen a
// moment ago, though the profile still holds the one last launched.
TEST_F(SetupsRowTest, SaveAsStoresTheMapTheDialogShowsNow) {
  profile.WriteProfileString("Map", "Q2MAP", "(D_M) Q2DM1");
  platform.dialogs.push_back([&](QDialog& dialog) {
    QComboBox* maps = child<QComboBox>(dialog, "mapList");
    // The loop below goes down only, so the wanted map has to stand below the one the dialog opens
    // with.
    maps->setFocus();
    while (maps->currentText() != "(D_M) Q2DM5") QTest::keyClick(maps, Qt::Key_Down);
    answerName("dm5");
    click(dialog, "saveSetupButton");
    click(dialog, "quitButton");
    return dialog.result();
  });
  CLauncherApp(context).InitInstance();
  const std::string saved = dir.read("config/setups/dm5.ini");
  EXPECT_NE(saved.find("Q2MAP=(D_M) Q2DM5"), std::string::npos) << saved;
}

TEST_F(SetupsRowTest, SaveAsRefusesBadNamesAndAsksBeforeReplacingDeleteAsksFirst) {
  // The outer script runs in the main dialog and queues the inner one for the name dialog that its
  // first Save As opens.
  platform.dialogs.push_back([&](QDialog& dialog) {
    // A refused name keeps the name dialog open for another try.
    platform.dialogs.push_back([&](QDialog& names) {
      QLineEdit* edit = child<QLineEdit>(names, "nameEdit");
      // No name at all, a path separator, a device name reserved by Windows and a trailing dot.
      // Each is refused with one message, which makes the four counted after the click.
      for (const char* bad : {"", "a/b", "CON", "trailing."}) {
        edit->setText(bad);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(names.isVisible()) << bad;
      }
      edit->setText("Mine");
      QTest::keyClick(edit, Qt::Key_Return);
      return names.result();
    });
    click(dialog, "saveSetupButton");
    EXPECT_EQ(platform.messages.size(), 4u);
    for (const auto& message : platform.messages) EXPECT_EQ(message.icon, MessageIcon::Information);
    EXPECT_EQ(setupNames(dialog), QStringList{"Mine"});
    // Kept for comparison: after the answer No, the file must still hold exactly this.
    const std::string saved = dir.read("config/setups/Mine.ini");

    // Another map makes a replaced setup differ from the kept one; without it, the checks after No
    // and Yes could not tell them apart.
    chooseMap(dialog, "(D_M) Q2DM7");
    platform.messages.clear();
    answerName("MINE");
    platform.answers = {false};
    click(dialog, "saveSetupButton");
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages.at(0).question);
    // The question names the setup as it is stored, "Mine", although the player typed "MINE".
    EXPECT_EQ(platform.messages.at(0).text, "A setup named \"Mine\" exists already.\nDo you want to replace it?");
    EXPECT_EQ(dir.read("config/setups/Mine.ini"), saved) << "No keeps the setup";
    answerName("MINE");
    platform.answers = {true};
    click(dialog, "saveSetupButton");
    // After Yes there is still one entry, now in the letters typed last.
    EXPECT_EQ(setupNames(dialog), QStringList{"MINE"});
    EXPECT_NE(dir.read("config/setups/MINE.ini").find("Q2MAP=(D_M) Q2DM7"), std::string::npos);

    platform.messages.clear();
    // One answer for each of the two clicks on Delete: first No, then Yes.
    platform.answers = {false, true};
    click(dialog, "deleteSetupButton");
    EXPECT_EQ(setupNames(dialog), QStringList{"MINE"}) << "No deletes nothing";
    click(dialog, "deleteSetupButton");
    EXPECT_EQ(setupNames(dialog), QStringList{});
    EXPECT_EQ(platform.messages.at(0).text, "Delete the setup \"MINE\"?");
    // With the last setup gone there is nothing to delete, so the button goes grey.
    EXPECT_FALSE(child<QPushButton>(dialog, "deleteSetupButton")->isEnabled());
    click(dialog, "quitButton");
    return dialog.result();
  });
  CLauncherApp(context).InitInstance();
  EXPECT_TRUE(platform.starts.empty());
}

TEST_F(SetupsRowTest, ImportExportAndFilesThatCannotBeReadAreReportedByName) {
  const std::string friendFile = dir.write("downloads/Friday.ini", "[Map]\nQ2MAP=(CTF) Q2CTF5\n[Players]\nMode=2\n");
  const std::string junk = dir.write("downloads/junk.ini", "no setup here");
  const std::string custom = dir.write("downloads/Custom.ini", "[Map]\nQ2MAP=(D_M) THEIRMAP\n");
  // Writing a file creates the folder that the export below saves into.
  dir.write("usb/readme", "");
  platform.dialogs.push_back([&](QDialog& dialog) {
    // One file for each of the three imports, taken in this order: the junk first, then the
    // friend's setup, then the one with an unknown map.
    platform.files = {QString::fromStdString(junk), QString::fromStdString(friendFile), QString::fromStdString(custom)};
    click(dialog, "importSetupButton");
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages.at(0).text.contains(QString::fromStdString(junk)));
    EXPECT_EQ(platform.messages.at(0).icon, MessageIcon::None);
    EXPECT_EQ(setupNames(dialog), QStringList{});

    click(dialog, "importSetupButton");
    // The setup is named after the file without its extension and becomes the selected one, so
    // Load can be clicked without choosing it.
    EXPECT_EQ(setupNames(dialog), QStringList{"Friday"});
    click(dialog, "loadSetupButton");
    EXPECT_EQ(shownMap(dialog), "(CTF) Q2CTF5");

    platform.saveFiles = {QString::fromStdString(dir.file("usb/Friday.ini"))};
    click(dialog, "exportSetupButton");
    // Exporting an imported setup gives back the same bytes, so nothing is added or laid out anew
    // on the way.
    EXPECT_EQ(dir.read("usb/Friday.ini"), dir.read("downloads/Friday.ini"));
    EXPECT_TRUE(platform.saveFileSuggestions.at(0).endsWith("/Friday.ini"));

    // A map this player's list lacks is named; the list keeps its entry.
    platform.messages.clear();
    click(dialog, "importSetupButton");
    choose(dialog, "Custom");
    click(dialog, "loadSetupButton");
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages.at(0).text,
              "The map of this setup, (D_M) THEIRMAP, is not in the map list.\nAdd it to the list to play it.");
    EXPECT_EQ(shownMap(dialog), "(CTF) Q2CTF5");

    // Another instance deleted the setup meanwhile.
    platform.messages.clear();
    // The file goes while the list still shows the setup, so Load meets a name without a file. It
    // must report the path and drop the entry.
    std::filesystem::remove(store.pathOf("Custom"));
    click(dialog, "loadSetupButton");
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(platform.messages.at(0).text.contains(QString::fromStdString(store.pathOf("Custom"))));
    EXPECT_EQ(setupNames(dialog), QStringList{"Friday"});
    click(dialog, "quitButton");
    return dialog.result();
  });
  CLauncherApp(context).InitInstance();
}

// "Create Shortcut" makes the chosen setup's desktop entry (on Windows its
// Start menu shortcut); the shortcut follows the setup: saved again in
// other letters it takes them, deleted it goes.
TEST_F(SetupsRowTest, CreateShortcutMakesTheSetupsDesktopEntryWhichFollowsTheSetup) {
  storeCtfGame();
  ASSERT_TRUE(store.save("CTF hard", yirl::takeSetupSnapshot(profile)));
  // A second setup without a shortcut, there to show that deleting it leaves the first one's
  // shortcut alone.
  ASSERT_TRUE(store.save("Other", yirl::takeSetupSnapshot(profile)));
  const std::string shortcut = shortcutFile("CTF hard");
  platform.dialogs.push_back([&](QDialog& dialog) {
    EXPECT_TRUE(child<QPushButton>(dialog, "createShortcutButton")->isEnabled());
    choose(dialog, "CTF hard");
    click(dialog, "createShortcutButton");
    EXPECT_EQ(messageTexts(), QStringList{QString(kShortcutMade) + "\n\n" + QString::fromStdString(shortcut)});
    EXPECT_TRUE(startsTheSetup(shortcut, "CTF hard"));

    platform.messages.clear();
    answerName("CTF HARD");
    platform.answers = {true};
    click(dialog, "saveSetupButton");
    // The path was worked out for "CTF hard". The setup saved again in capitals keeps its shortcut
    // there, and the contents take the new letters.
    EXPECT_TRUE(startsTheSetup(shortcut, "CTF HARD"));

    choose(dialog, "Other");
    platform.answers = {true};
    click(dialog, "deleteSetupButton");
    EXPECT_TRUE(std::filesystem::exists(shortcut)) << "another setup's deletion leaves it";
    choose(dialog, "CTF HARD");
    platform.answers = {true};
    click(dialog, "deleteSetupButton");
    EXPECT_FALSE(std::filesystem::exists(shortcut));
    click(dialog, "quitButton");
    return dialog.result();
  });
  CLauncherApp(context).InitInstance();
}

// Letters that differ only in case by Unicode's rules name one setup: Save
// As asks before replacing it, one file stays, and its shortcut follows it.
TEST_F(SetupsRowTest, NamesThatDifferInTheCaseOfAnyLetterAreOneSetupWithOneShortcut) {
  ASSERT_TRUE(store.save("über", yirl::takeSetupSnapshot(profile)));
  platform.dialogs.push_back([&](QDialog& dialog) {
    // The only setup is already selected when the dialog opens, so no choose() is needed.
    click(dialog, "createShortcutButton");
    EXPECT_TRUE(std::filesystem::exists(shortcutFile("über")));
    // Drops the message about the new shortcut, so the comparison below sees just the question.
    platform.messages.clear();
    answerName("ÜBER");
    platform.answers = {true};
    click(dialog, "saveSetupButton");
    EXPECT_EQ(messageTexts(), QStringList{"A setup named \"über\" exists already.\nDo you want to replace it?"});
    EXPECT_EQ(setupNames(dialog), QStringList{"ÜBER"});
    // Here the two spellings have different shortcut files, so saving must take the old one away
    // as well as make the new one.
    EXPECT_FALSE(std::filesystem::exists(shortcutFile("über")));
    EXPECT_TRUE(startsTheSetup(shortcutFile("ÜBER"), "ÜBER"));
    platform.answers = {true};
    click(dialog, "deleteSetupButton");
    // std::filesystem::is_empty() throws for a path that does not exist, so the folder itself has
    // to outlast its last shortcut.
    EXPECT_TRUE(std::filesystem::is_empty(dir.file(kShortcuts)));
    click(dialog, "quitButton");
    return dialog.result();
  });
  CLauncherApp(context).InitInstance();
  // Both spellings are checked, since a file system that tells letter case apart could still hold
  // one of them.
  for (const char* name : {"über", "ÜBER"}) EXPECT_FALSE(std::filesystem::exists(store.pathOf(name))) << name;
}

// A long name leaves the main dialog as wide as a short one does: the list
// shows it shortened, and its tooltip shows it whole.
TEST_F(SetupsRowTest, ALongSetupNameIsShortenedInTheListAndWholeInItsTooltip) {
  // Runs the whole launcher once with a single saved setup of this name and returns how wide the
  // main dialog came out.
  const auto openedWidth = [&](const QString& name) {
    EXPECT_TRUE(store.save(name.toStdString(), yirl::takeSetupSnapshot(profile)));
    int width = 0;
    platform.dialogs.push_back([&](QDialog& dialog) {
      // Lets pending layout work finish before the width is read.
      QApplication::processEvents();
      width = dialog.width();
      QComboBox* list = child<QComboBox>(dialog, "setupList");
      // The list's text stays whole; the shortening affects only how it is drawn. The entry
      // carries the tooltip too, for when the list is open.
      EXPECT_EQ(list->currentText(), name);
      EXPECT_EQ(list->toolTip(), name);
      EXPECT_EQ(list->itemData(0, Qt::ToolTipRole).toString(), name);
      click(dialog, "quitButton");
      return dialog.result();
    });
    CLauncherApp(context).InitInstance();
    // Removing the setup leaves the next run with its own name alone in the list, so the widths
    // can be compared.
    EXPECT_TRUE(store.remove(name.toStdString()));
    return width;
  };
  const int usual = openedWidth("Duel");
  // W is among the widest letters, and still the width must equal that of "Duel" to the pixel.
  for (const int length : {100, 240}) EXPECT_EQ(openedWidth(QString(length, u'W')), usual) << length;
  EXPECT_LE(usual, 1366);
}

TEST_F(SetupsRowTest, EveryMnemonicOfTheMainDialogIsItsOwn) {
  // The dialog is built but not shown, since the captions can be read without a window on the
  // screen.
  CLauncherDlg dialog(context);
  QMap<QChar, QString> owners;
  const QRegularExpression mnemonic(QStringLiteral("&([^&])"));
  const auto check = [&](const QString& text, const QString& owner) {
    // "&&" is Qt's way to write a plain ampersand, so it is taken out before the search. "A && &B"
    // then yields B as its mnemonic.
    const QRegularExpressionMatch match = mnemonic.match(QString(text).replace("&&", ""));
    if (!match.hasMatch()) return;
    // Alt with a letter works the same in either case, so "S" and "s" have to count as one key.
    const QChar key = match.captured(1).at(0).toLower();
    EXPECT_FALSE(owners.contains(key)) << owner.toStdString() << " and " << owners.value(key).toStdString();
    owners.insert(key, owner);
  };
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) check(button->text(), button->objectName());
  for (QLabel* label : dialog.findChildren<QLabel*>()) check(label->text(), label->objectName());
  for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) check(group->title(), group->objectName());
  // A lower bound, because a dialog without any mnemonics would pass the check for duplicates too.
  EXPECT_GE(owners.size(), 6) << "the setups row has its mnemonics";
}

// The first setup saved on a fresh profile is shown whole in the list, and
// the row's buttons keep their room.
TEST_F(SetupsRowTest, ASetupSavedAtTheFirstStartShowsItsWholeName) {
  platform.dialogs.push_back([&](QDialog& dialog) {
    answerName("CTF night, hard bots");
    click(dialog, "saveSetupButton");
    // The new name may change the row's layout, so that has to settle before the controls are
    // measured for clipped text.
    QApplication::processEvents();
    QComboBox* list = child<QComboBox>(dialog, "setupList");
    EXPECT_EQ(list->currentText(), "CTF night, hard bots");
    EXPECT_TRUE(clippedControls(dialog).isEmpty()) << clippedControls(dialog).join('\n').toStdString();
    click(dialog, "quitButton");
    return dialog.result();
  });
  EXPECT_EQ(CLauncherApp(context).InitInstance(), 0);
}
