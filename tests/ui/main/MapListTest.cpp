/*
 * Exercises the map list of the launcher dialog: choosing, adding, removing and completing names,
 * and what a quit then writes to the profile and the batch file. Built-in maps take the indices 0
 * to 12 and custom ones follow from 13, shown in upper case but stored as typed under numbered
 * CUSTOMMAPS keys. The prefix "(D_M)" or "(CTF)" gives the kind, and choosing the other kind has
 * effects of its own. Some tests open the dialog directly; others run CLauncherApp::InitInstance
 * and operate the dialog from a queued script, to cover what start-up does after it closes.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>

#include <filesystem>
#include <functional>

#include "core/maps/MapFixtures.h"
#include "maps/CustomMaps.h"
#include "ui/app/CLauncherApp.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/main/MainDialogFixture.h"
#include "ui/main/MapNameCompleter.h"

class MapList : public MainDialogFixture {
 protected:
  // A stored name and folder count as a finished setup, so start-up goes straight to the main
  // dialog and skips the wizard.
  void SetUp() override { storeFinishedSetup(); }

  // Opens the dialog as start-up does: the fields from the profile, then
  // the initialisation and the first display.
  void open() {
    dialog = std::make_unique<CLauncherDlg>(context);
    dialog->Q2Path = QString::fromStdString(profile.GetProfileString("Setup", "Q2PATH", ""));
    // The entry loaded here is what the next choice is compared with to tell whether the kind
    // changed, so tests that care about the kind store Q2MAP before open().
    dialog->MapEntry = QString::fromStdString(profile.GetProfileString("Map", "Q2MAP", ""));
    dialog->PlayerName = QString::fromStdString(profile.GetProfileString("Setup", "ClientName", "player"));
    ASSERT_TRUE(dialog->OnInitDialog());
    dialog->show();
  }
  QComboBox* mapList() { return child<QComboBox>(*dialog, "mapList"); }
  QStringList entries() {
    QStringList all;
    for (int i = 0; i < mapList()->count(); ++i) all << mapList()->itemText(i);
    return all;
  }
  using MainDialogFixture::choose;
  // This overload would hide the fixture's static choose, hence the using declaration above.
  void choose(int index) { choose(mapList(), index); }
  // Writes the layout the profile uses: the count under NOCUSTOMMAPS and the maps under the same
  // name with a number from 1. Two maps give a count of 2 and the keys NOCUSTOMMAPS1 and
  // NOCUSTOMMAPS2.
  void storeCustomMaps(const std::vector<std::string>& maps) {
    profile.WriteProfileInt("CUSTOMMAPS", "NOCUSTOMMAPS", static_cast<int>(maps.size()));
    for (size_t i = 0; i < maps.size(); ++i)
      profile.WriteProfileString("CUSTOMMAPS", "NOCUSTOMMAPS" + std::to_string(i + 1), maps[i]);
  }
  // A name that passes the checks leads to the question about its kind during the click, so
  // platform.answers has to be set before this call.
  void addMap(const char* name) {
    QLineEdit* edit = child<QLineEdit>(*dialog, "newMapNameEdit");
    edit->clear();
    QTest::keyClicks(edit, name);
    click(*dialog, "addMapButton");
  }
  // Gives an empty text when nothing was said, as back() on an empty vector is undefined.
  QString lastMessage() { return platform.messages.empty() ? QString() : platform.messages.back().text; }

  std::unique_ptr<CLauncherDlg> dialog;
};

TEST_F(MapList, customMapsFollowTheBuiltInsInUpperCaseAndTheStoredOneIsShown) {
  storeCustomMaps({"(D_M) mymap", "(CTF) flags"});
  // Index 14 is the second custom map: 13 built-in ones come first, so the customs start at 13.
  profile.WriteProfileInt("CUSTOMMAPS", "LASTUSEDINDEX", 14);
  open();
  ASSERT_EQ(mapList()->count(), 15);
  EXPECT_EQ(mapList()->itemText(13), "(D_M) MYMAP");
  EXPECT_EQ(mapList()->currentText(), "(CTF) FLAGS");
  // Showing the stored map is not a choice by the player, so it neither beeps nor opens the bot
  // options.
  EXPECT_EQ(platform.beeps, 0);
  EXPECT_TRUE(platform.dialogTitles.empty());
}

TEST_F(MapList, customMapsAreAppendedAfterTheSetupWizard) {
  // An empty name makes the setup count as unfinished, which brings up the wizard.
  profile.WriteProfileString("Setup", "ClientName", "");
  storeCustomMaps({"(D_M) mine"});
  platform.folders.push_back(QString::fromStdString(dir.file("Quake2")));
  // currentIndex is never below -1, so -2 would reveal that the script of the main dialog didn't
  // run.
  int count = 0, selected = -2;
  // One script for each of the four wizard dialogs, in the order they appear. The main dialog
  // queued after them makes five titles, and the browse button takes the folder queued above.
  for (const char* button : {"continueButton", "continueButton", "browseButton", "runButton"})
    platform.dialogs.push_back(clicking(button));
  platform.dialogs.push_back([&](QDialog& main) {
    count = child<QComboBox>(main, "mapList")->count();
    selected = child<QComboBox>(main, "mapList")->currentIndex();
    return clicking("quitButton")(main);
  });
  CLauncherApp(context).InitInstance();
  ASSERT_EQ(platform.dialogTitles.size(), 5u);
  EXPECT_EQ(count, 14);
  EXPECT_EQ(selected, 0);
}

TEST_F(MapList, anotherMapOfTheSameKindOnlyBeeps) {
  profile.WriteProfileString("Map", "Q2MAP", "(D_M) Q2DM1");
  // Mode 5 is neither of the values a change of kind stores, 1 and 2, so it would show any write.
  profile.WriteProfileInt("Players", "Mode", 5);
  open();
  choose(1);
  EXPECT_EQ(platform.beeps, 1);
  EXPECT_EQ(stored("Players", "Mode"), "5");
  // The index is not written for a choice within the same kind, though the field MapEntry already
  // holds the new map.
  EXPECT_EQ(stored("CUSTOMMAPS", "LASTUSEDINDEX"), "<missing>");
  EXPECT_TRUE(platform.dialogTitles.empty());
  EXPECT_EQ(dialog->MapEntry, "(D_M) Q2DM2");
}

TEST_F(MapList, anotherKindStoresTheModeAndTheIndexThenOpensTheBotOptions) {
  profile.WriteProfileString("Map", "Q2MAP", "(D_M) Q2DM3");
  profile.WriteProfileInt("Players", "Mode", 5);
  open();
  std::string modeWhenOpened, indexWhenOpened;
  // Reads the profile at the moment the bot options open, which proves the order: mode and index
  // are stored first, so that dialog can work from them.
  platform.dialogs.push_back([&](QDialog& options) {
    modeWhenOpened = stored("Players", "Mode");
    indexWhenOpened = stored("CUSTOMMAPS", "LASTUSEDINDEX");
    return options.result();
  });
  // Index 8 is the first CTF map, so the kind changes from deathmatch and the mode becomes 2.
  choose(8);
  EXPECT_EQ(platform.dialogTitles, std::vector<QString>{"YIR Bot Options"});
  EXPECT_EQ(modeWhenOpened, "2");
  EXPECT_EQ(indexWhenOpened, "8");

  // Back to a deathmatch map: mode 1, whatever the mode was.
  profile.WriteProfileInt("Players", "Mode", 5);
  choose(4);
  EXPECT_EQ(stored("Players", "Mode"), "1");
  EXPECT_EQ(stored("CUSTOMMAPS", "LASTUSEDINDEX"), "4");
  EXPECT_EQ(platform.dialogTitles.size(), 2u);
  // One beep for each of the two choices: a change of kind beeps as well.
  EXPECT_EQ(platform.beeps, 2);
}

TEST_F(MapList, addAsksTheKindStoresTheMapAndSelectsIt) {
  profile.WriteProfileInt("Players", "Mode", 1);
  open();
  // The queued answer is No, which makes it a deathmatch map.
  platform.answers = {false};
  addMap("mymap");
  ASSERT_EQ(platform.messages.size(), 1u);
  const FakePlatform::Message& question = platform.messages[0];
  EXPECT_TRUE(question.question);
  EXPECT_EQ(question.text, "Is 'mymap' a CTF map?");
  EXPECT_EQ(question.title, "Map Type");
  EXPECT_EQ(question.icon, MessageIcon::Question);
  ASSERT_EQ(mapList()->count(), 14);
  EXPECT_EQ(mapList()->itemText(13), "(D_M) MYMAP");
  EXPECT_EQ(mapList()->currentIndex(), 13);
  EXPECT_EQ(child<QLineEdit>(*dialog, "newMapNameEdit")->text(), "");
  EXPECT_EQ(stored("CUSTOMMAPS", "NOCUSTOMMAPS"), "1");
  // The stored entry keeps the typed case; only the list shows upper case.
  EXPECT_EQ(stored("CUSTOMMAPS", "NOCUSTOMMAPS1"), "(D_M) mymap");
  EXPECT_EQ(stored("Players", "Mode"), "1");
  // The new map is selected by the dialog, not chosen by the player, so no index is stored,
  // nothing beeps and no bot options open.
  EXPECT_EQ(stored("CUSTOMMAPS", "LASTUSEDINDEX"), "<missing>");
  EXPECT_TRUE(platform.dialogTitles.empty());
  EXPECT_EQ(platform.beeps, 0);

  platform.answers = {true};
  // At 40 characters the name must come through uncut in the question, the profile and the list.
  const std::string longName(40, 'c');
  addMap(longName.c_str());
  EXPECT_EQ(lastMessage().toStdString(), "Is '" + longName + "' a CTF map?");
  EXPECT_EQ(stored("CUSTOMMAPS", "NOCUSTOMMAPS2"), "(CTF) " + longName);
  EXPECT_EQ(mapList()->currentText().toStdString(), "(CTF) " + std::string(40, 'C'));
}

TEST_F(MapList, addRefusesWithAnInformationMessageAndChangesNothing) {
  storeCustomMaps({"(D_M) mymap"});
  open();
  const QStringList before = entries();
  // "MyMap" differs from the stored name in case alone, and "q2dm1" is a built-in map; both count
  // as taken. The other rows are an empty name, one with a blank and one with an ampersand. No
  // answer is queued, as these are refused before the question about the kind.
  const std::pair<const char*, const char*> cases[] = {
      {"MyMap", "That name is already saved."},    {"q2dm1", "That name is already saved."},
      {"", "You must enter a valid name."},        {"my map", "A map name cannot hold blanks"},
      {"dm&del", "A map name cannot hold blanks"},
  };
  for (const auto& [name, message] : cases) {
    platform.messages.clear();
    addMap(name);
    ASSERT_EQ(platform.messages.size(), 1u) << name;
    EXPECT_TRUE(platform.messages[0].text.startsWith(message)) << name;
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information) << name;
    EXPECT_FALSE(platform.messages[0].question) << name;
    EXPECT_EQ(entries(), before) << name;
    EXPECT_EQ(stored("CUSTOMMAPS", "NOCUSTOMMAPS"), "1") << name;
  }
}

TEST_F(MapList, removeClosesTheGapAndSelectsTheFirstMap) {
  storeCustomMaps({"(D_M) one", "(D_M) two", "(D_M) three"});
  profile.WriteProfileString("Map", "Q2MAP", "(D_M) Q2DM1");
  open();
  // Index 14 is "two", the middle one of three. It is of the same kind as the stored map, so
  // choosing it opens no bot options.
  choose(14);
  click(*dialog, "removeMapButton");
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(entries().mid(13), (QStringList{"(D_M) ONE", "(D_M) THREE"}));
  EXPECT_EQ(mapList()->currentIndex(), 0);
  EXPECT_EQ(stored("CUSTOMMAPS", "NOCUSTOMMAPS"), "2");
  // "three" moves from the third key to the second, so the numbers run without a gap up to the new
  // count of 2.
  EXPECT_EQ(stored("CUSTOMMAPS", "NOCUSTOMMAPS2"), "(D_M) three");
  // The key left over at the end is emptied, not deleted: a deleted one would read as "<missing>".
  EXPECT_EQ(stored("CUSTOMMAPS", "NOCUSTOMMAPS3"), "");
  EXPECT_EQ(stored("CUSTOMMAPS", "LASTUSEDINDEX"), "<missing>");
  EXPECT_TRUE(platform.dialogTitles.empty());
}

TEST_F(MapList, removeRefusesTheBuiltInsAndAMissingSelection) {
  profile.WriteProfileString("Map", "Q2MAP", "(CTF) Q2CTF1");
  // A stored -1 means no selection and takes precedence over the map in Q2MAP.
  profile.WriteProfileInt("CUSTOMMAPS", "LASTUSEDINDEX", -1);
  open();
  click(*dialog, "removeMapButton");
  EXPECT_EQ(lastMessage(), "Select a map to remove from the drop down list.");
  // Index 10 is the built-in Q2CTF3, of the same kind as the stored map, so the choice itself
  // brings up nothing.
  choose(10);
  click(*dialog, "removeMapButton");
  EXPECT_EQ(lastMessage(), "You cannot remove the internal Q2Maps (DM1-8 & CTF 1-5)");
  EXPECT_EQ(platform.messages.back().icon, MessageIcon::Information);
  EXPECT_EQ(mapList()->count(), 13);
  EXPECT_EQ(mapList()->currentIndex(), 10);
}

// Start-up stores the map the dialog last read: choosing one reads it.
TEST_F(MapList, quitAfterChoosingAMapOfTheSameKindStoresThatMap) {
  profile.WriteProfileString("Map", "Q2MAP", "(D_M) Q2DM1");
  profile.WriteProfileInt("CUSTOMMAPS", "LASTUSEDINDEX", 0);
  platform.dialogs.push_back([](QDialog& main) {
    // Index 6 is Q2DM7, as the built-in maps start with Q2DM1 at 0. No launch follows, so the
    // entry must have been read when it was chosen.
    choose(child<QComboBox>(main, "mapList"), 6);
    click(main, "quitButton");
    return main.result();
  });
  CLauncherApp(context).InitInstance();
  EXPECT_EQ(stored("Map", "Q2MAP"), "(D_M) Q2DM7");
  EXPECT_EQ(stored("CUSTOMMAPS", "LASTUSEDINDEX"), "6");
  // The blank after the name is part of the search text, so a longer name that merely begins with
  // Q2DM7 would not match.
  EXPECT_EQ(dir.read("Quake2/yir/yirl/cmd.BAT").find("+map Q2DM7 ") != std::string::npos, true);
}

// What the list shows after Add or Remove is what quitting stores and what
// the batch file starts.
TEST_F(MapList, quitAfterAddOrRemoveStoresAndStartsTheMapTheListShows) {
  storeCustomMaps({"(D_M) one"});
  profile.WriteProfileString("Map", "Q2MAP", "(D_M) Q2DM3");
  profile.WriteProfileInt("CUSTOMMAPS", "LASTUSEDINDEX", 2);
  // Both runs share one profile, so "remove" starts from the list that "add" left: "one" at 13 and
  // "mymap" at 14. The first column only labels a failure.
  const struct {
    const char* name;
    std::function<void(QDialog&)> act;
    std::string map, command;
  } runs[] = {
      {"add",
       [this](QDialog& main) {
         platform.answers = {false};
         QTest::keyClicks(child<QLineEdit>(main, "newMapNameEdit"), "mymap");
         click(main, "addMapButton");
       },
       "(D_M) MYMAP", "+map MYMAP "},
      {"remove",
       [](QDialog& main) {
         // Choosing the map reads "(D_M) ONE" into the dialog. The removal must replace that entry
         // with the first map, or quitting would store a map that no longer exists.
         choose(child<QComboBox>(main, "mapList"), 13);
         click(main, "removeMapButton");
       },
       "(D_M) Q2DM1", "+map Q2DM1 "},
  };
  for (const auto& run : runs) {
    platform.dialogs.push_back([&](QDialog& main) {
      run.act(main);
      click(main, "quitButton");
      return main.result();
    });
    CLauncherApp(context).InitInstance();
    EXPECT_EQ(stored("Map", "Q2MAP"), run.map) << run.name;
    EXPECT_NE(dir.read("Quake2/yir/yirl/cmd.BAT").find(run.command), std::string::npos) << run.name;
  }
}

// Another instance changed the maps while the dialog was open: after Add or
// Remove the list shows every map as stored, what the next start shows.
TEST_F(MapList, afterAddOrRemoveTheListShowsTheMapsAsStored) {
  storeCustomMaps({"(D_M) one", "(D_M) two"});
  open();
  // A second Profile on the same file plays the other instance; this dialog is not told of its
  // writes.
  yirl::Profile other(profile.path());
  yirl::addCustomMap(other, "theirs", true);
  platform.answers = {false};
  addMap("mine");
  // The other instance's map was stored first, so it comes before the one added here, and the new
  // one is selected at its actual place.
  EXPECT_EQ(entries().mid(13), (QStringList{"(D_M) ONE", "(D_M) TWO", "(CTF) THEIRS", "(D_M) MINE"}));
  EXPECT_EQ(mapList()->currentText(), "(D_M) MINE");
  EXPECT_EQ(dialog->MapEntry, "(D_M) MINE");

  yirl::removeCustomMap(other, "(D_M) ONE");
  // The open list still has "one" at 13, so 14 is "two", although "two" is now the first map in
  // the profile. Removing it right means going by the entry and not by its position; by position,
  // "theirs" would be lost.
  choose(14);
  click(*dialog, "removeMapButton");
  EXPECT_EQ(entries().mid(13), (QStringList{"(CTF) THEIRS", "(D_M) MINE"}));
  EXPECT_EQ(yirl::loadCustomMaps(profile), (std::vector<std::string>{"(CTF) theirs", "(D_M) mine"}));
  EXPECT_EQ(dialog->MapEntry, "(D_M) Q2DM1");
}

// A change the profile refuses leaves the list as it was, and says so.
TEST_F(MapList, aMapChangeThatCannotBeSavedIsToldAndChangesNothing) {
  storeCustomMaps({"(D_M) one"});
  open();
  const QStringList before = entries();
  std::filesystem::remove(profile.path() + ".lock");
  // A directory in the place of the lock file can't be opened for writing, so saving fails while
  // the profile itself stays readable.
  std::filesystem::create_directory(profile.path() + ".lock");  // no lock can be taken
  platform.answers = {false};
  addMap("mymap");
  ASSERT_EQ(platform.messages.size(), 2u);  // the question, then the failure
  EXPECT_TRUE(platform.messages[1].text.startsWith("YIRL could not save the map list"))
      << platform.messages[1].text.toStdString();
  EXPECT_EQ(entries(), before);
  // The typed name stays in the edit, so the player can try again without typing it anew.
  EXPECT_EQ(child<QLineEdit>(*dialog, "newMapNameEdit")->text(), "mymap");

  choose(13);
  click(*dialog, "removeMapButton");
  ASSERT_EQ(platform.messages.size(), 3u);
  EXPECT_TRUE(platform.messages[2].text.startsWith("YIRL could not save the map list"))
      << platform.messages[2].text.toStdString();
  EXPECT_EQ(entries(), before);
  // A failed removal keeps the selection on the map too, instead of jumping to the first one.
  EXPECT_EQ(mapList()->currentIndex(), 13);
  EXPECT_EQ(yirl::loadCustomMaps(profile), std::vector<std::string>{"(D_M) one"});
}

// The Quake II folder of the finished setup holds these maps: two of the
// built-in ones in the game's pak, two more there and one of the mod's own.
class MapCompletion : public MapList {
 protected:
  // The base SetUp names the game folder in the profile; these files fill that same folder. They
  // must be there before the name edit gets the focus, as that starts the search.
  void SetUp() override {
    MapList::SetUp();
    dir.write("Quake2/baseq2/pak0.pak", pakBytes({{"maps/q2dm1.bsp", bspBytes(dmEntities())},
                                                  {"maps/q2ctf1.bsp", bspBytes(ctfEntities())},
                                                  {"maps/Fortress.bsp", bspBytes(ctfEntities())},
                                                  {"maps/fragpit.bsp", bspBytes(dmEntities())}}));
    dir.write("Quake2/yir/maps/flagrun.bsp", bspBytes(ctfEntities()));
  }
  QLineEdit* nameEdit() { return child<QLineEdit>(*dialog, "newMapNameEdit"); }
  // The player clicks into the edit of the active dialog and types.
  void typeIntoNameEdit(const char* text) {
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog.get(); }));
    // A real click gives the edit the focus, and the focus creates the completer and starts the
    // search that the end of this method waits for.
    QTest::mouseClick(nameEdit(), Qt::LeftButton);
    ASSERT_TRUE(nameEdit()->hasFocus());
    nameEdit()->clear();
    QTest::keyClicks(nameEdit(), text);
    // The look the focus started runs on a thread of its own; what it
    // found is offered when it is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !completer()->searching(); }));
  }
  // Looked up by its own type as a child of the edit, because QCompleter, which
  // QLineEdit::completer() returns, has no searching().
  MapNameCompleter* completer() { return nameEdit()->findChild<MapNameCompleter*>(); }
  // What the completion popup shows now, or nothing when it is hidden.
  QStringList offered() {
    QCompleter* completer = nameEdit()->completer();
    if (!completer->popup()->isVisible()) return {};
    QStringList shown;
    // setCurrentRow returns false past the last match, which ends the loop. Walking the rows this
    // way moves the completer's current row, so the list is read only for checks.
    for (int row = 0; completer->setCurrentRow(row); ++row) shown << completer->currentCompletion();
    return shown;
  }
};

TEST_F(MapCompletion, typingOffersTheFoundMapsTheListDoesNotHoldAndEnterTakesOne) {
  // A deathmatch map of the folder is already in the list, so it must be missing from what is
  // offered, in whatever case it is written.
  storeCustomMaps({"(D_M) FRAGPIT"});
  open();
  // Opening the dialog looked at no map yet: the completer comes with the focus.
  EXPECT_EQ(nameEdit()->completer(), nullptr);

  // The capital F finds "flagrun" as well as "Fortress", so matching ignores case, and so does the
  // order of the two.
  typeIntoNameEdit("F");
  EXPECT_EQ(offered(), (QStringList{"flagrun", "Fortress"}));
  typeIntoNameEdit("q2");
  EXPECT_EQ(offered(), QStringList());  // the built-in maps are offered once: in the list

  typeIntoNameEdit("fo");
  QWidget* popup = nameEdit()->completer()->popup();
  ASSERT_TRUE(popup->isVisible());
  // The keys go to the popup, which takes them while it is open. Down selects the first match and
  // Return puts it into the edit, with the file's own capitals.
  QTest::keyClick(popup, Qt::Key_Down);
  QTest::keyClick(popup, Qt::Key_Return);
  EXPECT_EQ(nameEdit()->text(), "Fortress");
  EXPECT_FALSE(popup->isVisible());
  EXPECT_TRUE(dialog->isVisible());  // taking a completion does not launch
  EXPECT_EQ(dialog->result(), 0);

  // Added, it is no longer offered; removed again, it is.
  platform.answers = {true};
  click(*dialog, "addMapButton");
  EXPECT_EQ(mapList()->currentText(), "(CTF) FORTRESS");
  typeIntoNameEdit("f");
  EXPECT_EQ(offered(), QStringList{"flagrun"});
  // Adding left FORTRESS selected, so Remove takes just that map without another choice.
  click(*dialog, "removeMapButton");
  typeIntoNameEdit("f");
  EXPECT_EQ(offered(), (QStringList{"flagrun", "Fortress"}));
}

TEST_F(MapCompletion, anotherFolderOffersItsOwnMaps) {
  // This folder holds a single loose map and no pak, so a name from the first folder would stand
  // out.
  dir.write("Other/baseq2/maps/elsewhere.bsp", bspBytes(dmEntities()));
  open();
  typeIntoNameEdit("f");
  EXPECT_EQ(offered(), (QStringList{"flagrun", "Fortress", "fragpit"}));

  QLineEdit* folder = child<QLineEdit>(*dialog, "folderEdit");
  QTest::mouseClick(folder, Qt::LeftButton);
  // Typing then replaces the old path. The folder changes with each key, and the completer has to
  // end up with the maps of the final one.
  folder->selectAll();
  QTest::keyClicks(folder, QString::fromStdString(dir.file("Other")));
  typeIntoNameEdit("e");
  EXPECT_EQ(offered(), QStringList{"elsewhere"});
  typeIntoNameEdit("f");
  EXPECT_EQ(offered(), QStringList());
}

// The question's default button is the kind the map was found to be; the
// player's answer decides all the same.
TEST_F(MapCompletion, theKindQuestionDefaultsToTheFoundKind) {
  open();
  // The default button and the answer are separate columns because they may differ: FLAGRUN is
  // found to be CTF and defaults to Yes, but the answer No makes it "(D_M) FLAGRUN". The entry
  // follows the answer in all rows.
  const struct {
    const char* name;
    bool yesByDefault;
    bool answer;
    const char* entry;
  } cases[] = {
      {"fortress", true, true, "(CTF) FORTRESS"},  // a CTF map, typed in another case
      {"FLAGRUN", true, false, "(D_M) FLAGRUN"},   // the player overrules the map
      {"fragpit", false, false, "(D_M) FRAGPIT"},  // a deathmatch map
      {"unknown", true, false, "(D_M) UNKNOWN"},   // not in the folder: Yes as ever
  };
  for (const auto& c : cases) {
    platform.messages.clear();
    platform.answers = {c.answer};
    // Also waits for the search to end, so the kind of a map in the folder is known by the time
    // Add asks for it.
    typeIntoNameEdit(c.name);
    click(*dialog, "addMapButton");
    ASSERT_EQ(platform.messages.size(), 1u) << c.name;
    EXPECT_TRUE(platform.messages[0].question) << c.name;
    EXPECT_EQ(platform.messages[0].yesByDefault, c.yesByDefault) << c.name;
    EXPECT_EQ(mapList()->currentText(), c.entry) << c.name;
  }
}
