/*
 * Drives the setup wizard through the application's start-up against a scripted desktop. Each test
 * queues handlers in platform.dialogs in the order the dialogs will open, and the folders the
 * chooser will answer with in platform.folders. start() then works through the whole run before it
 * returns, so all of this has to be queued beforehand. Afterwards the test compares the recorded
 * titles, folder requests and hints, and the values in the profile. The second fixture plants two
 * Quake II folders under home and waits for the folder page to show what a look on another thread
 * found.
 */
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include "files/GameFolderFinder.h"
#include "support/Native.h"
#include "support/SlowDisk.h"
#include "support/WriteFaults.h"
#include "ui/app/CLauncherApp.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/main/MainDialogFixture.h"

namespace {

// These are compared whole with the recorded titles, so they fix both the wording and the order of
// the pages. The fourth page says "Final" where the others count "of 4".
const QString kWelcome = "YIRL Setup Wizard 1 of 4";
const QString kName = "YIRL Setup Wizard 2 of 4";
const QString kFolder = "YIRL Setup Wizard 3 of 4";
const QString kFinal = "YIRL Setup Wizard Final";
const QString kMain = "YIRL: YIR Bot Launcher v1.0";

}  // namespace

// Supplies the page handlers shared by the wizard tests. A handler receives the open page, acts on
// it as the player would and returns the page's result, which decides where the wizard goes next.
class SetupWizard : public MainDialogFixture {
 protected:
  // The name page: type the name and continue.
  static std::function<int(QDialog&)> typingName(const QString& name) {
    // The name is captured by value because the handler runs only later, inside start(). keyClicks
    // adds to the text already in the edit, so the stored name comes out as typed only if the page
    // opens with an empty edit.
    return [name](QDialog& page) {
      QTest::keyClicks(child<QLineEdit>(page, "playerNameEdit"), name);
      return clicking("continueButton")(page);
    };
  }
  // Appends to the queue and does not replace it. A test that starts twice therefore calls this
  // again only after the first run has used up its handlers.
  void script(std::initializer_list<std::function<int(QDialog&)>> pages) {
    for (const auto& page : pages) platform.dialogs.push_back(page);
  }
  // Builds a new application over the same context each time, so a second call in one test acts
  // like a second launch that finds the profile the first one left.
  int start() { return CLauncherApp(context).InitInstance(); }

  // What the closing page showed last; an empty string stands for a hidden label, whatever text
  // that label holds. Each visit to the page overwrites it.
  QString finalHint;
  Qt::TextFormat finalHintFormat = Qt::AutoText;
  // Only the pointer to the button's name is kept until the page opens, so pass a string literal
  // or something else that lives through start().
  std::function<int(QDialog&)> finalPage(const char* button = "runButton") {
    return [this, button](QDialog& page) {
      QLabel* hint = child<QLabel>(page, "hintLabel");
      finalHint = hint->isVisible() ? hint->text() : QString();
      finalHintFormat = hint->textFormat();
      return clicking(button)(page);
    };
  }
};

// The plain path: four wizard pages and the main dialog make five titles. The single queued folder
// answers the Browse click on the third page, and a first map is stored without the player
// choosing one.
TEST_F(SetupWizard, EmptyProfileRunsTheFourPagesInOrderThenTheMainDialog) {
  const std::string folder = makeGameFolder();
  platform.folders.push_back(QString::fromStdString(folder));
  QString setupTitle;
  script({clicking("continueButton"), typingName("Ranger"), clicking("browseButton"), finalPage(),
          [&setupTitle](QDialog& main) {
            setupTitle = child<QGroupBox>(main, "setupGroup")->title();
            return clicking("quitButton")(main);
          }});
  EXPECT_EQ(start(), 0);
  EXPECT_EQ(platform.dialogTitles, (std::vector<QString>{kWelcome, kName, kFolder, kFinal, kMain}));
  EXPECT_EQ(platform.folderTitles, std::vector<QString>{"Choose Your Quake2 Directory:"});
  EXPECT_EQ(stored("Setup", "ClientName"), "Ranger");
  EXPECT_EQ(stored("Setup", "Q2PATH"), folder);
  EXPECT_EQ(stored("Map", "Q2MAP"), "(D_M) Q2DM1");
  EXPECT_EQ(setupTitle, "Setup for Ranger");
  EXPECT_EQ(finalHint, "") << "a folder holding the mod needs no word";
}

