/*
 * Drives CLauncherDlg through its widgets, with a profile written to a temporary folder and a
 * scripted platform in place of the desktop. Each test stores a finished setup, calls open(), acts
 * by mouse, key or method call, and then compares widget texts, the dialog's result, profile keys
 * and what the platform recorded. Scripts for modal dialogs and answers for the folder chooser are
 * queued on the platform before the click that uses them, because that click runs the modal dialog
 * to its end. Profile and platform outlive a dialog within a test, so a second open() shows what
 * the first one stored.
 */
#include "ui/main/CLauncherDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "maps/MapList.h"
#include "support/StatusReplies.h"
#include "support/StatusResponder.h"
#include "support/WriteFaults.h"
#include "ui/main/MainDialogFixture.h"

class LauncherDialog : public MainDialogFixture {
 protected:
  // Fills the fields from the profile before OnInitDialog, which the controls are set up from.
  // Calling it again replaces the dialog but keeps the profile, as a restart would. A failed
  // ASSERT here leaves only open(); the test itself runs on.
  void open() {
    dialog = std::make_unique<CLauncherDlg>(context);
    dialog->Q2Path = QString::fromStdString(profile.GetProfileString("Setup", "Q2PATH", ""));
    dialog->PlayerName = QString::fromStdString(profile.GetProfileString("Setup", "ClientName", "player"));
    ASSERT_TRUE(dialog->OnInitDialog());
    dialog->show();
  }
  QPushButton* button(const char* name) { return child<QPushButton>(*dialog, name); }
  QLineEdit* edit(const char* name) { return child<QLineEdit>(*dialog, name); }
  QComboBox* mapList() { return child<QComboBox>(*dialog, "mapList"); }
  QGroupBox* setupGroup() { return child<QGroupBox>(*dialog, "setupGroup"); }
  // As the player's window: shortcuts and Tab reach it.
  void activate() {
    // Activation is asynchronous, and shortcuts and focus changes work only in an active window,
    // so tests that rely on either have to wait for it.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  }

  // As a member of the derived class it is destroyed before the fixture's context, profile and
  // platform, which it was constructed on.
  std::unique_ptr<CLauncherDlg> dialog;
};

TEST_F(LauncherDialog, ShowsEveryCaptionAndTheBuiltInMapsInUpperCase) {
  storeFinishedSetup();
  open();
  EXPECT_EQ(dialog->windowTitle(), "YIRL: YIR Bot Launcher v1.0");
  // A single ampersand marks the letter that works with Alt, while a double one shows a plain
  // ampersand and marks nothing. The quit button therefore reads "& Quit".
  const std::pair<const char*, const char*> buttons[] = {{"launchButton", "LAUN&CH\nYIR!"},
                                                         {"quitButton", "Save Settings\n&& Quit"},
                                                         {"quickGameButton", "&Quick Game..."},
                                                         {"gameOptionsButton", "&Game\nOptions"},
                                                         {"findServersButton", "Find &Servers..."},
                                                         {"botOptionsButton", "YIR\n&Options"},
                                                         {"readmeButton", "YIR r&eadme"},
                                                         {"autoexecButton", "au&toexec.cfg"},
                                                         {"launcherReadmeButton", "&YIRL readme"},
                                                         {"browseFolderButton", "..."},
                                                         {"helpButton", "Hel&p"},
                                                         {"addMapButton", "&Add"},
                                                         {"removeMapButton", "&Remove"}};
  for (const auto& [name, text] : buttons) EXPECT_EQ(button(name)->text(), text) << name;
  const std::pair<const char*, const char*> groups[] = {{"mapGroup", "&Map / Game Mode"},
                                                        {"environmentGroup", "Environment"},
                                                        {"playerSettingsGroup", "Player Settings"},
                                                        {"editorGroup", "YIRL Editor"},
                                                        {"setupGroup", "Setup for Ranger"}};
  for (const auto& [name, text] : groups) EXPECT_EQ(child<QGroupBox>(*dialog, name)->title(), text) << name;
  EXPECT_EQ(child<QLabel>(*dialog, "folderLabel")->text(), "Q2 &Folder:");
  EXPECT_EQ(child<QLabel>(*dialog, "playerNameLabel")->text(), "Player &Name:");

  // Eight deathmatch maps take the indices 0 to 7 and five CTF maps 8 to 12, which makes 13. Other
  // tests pick maps by these numbers.
  ASSERT_EQ(mapList()->count(), 13);
  EXPECT_EQ(mapList()->itemText(0), "(D_M) Q2DM1");
  EXPECT_EQ(mapList()->itemText(8), "(CTF) Q2CTF1");
  EXPECT_EQ(mapList()->itemText(12), "(CTF) Q2CTF5");
  // Default and focus are two properties: the default button answers Enter pressed in another
  // field, the focused one gets the keys directly.
  EXPECT_TRUE(button("launchButton")->isDefault());
  EXPECT_EQ(dialog->focusWidget(), button("launchButton"));
}

TEST_F(LauncherDialog, SetupCaptionFollowsNamesUpTo31Characters) {
  storeFinishedSetup();
  open();
  QLineEdit* name = edit("playerNameEdit");
  name->clear();
  // 31 characters is the longest name the caption shows in full, so one more key goes just past
  // the limit.
  const QString name31(31, 'n');
  QTest::keyClicks(name, name31);
  EXPECT_EQ(setupGroup()->title(), "Setup for " + name31);
  EXPECT_EQ(stored("Setup", "ClientName"), name31.toStdString());
  QTest::keyClicks(name, "X");
  EXPECT_EQ(setupGroup()->title(), "Setup for " + name31);
  // The limit belongs to the caption alone: the profile gets all 32 characters while the title
  // stays at the first 31.
  EXPECT_EQ(stored("Setup", "ClientName"), (name31 + "X").toStdString());
  name->clear();
  // An absent key would read as "<missing>", so the empty string shows that clearing the name
  // writes an empty value and doesn't drop the key.
  EXPECT_EQ(stored("Setup", "ClientName"), "");
  EXPECT_EQ(setupGroup()->title(), "Setup for ");
}

TEST_F(LauncherDialog, PastedTextKeepsItsFirstLine) {
  storeFinishedSetup();
  open();
  edit("playerNameEdit")->clear();
  QApplication::clipboard()->setText("Ranger\nsecond line");
  edit("playerNameEdit")->paste();
  EXPECT_EQ(edit("playerNameEdit")->text(), "Ranger");
  EXPECT_EQ(stored("Setup", "ClientName"), "Ranger");
  // The folder set from code is cut as well, and at the carriage return, so no stray \r ends up at
  // the end of the stored path.
  dialog->setFolderText("/games/q2\r\nrest");
  EXPECT_EQ(stored("Setup", "Q2PATH"), "/games/q2");
}

TEST_F(LauncherDialog, FolderIsStoredOnEveryChange) {
  storeFinishedSetup();
  open();
  QLineEdit* folder = edit("folderEdit");
  // Clearing the edit from code is stored just like typing, without a launch or a quit in between.
  folder->clear();
  EXPECT_EQ(stored("Setup", "Q2PATH"), "");
  QTest::keyClicks(folder, "/games/q2");
  EXPECT_EQ(stored("Setup", "Q2PATH"), "/games/q2");
  EXPECT_EQ(dialog->Q2Path, "/games/q2");
}

TEST_F(LauncherDialog, TypingStopsAt100FolderCharacters) {
  storeFinishedSetup();
  open();
  QLineEdit* folder = edit("folderEdit");
  folder->clear();
  // Five characters more than the limit are typed; the edit takes the first 100 and ignores the
  // others.
  QTest::keyClicks(folder, QString(105, 'f'));
  EXPECT_EQ(folder->text().size(), 100);
  // setFolderText is not bound by the typing limit, so the edit can hold 120 characters.
  dialog->setFolderText(QString(120, 'g'));
  EXPECT_EQ(folder->cursorPosition(), 0) << "a chosen folder shows its start";
  // The cursor stands at 0, where Backspace has nothing to delete, so it must go to the end first.
  // One Backspace then leaves 119 characters, and as that is still above 100 the two typed ones
  // are refused.
  QTest::keyClick(folder, Qt::Key_End);
  QTest::keyClick(folder, Qt::Key_Backspace);
  EXPECT_EQ(folder->text(), QString(119, 'g')) << "a longer folder can be shortened";
  QTest::keyClicks(folder, "hh");
  EXPECT_EQ(folder->text().size(), 119) << "but not lengthened";
}

TEST_F(LauncherDialog, LongerFolderIsRefusedWhenLaunchingAndTheDialogStaysOpen) {
  storeFinishedSetup();
  open();
  mapList()->setCurrentIndex(3);  // a change of the selection reads the controls
  // Must follow the change of the selection, which would read the edit and overwrite the field.
  // The edit still holds "Ranger", so a later read of the name would show up as a changed field.
  dialog->PlayerName = "kept";
  // One character above the limit of 100, the shortest folder a launch refuses.
  const QString longFolder(101, 'f');
  dialog->setFolderText(longFolder);  // as the folder chooser can
  EXPECT_EQ(edit("folderEdit")->text(), longFolder) << "nothing is cut";
  platform.messages.clear();
  click(*dialog, "launchButton");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "Please enter no more than 100 characters.");
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_NE(dialog->result(), QDialog::Accepted);
  // The index is stored although the launch was refused, so the selection is not lost with it.
  EXPECT_EQ(profile.GetProfileInt("CUSTOMMAPS", "LASTUSEDINDEX", 0), 3);
  EXPECT_EQ(dialog->Q2Path, longFolder);
  EXPECT_EQ(dialog->PlayerName, "kept") << "fields after the folder are not read";
  // The focus goes to the field the message is about, ready to be shortened.
  EXPECT_EQ(dialog->focusWidget(), edit("folderEdit"));
}