TEST_F(SetupWizard, CancelOnAnyOfTheFirstThreePagesEndsAtOnceStoringNothingMore) {
  // Every round gets its own profile and desktop, so nothing stored by one cancel reaches the
  // next. With cancelled at 2, the first two pages are completed, the third is cancelled and three
  // titles are recorded.
  for (int cancelled = 0; cancelled < 3; ++cancelled) {
    TempDir fresh;
    yirl::Profile own(fresh.file("yirl.ini"));
    FakePlatform desktop;
    AppContext ownContext{own, desktop};
    const std::function<int(QDialog&)> pages[] = {clicking("continueButton"), typingName("Ranger"),
                                                  clicking("browseButton")};
    for (int i = 0; i < cancelled; ++i) desktop.dialogs.push_back(pages[i]);
    desktop.dialogs.push_back(clicking("cancelButton"));
    // An answer is ready although no chooser should open: if one did, the run would carry on with
    // this folder and the checks on folderTitles and Q2PATH would show it.
    desktop.folders.push_back("/should/not/be/asked");

    EXPECT_EQ(CLauncherApp(ownContext).InitInstance(), 0);
    EXPECT_EQ(desktop.dialogTitles.size(), size_t(cancelled + 1)) << "no page after the cancelled one";
    EXPECT_TRUE(desktop.folderTitles.empty());
    EXPECT_TRUE(desktop.starts.empty());
    EXPECT_EQ(own.GetProfileString("Setup", "Q2PATH", "<missing>"), "<missing>");
    EXPECT_EQ(own.GetProfileString("Map", "Q2MAP", "<missing>"), "<missing>");
    // The name is stored as soon as its page is left with Continue, so only the round that cancels
    // the third page finds "Ranger".
    EXPECT_EQ(own.GetProfileString("Setup", "ClientName", "<missing>"), cancelled == 2 ? "Ranger" : "<missing>")
        << "a name given before the cancel stays stored";
  }
}

// No folder is queued, so the Browse click on the third page comes back without one, yet the
// wizard still goes on to the closing page and the main dialog.
TEST_F(SetupWizard, EmptyNameOrCancelledBrowserRunsTheWizardAgainNextTime) {
  script({clicking("continueButton"), clicking("continueButton"), clicking("browseButton"), finalPage(),
          clicking("quitButton")});
  start();
  EXPECT_EQ(stored("Setup", "ClientName"), "");
  // Empty and not "<missing>": the key was written, but with no folder in it. The second run shows
  // that such an entry still counts as no setup.
  EXPECT_EQ(stored("Setup", "Q2PATH"), "");
  EXPECT_NE(finalHint.indexOf("No Quake2 folder was chosen"), -1);

  // Both runs record into the same platform, so the titles of the first must go before the second
  // can be compared with the welcome page alone.
  platform.dialogTitles.clear();
  script({clicking("cancelButton")});
  start();
  EXPECT_EQ(platform.dialogTitles, std::vector<QString>{kWelcome});
}