TEST_F(LauncherDialog, LaunchAndQuitStoreTheSelectedIndex) {
  storeFinishedSetup();
  open();
  // Index 9 is the second CTF map, as the CTF maps start at 8; this is where the entry "(CTF)
  // Q2CTF2" below comes from.
  mapList()->setCurrentIndex(9);
  click(*dialog, "launchButton");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(profile.GetProfileInt("CUSTOMMAPS", "LASTUSEDINDEX", 0), 9);
  EXPECT_EQ(dialog->MapEntry, "(CTF) Q2CTF2");

  open();
  EXPECT_EQ(mapList()->currentIndex(), 9) << "the stored entry is shown first";
  mapList()->setCurrentIndex(-1);
  // A marker no control holds. It is set after the selection changes, since that change reads the
  // controls and would replace it.
  dialog->MapEntry = "unread";
  click(*dialog, "quitButton");
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  // No selection is stored as -1. The default passed here is 0, so -1 can only come from the
  // profile.
  EXPECT_EQ(profile.GetProfileInt("CUSTOMMAPS", "LASTUSEDINDEX", 0), -1);
  EXPECT_EQ(dialog->MapEntry, "unread") << "quitting reads no controls";

  open();
  EXPECT_EQ(mapList()->currentIndex(), -1);
  // Escape ends the dialog without the quit button, and the stored index must come out the same:
  // still -1, not 0.
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(profile.GetProfileInt("CUSTOMMAPS", "LASTUSEDINDEX", 0), -1);
}