TEST_F(SetupWizard, OnlyTheFolderMissingStillRunsEveryPageWithAnEmptyName) {
  profile.WriteProfileString("Setup", "ClientName", "Ranger");
  const std::string folder = dir.file(kMarkupFolderName);
  // Only baseq2 is made and no yir folder, which is what brings up the hint on the closing page.
  dir.write(kMarkupFolderName + std::string("/baseq2/pak0.pak"), "");
  platform.folders.push_back(QString::fromStdString(folder));
  // Starts with a value the page would never show, so the empty string checked below proves that
  // the handler ran and found the edit empty.
  QString nameAtStart = "<unset>";
  script({clicking("continueButton"),
          [&nameAtStart](QDialog& page) {
            nameAtStart = child<QLineEdit>(page, "playerNameEdit")->text();
            return clicking("continueButton")(page);
          },
          clicking("browseButton"), finalPage(), clicking("quitButton")});
  start();
  EXPECT_EQ(nameAtStart, "");
  EXPECT_EQ(platform.dialogTitles.size(), 5u);
  EXPECT_NE(finalHint.indexOf("holds no yir folder"), -1) << finalHint.toStdString();
  EXPECT_NE(finalHint.indexOf(QString::fromStdString(folder)), -1) << "the folder's name as it is";
  // With automatic format detection a label could take a folder name that looks like markup for
  // rich text and not show it as written. The folder's name here is chosen for that case.
  EXPECT_EQ(finalHintFormat, Qt::PlainText);
  EXPECT_EQ(stored("Setup", "Q2PATH"), folder) << "a hint, not a refusal";
}

// A folder without the mod is told on the closing page, under its own text,
// and "< Back" there asks for the folder again.
TEST_F(SetupWizard, BackOnTheClosingPageAsksForTheFolderAgain) {
  dir.write("NoMod/baseq2/pak0.pak", "");
  const std::string withMod = makeGameFolder();
  // Answers are taken in order: the first visit to the folder page gets the folder without the
  // mod, the visit after Back the one that has it.
  platform.folders = {QString::fromStdString(dir.file("NoMod")), QString::fromStdString(withMod)};
  QString closingText, firstHint;
  script({clicking("continueButton"), typingName("Ranger"), clicking("browseButton"),
          [&](QDialog& page) {
            closingText = child<QLabel>(page, "finalText")->text();
            EXPECT_TRUE(child<QPushButton>(page, "runButton")->isDefault());
            const int result = finalPage("backButton")(page);
            // Copied at once, because the second visit to the closing page overwrites finalHint.
            firstHint = finalHint;
            return result;
          },
          clicking("browseButton"), finalPage(), clicking("quitButton")});
  start();
  EXPECT_EQ(closingText, "That's it. Happy Gibbing!");
  EXPECT_TRUE(firstHint.contains("holds no yir folder") && firstHint.contains("\"< Back\"")) << firstHint.toStdString();
  // Back leads to the folder page and not to the name page, so kFolder and kFinal appear twice,
  // kName once, and seven dialogs open in all.
  EXPECT_EQ(platform.dialogTitles, (std::vector<QString>{kWelcome, kName, kFolder, kFinal, kFolder, kFinal, kMain}));
  EXPECT_EQ(finalHint, "") << "the second folder holds the mod";
  EXPECT_EQ(stored("Setup", "Q2PATH"), withMod);
  EXPECT_EQ(stored("Setup", "ClientName"), "Ranger");
}

// QLineEdit sends no textChanged when it is set to the text it already holds. A caption that hung
// on that signal alone would miss the name here, since the typed and the stored name are the same.
TEST_F(SetupWizard, RetypingTheStoredNameStillSetsTheSetupCaption) {
  profile.WriteProfileString("Setup", "ClientName", "Ranger");
  platform.folders.push_back(QString::fromStdString(makeGameFolder()));
  QString setupTitle;
  script({clicking("continueButton"), typingName("Ranger"), clicking("browseButton"), finalPage(),
          [&setupTitle](QDialog& main) {
            setupTitle = child<QGroupBox>(main, "setupGroup")->title();
            return clicking("quitButton")(main);
          }});
  start();
  EXPECT_EQ(setupTitle, "Setup for Ranger") << "the name edit already showed the stored name";
  EXPECT_EQ(stored("Setup", "ClientName"), "Ranger");
}

TEST_F(SetupWizard, ChosenFolderIsUsedAlsoWhenTheSettingsCannotBeSaved) {
  profile.WriteProfileString("Padding", "Filler", std::string(4000, 'x'));  // larger than the limit below
  const std::string folder = makeGameFolder();
  platform.folders.push_back(QString::fromStdString(folder));
  QString shownFolder;
  script({clicking("continueButton"), typingName("Ranger"), clicking("browseButton"), finalPage(),
          [&shownFolder](QDialog& main) {
            shownFolder = child<QLineEdit>(main, "folderEdit")->text();
            return clicking("quitButton")(main);
          }});
  {
    // The block limits the fault to the run itself. The padding already takes the profile past
    // 2000 bytes, so no rewrite of it fits, while the checks after the block read the files
    // without the fault.
    const FullDiskOrHeldFile fault(profile.path(), 2000);
    start();
  }
  // The folder did not reach the profile, so the main dialog and cmd.BAT must have it from memory.
  EXPECT_EQ(stored("Setup", "Q2PATH"), "<missing>");
  EXPECT_EQ(shownFolder.toStdString(), folder);
  // Compares the first line only: "cd " is three characters and the line end two, hence the
  // folder's length plus 5.
  EXPECT_EQ(dir.read("Quake2/yir/yirl/cmd.BAT").substr(0, folder.size() + 5), "cd " + folder + "\r\n");
}

// At 32 characters the name is stored in full but left out of the caption, which stays plain
// "Setup".
TEST_F(SetupWizard, LongNameKeepsTheSetupCaptionAndClosingTheFinalPageCompletesSetup) {
  const QString name32(32, 'n');
  platform.folders.push_back(QString::fromStdString(makeGameFolder()));
  QString setupTitle;
  script({clicking("continueButton"), typingName(name32), clicking("browseButton"),
          [](QDialog& final) {
            // No button is clicked; the result that closing leaves behind is passed on as it is.
            // Setup must still count as complete, so the main dialog opens and the map is stored.
            final.close();  // the close box
            return final.result();
          },
          [&setupTitle](QDialog& main) {
            setupTitle = child<QGroupBox>(main, "setupGroup")->title();
            return clicking("quitButton")(main);
          }});
  start();
  EXPECT_EQ(setupTitle, "Setup");
  EXPECT_EQ(stored("Setup", "ClientName"), name32.toStdString());
  EXPECT_EQ(stored("Map", "Q2MAP"), "(D_M) Q2DM1");
}

TEST_F(SetupWizard, PagesShowTheirTexts) {
  script({[](QDialog& page) {
            EXPECT_EQ(child<QGroupBox>(page, "welcomeGroup")->title(), "Welcome to YIRL: the YIR Bot Launcher.");
            EXPECT_EQ(child<QLabel>(page, "welcomeText")->text(),
                      "Pease provide a few essential details which YIRL requires to run properly...");
            EXPECT_EQ(child<QPushButton>(page, "continueButton")->text(), "Continue >>");
            return clicking("continueButton")(page);
          },
          [](QDialog& page) {
            EXPECT_EQ(child<QGroupBox>(page, "nameGroup")->title(), "Please provide your Quake2 Player Name:");
            return clicking("continueButton")(page);
          },
          [](QDialog& page) {
            EXPECT_EQ(child<QGroupBox>(page, "folderGroup")->title(), "Where is your Quake2 Folder?");
            EXPECT_EQ(child<QPushButton>(page, "browseButton")->text(), "Browse...");
            EXPECT_TRUE(child<QPushButton>(page, "browseButton")->isDefault());
            // Cancelling here ends the run, so neither a folder nor handlers for the closing page
            // and the main dialog are needed.
            return clicking("cancelButton")(page);
          }});
  start();
}