TEST_F(LauncherDialog, StoredIndexOutsideTheListSelectsNothing) {
  storeFinishedSetup();
  // With 13 built-in maps the valid indices run from 0 to 12. An index of 40 is not moved to the
  // nearest entry but leaves the list without a selection.
  profile.WriteProfileInt("CUSTOMMAPS", "LASTUSEDINDEX", 40);
  open();
  EXPECT_EQ(mapList()->currentIndex(), -1);
}

TEST_F(LauncherDialog, LaunchCaptionTellsWhatALaunchWillDo) {
  storeFinishedSetup();
  struct Case {
    int dedicated, ipConnect;
    const char* address;
    const char* port;
    const char* caption;
  } cases[] = {{0, 0, "10.0.0.5", "", "LAUN&CH\nYIR!"},
               {1, 1, "10.0.0.5", "", "LAUN&CH\nDEDICATED\nYIR SERVER"},
               {0, 1, "10.0.0.5", "", "&CONNECT TO:\n10.0.0.5"},
               {0, 1, "10.0.0.5", "27910", "&CONNECT TO:\n10.0.0.5"},
               {0, 1, "10.0.0.5", "27911", "&CONNECT TO:\n10.0.0.5:27911"},  // the port the connect joins
               {0, 1, "10.0.0.5:27912", "27911", "&CONNECT TO:\n10.0.0.5:27912"},
               {0, 1, "", "", "&CONNECT TO:\n"}};
  for (const auto& c : cases) {
    profile.WriteProfileInt("Game Options", "Dedicated", c.dedicated);
    profile.WriteProfileInt("Game Options", "IPConnect", c.ipConnect);
    profile.WriteProfileString("Game Options", "IPConnect4", c.address);
    profile.WriteProfileString("Game Options", "Port", c.port);
    // A new dialog for each row, so the caption is worked out from the settings just written and
    // not carried over from the row before.
    open();
    EXPECT_EQ(button("launchButton")->text(), c.caption);
  }
}

TEST_F(LauncherDialog, OnlyTheAboutCommandOpensTheAboutBox) {
  storeFinishedSetup();
  open();
  // The second call sets the three lowest bits and must still open the box, so the command is
  // compared without them. The value 32 matches nothing, which leaves two titles for three calls.
  dialog->OnSysCommand(CLauncherDlg::kAboutCommand);
  dialog->OnSysCommand(CLauncherDlg::kAboutCommand | 0x7);
  dialog->OnSysCommand(32);
  EXPECT_EQ(platform.dialogTitles, (std::vector<QString>{"About YIRL", "About YIRL"}));
}

TEST_F(LauncherDialog, ContextMenuOffersTheAboutBox) {
  storeFinishedSetup();
  open();
  QString offered;
  // The menu blocks inside sendEvent below until it closes, so the code that operates it has to be
  // queued beforehand. The zero timer fires in the menu's own event loop.
  QTimer::singleShot(0, [&offered] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Without a menu the text stays empty, and the comparison at the end reports it.
    if (!menu) return;
    offered = menu->actions().value(0)->text();
    // Down moves to the first entry and Return triggers it, which closes the menu and lets
    // sendEvent return.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  // Queued before the event is sent, as the About box runs while the menu's choice is handled. Its
  // labels are checked inside the script because they can be looked up only while the box exists.
  platform.dialogs.push_back([](QDialog& about) {
    EXPECT_EQ(child<QLabel>(about, "versionLabel")->text(), "YIRL Version 1.0");
    EXPECT_FALSE(child<QLabel>(about, "icon")->pixmap().isNull());
    return clicking("okButton")(about);
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), dialog->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(dialog.get(), &event);
  EXPECT_EQ(offered, "&About YIRL...");
  EXPECT_EQ(platform.dialogTitles, std::vector<QString>{"About YIRL"});
}

// Tab walks the dialog as it is read: top to bottom, and left to right
// within a row; the focus starts on the launch button, the last stop.
TEST_F(LauncherDialog, EnterLaunchesEscapeQuitsAndTabFollowsTheLayout) {
  storeFinishedSetup();
  open();
  activate();
  ASSERT_EQ(QApplication::focusWidget(), button("launchButton"));
  // Collects the widgets in the order Tab reaches them, ending with the launch button, where the
  // walk began.
  QList<QWidget*> visited;
  do {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget();
  } while (visited.back() != button("launchButton") && visited.size() < 50);
  QStringList names;
  for (QWidget* widget : visited) names << widget->objectName();
  // The full tab order has 25 stops; the limit of 50 above only ends a walk that never comes back
  // to the launch button.
  QStringList expected{"mapList",           "removeMapButton",   "newMapNameEdit",       "addMapButton",
                       "setupList",         "loadSetupButton",   "saveSetupButton",      "deleteSetupButton",
                       "importSetupButton", "exportSetupButton", "createShortcutButton", "botOptionsButton",
                       "quickGameButton",   "gameOptionsButton", "findServersButton",    "launcherReadmeButton",
                       "readmeButton",      "autoexecButton",    "folderEdit",           "browseFolderButton",
                       "playerNameEdit",    "keepOpenCheck",     "helpButton",           "quitButton",
                       "launchButton"};
  // Without saved setups their list and the buttons that need one are off.
  expected.removeIf([&](const QString& name) { return !child<QWidget>(*dialog, qPrintable(name))->isEnabled(); });
  EXPECT_EQ(names, expected);
  // Each stop is on a row below the last one's, or on the same row further right.
  for (qsizetype i = 1; i < visited.size(); ++i) {
    // The widgets sit in different group boxes, so their positions are comparable only after
    // mapping them to the dialog.
    const QRect before(visited[i - 1]->mapTo(dialog.get(), QPoint()), visited[i - 1]->size());
    const QRect now(visited[i]->mapTo(dialog.get(), QPoint()), visited[i]->size());
    // Two stops share a row when their vertical spans overlap. A button from 100 to 119 and an
    // edit from 104 to 123 do, so the edit must lie further right; a widget starting at 119 or
    // lower counts as the next row and may start anywhere across.
    const bool sameRow = now.top() < before.bottom() && before.top() < now.bottom();
    EXPECT_TRUE(sameRow ? now.left() > before.left() : now.top() >= before.bottom())
        << names[i - 1].toStdString() << " then " << names[i].toStdString();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), button("quitButton")) << "Shift+Tab walks back";

  for (const char* focused : {"playerNameEdit", "mapList"}) {
    // A launch hides the dialog, so each field gets a fresh one. Return in an edit or in the
    // closed list has to reach the default button.
    open();
    QTest::keyClick(child<QWidget>(*dialog, focused), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted) << focused;
    EXPECT_FALSE(dialog->isVisible()) << focused;
  }
  open();
  QTest::keyClick(edit("folderEdit"), Qt::Key_Escape);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// Every button and list answers Alt and a letter of its own (the catalogue
// sweep checks that no two share one); a list or an edit takes it from its
// label or group.
TEST_F(LauncherDialog, EveryButtonAndListHasAMnemonic) {
  storeFinishedSetup();
  open();
  activate();
  // Hidden buttons are skipped, since the player can't reach them and Qt ignores their shortcuts.
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
    if (button->isVisible()) {
      EXPECT_FALSE(button->shortcut().isEmpty()) << button->objectName().toStdString();
    }

  // The letters come from the captions: "&Map / Game Mode" on the group, "Q2 &Folder:" and "Player
  // &Name:" on the labels. Alt and the letter moves the focus to the control and doesn't press
  // anything.
  const std::pair<Qt::Key, const char*> focusing[] = {
      {Qt::Key_M, "mapList"}, {Qt::Key_F, "folderEdit"}, {Qt::Key_N, "playerNameEdit"}};
  for (const auto& [key, name] : focusing) {
    QTest::keyClick(dialog.get(), key, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(*dialog, name)) << name;
  }

  // The browse button reads "...", which holds no letter, so its shortcut can't come from the
  // text. Qt animates a click made by shortcut and delivers it a moment later, hence the wait.
  QTest::keyClick(dialog.get(), Qt::Key_B, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return platform.folderTitles.size() == 1; })) << "Alt+B browses for the folder";
  // Must stay alive until the launch is over, as it answers the query. It listens on a port of its
  // own, which is written to the profile below.
  const StatusResponder server(replies::kThreePlayers);  // a connect asks its server first
  profile.WriteProfileInt("Game Options", "IPConnect", 1);
  profile.WriteProfileString("Game Options", "IPConnect4", "127.0.0.1");
  profile.WriteProfileString("Game Options", "Port", std::to_string(server.port()));
  // The profile was changed behind the dialog's back, so the caption has to be renewed by hand.
  // Both captions mark a C, and the shortcut must survive the change of text.
  dialog->updateLaunchCaption();
  QTest::keyClick(dialog.get(), Qt::Key_C, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->result() == QDialog::Accepted; }))
      << "Alt+C launches, also when the button says CONNECT TO";
}