// Puts two game folders where the look for Quake II folders finds them, Steam's first and GOG's
// second. Both lack yir, so taking either one leads to the hint.
class SetupWizardWithFoundFolders : public SetupWizard {
 protected:
  // A Steam installation of Quake II without the mod, and one from GOG.
  void SetUp() override {
    dir.write("home/.local/share/Steam/steamapps/common/Quake 2/baseq2/pak0.pak", "PACK");
    steam = QString::fromStdString(dir.file("home/.local/share/Steam/steamapps/common/Quake 2"));
    dir.write("home/GOG Games/Quake II/baseq2/pak0.pak", "PACK");
    gog = QString::fromStdString(dir.file("home/GOG Games/Quake II"));
  }
  QString steam, gog;
  // Filled by folderPage, which adds to it on each visit; clear it before a second run whose list
  // matters.
  QStringList offered;
  // The folder page as the player finds it once the found folders are
  // shown, then the key or button given.
  std::function<int(QDialog&)> folderPage(std::function<void(QDialog&)> act) {
    // The list appears only when the look on the other thread is done, so the handler waits for it
    // before reading the entries. act has to close the page itself, because the result is read
    // straight after it returns.
    return [this, act](QDialog& page) {
      auto* list = child<QListWidget>(page, "foundFoldersList");
      EXPECT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
      for (int i = 0; i < list->count(); ++i) {
        offered << list->item(i)->text();
        EXPECT_GE(list->viewport()->width(), list->fontMetrics().horizontalAdvance(list->item(i)->text()))
            << "a found folder is shown whole";
      }
      act(page);
      return page.result();
    };
  }
};

TEST_F(SetupWizardWithFoundFolders, EnterTakesTheFirstFoundFolderAndAFolderWithoutTheModGetsTheHint) {
  script({clicking("continueButton"), typingName("Ranger"), folderPage([](QDialog& page) {
            EXPECT_TRUE(child<QPushButton>(page, "useFolderButton")->isDefault());
            // The key goes to whatever has the focus and not to the button, so this checks that
            // Enter reaches the default button from where the player starts.
            QTest::keyClick(page.focusWidget(), Qt::Key_Return);
          }),
          finalPage(), clicking("quitButton")});
  start();
  EXPECT_EQ(offered, (QStringList{steam, gog}));
  EXPECT_TRUE(platform.folderTitles.empty()) << "no chooser when a found folder is taken";
  EXPECT_EQ(stored("Setup", "Q2PATH"), steam.toStdString());
  EXPECT_TRUE(finalHint.contains("holds no yir folder")) << finalHint.toStdString();
}

TEST_F(SetupWizardWithFoundFolders, PickingAnotherFoundFolderOrBrowsing) {
  script({clicking("continueButton"), typingName("Ranger"), folderPage([](QDialog& page) {
            auto* list = child<QListWidget>(page, "foundFoldersList");
            // The first entry is current when the page is shown, so one step down reaches the GOG
            // folder.
            QTest::keyClick(list, Qt::Key_Down);
            click(page, "useFolderButton");
          }),
          finalPage(), clicking("quitButton")});
  start();
  EXPECT_EQ(stored("Setup", "Q2PATH"), gog.toStdString());

  const std::string chosen = makeGameFolder();
  // An empty folder entry makes the next start run the wizard again, though the name from the
  // first run is still stored.
  profile.WriteProfileString("Setup", "Q2PATH", "");
  offered.clear();
  platform.folders.push_back(QString::fromStdString(chosen));
  script({clicking("continueButton"), typingName("Ranger"),
          folderPage([](QDialog& page) { click(page, "browseButton"); }), finalPage(), clicking("quitButton")});
  start();
  EXPECT_EQ(stored("Setup", "Q2PATH"), chosen);
  // One offer from two runs: the first took a found folder and opened no chooser.
  ASSERT_EQ(platform.folderOffers.size(), 1u);
  EXPECT_EQ(platform.folderOffers[0], (QStringList{steam, gog})) << "the chooser offers the found folders too";
  EXPECT_EQ(platform.folderStarts[0].toStdString(), dir.file("home")) << "no folder set: the chooser opens at home";
}

TEST_F(SetupWizard, WithNothingFoundTheFolderPageOnlyBrowses) {
  // Starts as true so that the check after the run fails if the handler never got to set it.
  bool listShown = true;
  script({clicking("continueButton"), typingName("Ranger"),
          [&listShown](QDialog& page) {
            // Once the look is done, the label that told of it goes.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !child<QLabel>(page, "foundLabel")->isVisible(); }));
            listShown = child<QListWidget>(page, "foundFoldersList")->isVisible() ||
                        child<QPushButton>(page, "useFolderButton")->isVisible();
            EXPECT_TRUE(child<QPushButton>(page, "browseButton")->isDefault());
            return clicking("browseButton")(page);
          },
          finalPage(), clicking("quitButton")});
  start();
  EXPECT_FALSE(listShown);
  EXPECT_EQ(platform.folderTitles.size(), 1u);
}

// The look for Quake II folders held as a slow disk would hold it: the
// folder page opens at once, says it is looking, and offers the folders
// when they are found.
TEST_F(SetupWizardWithFoundFolders, TheFolderPageOpensWhileTheFoldersAreLookedForAndOffersThemWhenFound) {
  SlowDisk disk;  // on the interface thread it would hold the page this long
  // Set before start(), since the application works from this context. The real search is wrapped,
  // so once released it finds the folders planted in SetUp.
  context.scans.quake2Folders = disk.hold(yirl::findQuake2Folders);
  script({clicking("continueButton"), typingName("Ranger"),
          [&](QDialog& page) {
            EXPECT_TRUE(child<QLabel>(page, "foundLabel")->isVisible());
            EXPECT_TRUE(child<QLabel>(page, "foundLabel")->text().startsWith("Looking for Quake II folders"));
            EXPECT_FALSE(child<QListWidget>(page, "foundFoldersList")->isVisible());
            EXPECT_TRUE(child<QPushButton>(page, "browseButton")->isEnabled());
            disk.release();
            // Let go only after the waiting state was checked; from here the usual handler takes
            // over on the same page and waits for the list.
            return folderPage([](QDialog& shown) {
              EXPECT_TRUE(child<QPushButton>(shown, "useFolderButton")->isDefault());
              QTest::keyClick(shown.focusWidget(), Qt::Key_Return);
            })(page);
          },
          finalPage(), clicking("quitButton")});
  start();
  // Lets the look go even if the page handler never ran, so that it does not stay held at the end
  // of the test.
  disk.release();
  EXPECT_EQ(offered, (QStringList{steam, gog}));
  EXPECT_EQ(stored("Setup", "Q2PATH"), steam.toStdString());
}

// "..." opens the folder chooser with the found folders beside it; while
// they are looked for (held here as a slow disk would hold it), the main
// dialog keeps answering.
TEST_F(SetupWizardWithFoundFolders, TheFolderChooserWaitsForTheFoundFoldersWithTheWindowAnswering) {
  storeFinishedSetup();
  SlowDisk disk;  // on the interface thread it would hold the window this long
  context.scans.quake2Folders = disk.hold(yirl::findQuake2Folders);
  bool answered = false;
  script({[&](QDialog& main) {
    auto* mapName = child<QLineEdit>(main, "newMapNameEdit");
    // The timer has to be set before the click below, which does not come back until the look is
    // done. It fires while that click waits, types into the main dialog and then releases the
    // disk; without it nothing would end the wait. The mapName it uses is a local of this handler,
    // still alive because the handler is held inside the click.
    QTimer::singleShot(200, [&] {
      EXPECT_TRUE(platform.folderOffers.empty()) << "the chooser waits for the look";
      QTest::keyClicks(mapName, "fragpit");
      answered = mapName->text() == "fragpit";
      disk.release();
    });
    click(main, "browseFolderButton");
    return clicking("quitButton")(main);
  }});
  start();
  disk.release();
  EXPECT_TRUE(answered);
  ASSERT_EQ(platform.folderOffers.size(), 1u);
  EXPECT_EQ(platform.folderOffers[0], (QStringList{steam, gog}));
}