// The focus frame shows on the launch button from the start, as after Tab.
TEST_F(LauncherDialog, TheFocusedLaunchButtonLooksFocused) {
  storeFinishedSetup();
  open();
  activate();
  QPushButton* launch = button("launchButton");
  ASSERT_EQ(QApplication::focusWidget(), launch);
  // Taken before any key is pressed, since a Tab could itself switch on the drawing of the focus
  // frame that this picture must already show.
  const QImage atStart = launch->grab().toImage();
  QTest::keyClick(launch, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), mapList());
  const QImage unfocused = launch->grab().toImage();  // still the default button
  QTest::keyClick(mapList(), Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), launch);
  // Gives the next comparison its meaning: in a style that draws no focus frame the pictures would
  // all be equal and prove nothing.
  EXPECT_NE(atStart, unfocused) << "the focus shows";
  EXPECT_EQ(atStart, launch->grab().toImage()) << "from the start, not only after a Tab";
}

TEST_F(LauncherDialog, HelpOpensTheHelpDialog) {
  storeFinishedSetup();
  open();
  // Runs while the help dialog is open; clicking OK at its end supplies the result of the modal
  // run.
  platform.dialogs.push_back([](QDialog& help) {
    EXPECT_EQ(child<QGroupBox>(help, "welcomeGroup")->title(), "Welcome to YIRL!");
    const char* texts[] = {
        "This interface for the YIR Bot was designed with efficiency in mind. See the readme.txt for info.",
        "There are 4 ways to play YIR",
        "1 Deathmatch\n2 Random\n3 Teamplay\n4 CTF",
        "Follow these steps:",
        "- Ensure the fields on the main page are complete.",
        "- Choose a Map: CTF or DM",
        "- Set the Game Options.",
        "- Hit Bot Options to choose your game mode and \n  players.",
        "ALWAYS set the Bot Options LAST.",
        "Frag On."};
    // The labels are numbered from 1 and the array from 0, so texts[0] belongs to helpText1 and
    // texts[9] to helpText10.
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(child<QLabel>(help, ("helpText" + std::to_string(i + 1)).c_str())->text(), texts[i]) << i + 1;
    EXPECT_FALSE(child<QLabel>(help, "icon")->pixmap().isNull());
    return clicking("okButton")(help);
  });
  click(*dialog, "helpButton");
  EXPECT_EQ(platform.dialogTitles, std::vector<QString>{"YIRL Help"});
}

TEST_F(LauncherDialog, BrowseStoresTheChosenFolderAndCancelKeepsIt) {
  storeFinishedSetup();
  open();
  // The chooser's answer ends in a slash, which must be gone from the edit and from the profile.
  platform.folders.push_back(QString::fromStdString(dir.file("Other/")));
  click(*dialog, "browseFolderButton");
  EXPECT_EQ(platform.folderTitles, std::vector<QString>{"Choose Your Quake2 Directory:"});
  EXPECT_EQ(edit("folderEdit")->text().toStdString(), dir.file("Other"));
  EXPECT_EQ(stored("Setup", "Q2PATH"), dir.file("Other"));

  click(*dialog, "browseFolderButton");  // cancelled
  EXPECT_EQ(platform.folderTitles.size(), 2u);
  EXPECT_EQ(edit("folderEdit")->text().toStdString(), dir.file("Other"));
  EXPECT_EQ(stored("Setup", "Q2PATH"), dir.file("Other"));
  EXPECT_EQ(dialog->Q2Path.toStdString(), dir.file("Other"));
  // The chooser opens in the folder set, else (Other does not exist) at home.
  EXPECT_EQ(platform.folderStarts, (std::vector<QString>{QString::fromStdString(dir.file("Quake2")),
                                                         QString::fromStdString(dir.file("home"))}));
}

TEST_F(LauncherDialog, LaunchWithoutAFolderSaysSoAndStaysOpen) {
  storeFinishedSetup();
  open();
  // This also empties the stored folder, so the launch has no older path to fall back on.
  edit("folderEdit")->clear();
  click(*dialog, "launchButton");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].text.indexOf("No Quake II folder is set"), -1);
  EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_NE(dialog->result(), QDialog::Accepted);
  // The focus moves to the button that opens the folder chooser, so Enter or Space leads straight
  // to setting one.
  EXPECT_EQ(dialog->focusWidget(), button("browseFolderButton"));
}

TEST_F(LauncherDialog, BrowsedFolderIsShownAlsoWhenTheSettingsCannotBeSaved) {
  storeFinishedSetup();
  profile.WriteProfileString("Padding", "Filler", std::string(4000, 'x'));  // larger than the limit below
  open();
  platform.folders.push_back(QString::fromStdString(dir.file("Other")));
  {
    // The fault lasts only for this block, so the checks below read the profile under normal
    // conditions. The filler had to be written earlier, while saving still worked.
    const FullDiskOrHeldFile fault(profile.path(), 2000);
    click(*dialog, "browseFolderButton");
  }
  // The profile keeps the old folder because the write failed, while the edit and the field show
  // the chosen one, so the player's choice stays usable in this session.
  EXPECT_EQ(stored("Setup", "Q2PATH"), dir.file("Quake2"));
  EXPECT_EQ(edit("folderEdit")->text().toStdString(), dir.file("Other"));
  EXPECT_EQ(dialog->Q2Path.toStdString(), dir.file("Other"));
}

TEST_F(LauncherDialog, GameOptionsUpdateTheLaunchCaptionOnlyAfterOk) {
  storeFinishedSetup();
  open();
  // Builds a script that toggles the dedicated box and then ends the settings with the given
  // result, so both runs differ in nothing but OK or Cancel.
  const auto choosingDedicated = [](int result) {
    return [result](QDialog& settings) {
      QTest::mouseClick(child<QCheckBox>(settings, "dedicatedCheck"), Qt::LeftButton);
      result == QDialog::Accepted ? settings.accept() : settings.reject();
      return settings.result();
    };
  };
  platform.dialogs.push_back(choosingDedicated(QDialog::Rejected));
  click(*dialog, "gameOptionsButton");
  EXPECT_EQ(button("launchButton")->text(), "LAUN&CH\nYIR!");
  // The box is toggled again, not set. Had the cancelled run stored its change, this click would
  // switch the server off and the caption would stay the same.
  platform.dialogs.push_back(choosingDedicated(QDialog::Accepted));
  click(*dialog, "gameOptionsButton");
  EXPECT_EQ(platform.dialogTitles, (std::vector<QString>{"YIR Game Settings", "YIR Game Settings"}));
  EXPECT_EQ(button("launchButton")->text(), "LAUN&CH\nDEDICATED\nYIR SERVER");
}

// The launch button's tooltip and description begin with whether the
// dedicated server will be listed, as the game settings just said.
TEST_F(LauncherDialog, TheLaunchTooltipSaysWhetherTheServerWillBePublic) {
  storeFinishedSetup();
  profile.WriteProfileString("Server Browser", "Masters", "127.0.0.1:27900, http://lists.example/?raw=2");
  open();
  // The inner lambda copies the names, because it runs later, during the click, when the argument
  // no longer exists.
  const auto settingsClicking = [](std::vector<const char*> boxes) {
    return [boxes](QDialog& settings) {
      for (const char* box : boxes) QTest::mouseClick(child<QCheckBox>(settings, box), Qt::LeftButton);
      settings.accept();
      return settings.result();
    };
  };
  // Looks at the text up to the first line break, as the tooltip goes on below it; read afresh on
  // each call.
  const auto firstLine = [this] { return button("launchButton")->toolTip().section('\n', 0, 0); };
  EXPECT_FALSE(firstLine().startsWith("Dedicated server")) << "a game joins no list";
  platform.dialogs.push_back(settingsClicking({"dedicatedCheck"}));
  click(*dialog, "gameOptionsButton");
  EXPECT_EQ(firstLine(), "Dedicated server, not public: no master server lists it.");
  // Clicks only the public box: the dedicated one is still ticked from the stored settings, and a
  // second click would clear it.
  platform.dialogs.push_back(settingsClicking({"publicCheck"}));
  click(*dialog, "gameOptionsButton");
  EXPECT_EQ(firstLine(), "Dedicated server, public: listed on 127.0.0.1:27900.") << "HTTP lists take no announcements";
  EXPECT_EQ(button("launchButton")->accessibleDescription(), button("launchButton")->toolTip());
  profile.WriteProfileString("Server Browser", "Masters", "http://lists.example/?raw=2");
  // Nothing is clicked, but accepting the settings makes the dialog renew the tooltip from the
  // changed list of masters. The HTTP list alone leaves no server to announce to.
  platform.dialogs.push_back(settingsClicking({}));
  click(*dialog, "gameOptionsButton");
  EXPECT_EQ(firstLine(), "Dedicated server, public, but the server browser's masters name no master to tell.");
}

TEST_F(LauncherDialog, EditorButtonsOpenTheirFiles) {
  storeFinishedSetup();
  open();
  const std::pair<const char*, const char*> buttons[] = {{"readmeButton", "\\yir\\readme.txt"},
                                                         {"autoexecButton", "\\yir\\autoexec.cfg"},
                                                         {"launcherReadmeButton", "\\yir\\yirl\\readme.txt"}};
  for (const auto& [name, file] : buttons) {
    click(*dialog, name);
    // The file to show travels through the profile: the button stores its path, relative to the
    // game folder and with backslashes, and the editor dialog opens.
    EXPECT_EQ(stored("Setup", "EditorFile"), file) << name;
    EXPECT_EQ(platform.dialogTitles.back(), "YIRL Editor") << name;
  }
}
