/*
 * Drives the players part of the bot options dialog through clicks, keys and focus changes. A test
 * first writes the roster and profile entries, then withBotOptions runs its callback against the
 * open dialog, and afterwards the test reads back yirl.ini and loader.cfg. The helpers report
 * which buttons are checked and move the focus the way a keyboard would. The profile, the messages
 * and the files outlive a single dialog, so tests that open several in a row must put back
 * whatever the next round depends on. An ASSERT inside a callback leaves that callback only, not
 * the test.
 */
#include <QClipboard>
#include <QGuiApplication>

#include "bots/LoaderCfg.h"
#include "settings/ProfileBatch.h"
#include "support/Native.h"
#include "ui/bots/BotOptionsFixture.h"
#include "ui/bots/PlayersPanel.h"

class PlayersPanelTest : public BotOptionsFixture {
 protected:
  // The order here fixes the row numbers used throughout: row 0 of the bot list is Ranger, row 1
  // Vixen and row 2 Grunt. Reordering the names changes which bot the tests add.
  PlayersPanelTest() { writeRoster({"Ranger", "Vixen", "Grunt"}); }

  // Goes through the fixture's dialog, so call it only from inside a withBotOptions callback. It
  // reads the panel's own record of the choice, which a test can compare with what the buttons
  // show.
  const yirl::PlayerSelection& selection() const { return dialog->players().selection(); }
  // Keeps the order of the names passed in. Comparing the result with a list of one name therefore
  // proves two things: that button is checked and the others are not.
  QStringList checkedAmong(const QStringList& buttons) const {
    QStringList names;
    for (const QString& button : buttons)
      if (checked(button.toLatin1().constData())) names << button;
    return names;
  }
  // The widget that Backtab (previousInFocusChain) or Tab reaches from `from`.
  static QWidget& tabStopNextTo(QWidget& from, QWidget* (QWidget::*step)() const) {
    // The first step is taken before any test, so `from` is not returned just for being a tab stop
    // itself. The focus chain is a ring, so the loop needs at least one usable tab stop in the
    // window to end.
    QWidget* widget = (from.*step)();
    // Qt's chain also holds labels, hidden widgets and disabled ones, which a real Tab press
    // passes over. The same three conditions are checked here to land where the key would.
    while (!((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled()))
      widget = (widget->*step)();
    return *widget;
  }
  // Moves the focus with Backtab until it reaches `target`.
  void backtabTo(QWidget& target) const {
    // The focus widget is read again for every key because each press moves it. The limit of 100
    // presses turns an unreachable target into a failed assertion instead of an endless loop.
    for (int i = 0; i < 100 && QApplication::focusWidget() != &target; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // A fatal assertion returns from this helper only; the caller carries on with the focus
    // wherever it ended up.
    ASSERT_EQ(QApplication::focusWidget(), &target);
  }
  // Callers compare the whole list, so two mode buttons pressed at once fail just as a wrong one
  // does.
  QStringList checkedModeButtons() const {
    QStringList names;
    for (const char* button : {"deathMatchModeButton", "ctfModeButton", "teamPlayModeButton", "randomModeButton"})
      if (checked(button)) names << button;
    return names;
  }
};

// Backtab from Red goes to the CTF group's own controls above it, never up
// into the Random group, whose spawn list chooses Random at one arrow key.
TEST_F(PlayersPanelTest, backtabFromRedStaysInTheCtfGroup) {
  // The mode decides which buttons are pressed when the dialog opens, so the walk is repeated from
  // each of the four.
  for (const int mode : {yirl::kModeDeathMatch, yirl::kModeRandom, yirl::kModeCtf, yirl::kModeTeamPlay}) {
    // Has to come before withBotOptions, since the dialog takes its mode from the profile as it
    // opens.
    profile.WriteProfileInt("Players", "Mode", mode);
    withBotOptions([&] {
      // Recorded before the focus moves, so the last expectation catches a mode change caused by
      // the arrival on Red as well as one caused by Backtab.
      const QStringList chosen = checkedModeButtons();
      child<QWidget>("redButton").setFocus(Qt::TabFocusReason);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
      QWidget* reached = QApplication::focusWidget();
      // Guards the dereference in the next expectation. Only this mode's callback ends here; the
      // loop goes on to the next mode.
      ASSERT_NE(reached, nullptr);
      EXPECT_TRUE(child<QWidget>("ctfGroup").isAncestorOf(reached)) << mode << ": " << reached->objectName().toStdString();
      EXPECT_EQ(checkedModeButtons(), chosen) << mode;
    });
  }
}

// Covers both ways to add, mouse and Insert, and the refusal of a second copy. The refused Ranger
// is checked indirectly too: the final list has three names, not four.
TEST_F(PlayersPanelTest, doubleClickedBotsJoinTheDeathmatchContainerOnce) {
  withBotOptions([&] {
    doubleClickEntry("botList", 0);
    doubleClickEntry("botList", 2);
    // Bots are appended in the order they were added, so roster rows 0 and 2 become container rows
    // 0 and 1.
    EXPECT_EQ(itemsOf(list("deathmatchContainer")), (QStringList{"Ranger", "Grunt"}));
    EXPECT_EQ(list("deathmatchContainer").currentRow(), 1) << "the added bot is selected";
    EXPECT_TRUE(platform.messages.empty());
    doubleClickEntry("botList", 0);
    ASSERT_EQ(messageTexts(), QStringList{"Ranger is already playing deathmatch."});
    // A notice, not a question: nothing has to be answered, which is why no answer is queued for
    // it.
    EXPECT_EQ(platform.messages.back().icon, MessageIcon::Information);
    EXPECT_FALSE(platform.messages.back().question);
    // The keyboard's way: Insert on the bot list adds the selected bot.
    list("botList").setFocus();
    // Insert acts on the current row, so the row is set explicitly; row 1 is Vixen, the one bot
    // not yet playing.
    list("botList").setCurrentRow(1);
    QTest::keyClick(&list("botList"), Qt::Key_Insert);
    EXPECT_EQ(itemsOf(list("deathmatchContainer")), (QStringList{"Ranger", "Grunt", "Vixen"}));
  });
}

// The comparison ignores case, yet neither spelling is rewritten: the message uses the roster's
// "Ranger" and the container goes on showing the stored "rANGER".
TEST_F(PlayersPanelTest, aCaseVariantOfAStoredNameIsAlreadyPlaying) {
  storeContainer("PlayersDM", {"rANGER"});
  withBotOptions([&] {
    doubleClickEntry("botList", 0);
    EXPECT_EQ(messageTexts(), QStringList{"Ranger is already playing deathmatch."});
    EXPECT_EQ(itemsOf(list("deathmatchContainer")), QStringList{"rANGER"});
  });
}

TEST_F(PlayersPanelTest, clickingIntoTheBlueContainerSwitchesToCtfBlueAndDoubleClickRemoves) {
  storeContainer("PlayersCTFBLUE", {"Vixen", "Grunt"});
  withBotOptions([&] {
    // No mode is stored here, so CTF and Blue can only come from this click on an entry.
    clickEntry("blueContainer", 0);
    EXPECT_EQ(checkedModeButtons(), QStringList{"ctfModeButton"});
    EXPECT_TRUE(checked("blueButton"));
    EXPECT_FALSE(checked("redButton"));
    EXPECT_EQ(label("modeLabel"), "GameMode: CTF");
    // The buttons and the selection behind them are checked separately, because adding a bot
    // depends on the selection while the user sees only the buttons.
    EXPECT_EQ(selection().ctfTeam, yirl::kTeamBlue);

    // Row 1 is Grunt, so Vixen must be the one left.
    doubleClickEntry("blueContainer", 1);
    EXPECT_EQ(itemsOf(list("blueContainer")), QStringList{"Vixen"});
    // Delete removes the current row; setting it avoids relying on what the removal above left
    // selected.
    list("blueContainer").setCurrentRow(0);
    QTest::keyClick(&list("blueContainer"), Qt::Key_Delete);
    EXPECT_TRUE(itemsOf(list("blueContainer")).isEmpty());
    EXPECT_TRUE(platform.messages.empty()) << "removing asks nothing";
  });
}

// A click into a container, or a shortcut to it, chooses its mode and team;
// focus brought by Tab, Backtab or the window's activation only moves there.
TEST_F(PlayersPanelTest, aContainerIsChosenByAClickOrShortcutNeverByTheFocusAlone) {
  // One row per container: the mode button it must press, its team button and the resulting label.
  // The team button is null for deathmatch, which has no teams, and the team check is skipped
  // there.
  const struct {
    const char* container;
    const char* modeButton;
    const char* teamButton;
    const char* label;
  } cases[] = {
      {"deathmatchContainer", "deathMatchModeButton", nullptr, "GameMode: DeathMatch"},
      {"redContainer", "ctfModeButton", "redButton", "GameMode: CTF"},
      {"blueContainer", "ctfModeButton", "blueButton", "GameMode: CTF"},
      {"team1Container", "teamPlayModeButton", "team1Button", "GameMode: Teamplay"},
      {"team2Container", "teamPlayModeButton", "team2Button", "GameMode: Teamplay"},
      {"team3Container", "teamPlayModeButton", "team3Button", "GameMode: Teamplay"},
      {"team4Container", "teamPlayModeButton", "team4Button", "GameMode: Teamplay"},
  };
  // The two sets are checked apart because a team stays pressed when the mode changes. After the
  // blue case, for instance, Blue is still pressed while team1Container chooses TeamPlay, and that
  // is correct.
  const QStringList ctfTeams = {"redButton", "blueButton"};
  const QStringList teamPlayTeams = {"team1Button", "team2Button", "team3Button", "team4Button"};
  withBotOptions([&] {
    for (const auto& c : cases) {
      QListWidget& container = list(c.container);
      // Every case starts from Random, a mode that no container stands for, so any unwanted switch
      // becomes visible.
      click("randomModeButton");
      // Tab from the widget before it, Backtab from the one after it, the
      // window's activation: the focus arrives and Random stays.
      tabStopNextTo(container, &QWidget::previousInFocusChain).setFocus(Qt::TabFocusReason);
      // A real key press is sent from the neighbouring tab stop. The assertion after it makes sure
      // the focus truly arrived, as otherwise "nothing changed" would prove nothing.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      ASSERT_EQ(QApplication::focusWidget(), &container) << c.container;
      tabStopNextTo(container, &QWidget::nextInFocusChain).setFocus(Qt::TabFocusReason);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
      ASSERT_EQ(QApplication::focusWidget(), &container) << c.container;
      // The focus must leave the container first: setFocus on the widget that already has it sends
      // no focus event, and the next line would test nothing.
      child<QWidget>("okButton").setFocus(Qt::TabFocusReason);
      // This is the reason Qt gives when a window becomes active again and returns the focus to
      // its last widget.
      container.setFocus(Qt::ActiveWindowFocusReason);
      // One check serves all three arrivals. Nothing since the click has pressed Random again, so
      // a switch made by any of them would still show.
      EXPECT_EQ(checkedModeButtons(), QStringList{"randomModeButton"}) << c.container;
      EXPECT_EQ(label("modeLabel"), "GameMode: Random Bots") << c.container;

      // A shortcut to the container chooses it.
      child<QWidget>("okButton").setFocus(Qt::TabFocusReason);
      // Passing the shortcut reason stands in for pressing the mnemonic; the container can tell it
      // from Tab by that reason alone.
      container.setFocus(Qt::ShortcutFocusReason);
      EXPECT_EQ(checkedModeButtons(), QStringList{c.modeButton}) << c.container;

      // So does a click, also into the container that has the focus already.
      click("randomModeButton");
      // With the focus already inside, the click below brings no focus event, so the choice has to
      // come from the mouse press itself.
      container.setFocus(Qt::TabFocusReason);
      // A list receives its mouse events through the viewport. No container is stored in this
      // test, so the click lands on empty space, which must choose the container just as an entry
      // does.
      QTest::mouseClick(container.viewport(), Qt::LeftButton, {}, container.viewport()->rect().center());
      EXPECT_EQ(checkedModeButtons(), QStringList{c.modeButton}) << c.container;
      EXPECT_EQ(label("modeLabel"), c.label) << c.container;
      // Its own team alone is chosen: the others of its mode are released.
      if (c.teamButton) {
        // Converted to std::string so that the text is compared and not the two pointers.
        const bool ctf = std::string(c.modeButton) == "ctfModeButton";
        EXPECT_EQ(checkedAmong(ctf ? ctfTeams : teamPlayTeams), QStringList{c.teamButton}) << c.container;
      }
    }
  });
}

// A keyboard user chooses the team by its button and Tabs or Backtabs past
// the other containers to the bot list, where Enter adds the selected bot.
TEST_F(PlayersPanelTest, aKeyboardUserFillsTheBlueTeamPastTheOtherContainers) {
  // Starts in TeamPlay, so the CTF mode found later can only come from pressing Space on Blue.
  profile.WriteProfileInt("Players", "Mode", yirl::kModeTeamPlay);
  withBotOptions(
      [&] {
        child<QWidget>("blueButton").setFocus(Qt::TabFocusReason);
        QTest::keyClick(&child<QWidget>("blueButton"), Qt::Key_Space);
        // The Backtab walk crosses other containers on its way up; the mode check that follows
        // shows that passing them did not move the choice away from Blue.
        backtabTo(list("botList"));  // past the deathmatch container
        EXPECT_EQ(checkedModeButtons(), QStringList{"ctfModeButton"});
        // Home and then Down reach row 1, Vixen, whichever row was current before.
        QTest::keyClick(&list("botList"), Qt::Key_Home);
        QTest::keyClick(&list("botList"), Qt::Key_Down);
        QTest::keyClick(&list("botList"), Qt::Key_Return);
        EXPECT_EQ(itemsOf(list("blueContainer")), QStringList{"Vixen"});
        EXPECT_TRUE(dialog->isVisible()) << "Enter on the bot list adds; it does not press OK";
        // Tab on through the red and blue containers and every team's.
        for (int i = 0; i < 30; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Thirty Tabs have carried the focus through the containers of every mode, and neither the
        // mode nor the team may have followed it.
        EXPECT_EQ(checkedModeButtons(), QStringList{"ctfModeButton"});
        EXPECT_TRUE(checked("blueButton"));
        backtabTo(list("botList"));
        // Coming back by Backtab leaves Vixen the current row, so this Enter tries to add the same
        // bot again. The refusal below proves that the key reached the add.
        QTest::keyClick(&list("botList"), Qt::Key_Enter);  // the keypad's Enter adds too
        EXPECT_EQ(messageTexts(), QStringList{"Vixen is already playing on this team."});
      },
      "okButton");
  // 2 is the number stored for CTF; the TeamPlay written at the start has been replaced by OK.
  EXPECT_EQ(stored("Players", "Mode"), "2");
  EXPECT_EQ(stored("PlayersCTFBLUE", "1"), "Vixen");
  const std::string loader = dir.read("q2/yir/loader.cfg");
  // A team without bots still gets its line, a bare "sv red". The line breaks at both ends of the
  // searched text make it match whole lines, so an extra name on either team would fail.
  EXPECT_NE(loader.find(withNewFileLineEnds("\nsv red\nsv blue Vixen\n")), std::string::npos) << loader;
}

TEST_F(PlayersPanelTest, switchingModesKeepsTheCtfTeam) {
  withBotOptions([&] {
    // Choosing a team chooses its mode as well, so the test is in CTF before it leaves for
    // DeathMatch.
    click("blueButton");
    click("deathMatchModeButton");
    EXPECT_EQ(checkedModeButtons(), QStringList{"deathMatchModeButton"});
    EXPECT_TRUE(checked("blueButton"));
    click("ctfModeButton");
    click("ctfModeButton");  // a second click leaves it pressed
    EXPECT_EQ(checkedModeButtons(), QStringList{"ctfModeButton"});
    // The bot lands in blue although Blue was not clicked again after the return to CTF: the team
    // was remembered, not only drawn as pressed.
    doubleClickEntry("botList", 1);
    EXPECT_EQ(itemsOf(list("blueContainer")), QStringList{"Vixen"});
    click("redButton");
    // A second click must not release the button, since that would leave CTF with no team to add
    // to.
    click("redButton");
    EXPECT_TRUE(checked("redButton"));
    EXPECT_FALSE(checked("blueButton"));
  });
}

TEST_F(PlayersPanelTest, withoutATeamOrInRandomModeAnAddIsRefusedWithAHint) {
  // Each mode that cannot take an add is paired with its exact hint. For the first two the missing
  // part is the team; Random takes no bots by hand at all.
  const std::pair<const char*, const char*> cases[] = {
      {"ctfModeButton", "Choose Red or Blue first"},
      {"teamPlayModeButton", "Choose Team1, Team2, Team3 or Team4 first"},
      {"randomModeButton", "Random Mode picks its own bots: choose DeathMatch, CTF or TeamPlay first"},
  };
  withBotOptions([&] {
    QLabel& hint = child<QLabel>("addHint");
    EXPECT_FALSE(hint.isVisible());
    for (const auto& [mode, text] : cases) {
      // Pressing CTF or TeamPlay does not pick a team by itself, which is what makes the add below
      // fail.
      click(mode);
      doubleClickEntry("botList", 0);
      EXPECT_EQ(label("addHint"), text) << mode;
      EXPECT_TRUE(hint.isVisible()) << mode;
      // Plain text keeps Qt from guessing whether the hint is markup.
      EXPECT_EQ(hint.textFormat(), Qt::PlainText);
      QApplication::processEvents();  // the layout makes room for the hint
      // heightForWidth gives the height the wrapped text needs at the present width, so a smaller
      // label would cut off its last line.
      EXPECT_GE(hint.height(), hint.heightForWidth(hint.width())) << mode << ": the hint is cut";
      // The room for the hint must not come at the cost of the bot list, which has to stay taller
      // than three lines of text.
      EXPECT_GT(list("botList").height(), 3 * list("botList").fontMetrics().height()) << mode;
      // Insert must be refused like the double-click, so the hint does not depend on how the add
      // was asked for.
      QTest::keyClick(&list("botList"), Qt::Key_Insert);
      EXPECT_EQ(label("addHint"), text) << mode;
    }
    // Six adds were refused, two in each of three modes, and not one may have slipped into a
    // container.
    for (const char* container : {"deathmatchContainer", "redContainer", "blueContainer", "team1Container",
                                  "team2Container", "team3Container", "team4Container"})
      EXPECT_EQ(list(container).count(), 0) << container;
    // The refusal speaks through the label alone; no message box interrupts the user.
    EXPECT_TRUE(platform.messages.empty());
    // Choosing a team answers the hint, and the next add goes there.
    click("ctfModeButton");
    EXPECT_FALSE(hint.isVisible());
    // CTF still has no team, so this add is refused and brings the hint back. Only then does
    // hiding it on the click on Red mean something.
    doubleClickEntry("botList", 0);
    click("redButton");
    EXPECT_FALSE(hint.isVisible());
    // Row 0 is still current from the double-clicks, so Return adds Ranger.
    QTest::keyClick(&list("botList"), Qt::Key_Return);
    EXPECT_EQ(itemsOf(list("redContainer")), QStringList{"Ranger"});
    EXPECT_FALSE(hint.isVisible());
  });
}

// A double-click removes the row it hits, not the first entry of that name,
// and chooses that container's mode and team.
TEST_F(PlayersPanelTest, aDoubleClickRemovesTheClickedRowOfEachContainer) {
  // Pairs each profile section with the container that shows it. Team 4 comes last on purpose of
  // the checks below, which expect its button to be pressed at the end.
  const std::pair<const char*, const char*> containers[] = {
      {"PlayersDM", "deathmatchContainer"}, {"PlayersCTFRED", "redContainer"},  {"PlayersCTFBLUE", "blueContainer"},
      {"PlayersTEAM1", "team1Container"},   {"PlayersTEAM2", "team2Container"}, {"PlayersTEAM3", "team3Container"},
      {"PlayersTEAM4", "team4Container"}};
  // "Ranger" and "ranger" are equal when case is ignored. A removal by name would take row 0 and
  // leave Vixen and ranger; removing the row that was hit leaves Ranger and Vixen.
  for (const auto& [section, container] : containers) storeContainer(section, {"Ranger", "Vixen", "ranger"});
  withBotOptions(
      [&] {
        for (const auto& [section, container] : containers) {
          doubleClickEntry(container, 2);
          EXPECT_EQ(itemsOf(list(container)), (QStringList{"Ranger", "Vixen"})) << container;
        }
        EXPECT_TRUE(checked("team4Button"));
      },
      "okButton");
  // The stored total shrinks with the list, and the entries are numbered from 1 without a gap.
  EXPECT_EQ(stored("PlayersTEAM4", "total"), "2");
  EXPECT_EQ(stored("PlayersTEAM4", "1"), "Ranger");
  EXPECT_EQ(stored("PlayersTEAM4", "2"), "Vixen");
}

TEST_F(PlayersPanelTest, cancelAfterAddsRemovalsAndClearAllStoresNothing) {
  profile.WriteProfileInt("Players", "Mode", yirl::kModeTeamPlay);
  storeContainer("PlayersDM", {"Ranger", "Vixen"});
  storeContainer("PlayersCTFRED", {"Grunt"});
  storeContainer("PlayersTEAM2", {"Vixen"});
  // The whole file is kept as text, so the comparison at the end notices a change in any section,
  // not just in those edited here.
  const std::string before = dir.read("yirl.ini");
  // No button name is passed, so the dialog closes without OK. The callback touches each kind of
  // edit: adds, removals, both team clears and a typed name.
  withBotOptions([&] {
    click("team1Button");
    doubleClickEntry("botList", 0);
    doubleClickEntry("team2Container", 0);
    click("deathMatchModeButton");
    doubleClickEntry("botList", 2);
    doubleClickEntry("deathmatchContainer", 0);
    click("clearCtfButton");
    click("clearTeamsButton");
    child<QLineEdit>("team1NameEdit").setText("Alpha");
  });
  EXPECT_EQ(dir.read("yirl.ini"), before);
  // loader.cfg must not exist at all: even an unchanged one would show that closing without OK had
  // written it.
  EXPECT_FALSE(std::filesystem::exists(dir.file("q2/yir/loader.cfg")));
}

TEST_F(PlayersPanelTest, aTransferIsAskedAndHappensOnlyOnYes) {
  // `section` and `holder` are where Ranger starts, `team` is the button clicked and `target` the
  // container that button stands for.
  const struct {
    const char* section;
    const char* holder;
    const char* team;
    const char* target;
    const char* question;
  } cases[] = {
      {"PlayersCTFRED", "redContainer", "blueButton", "blueContainer",
       "Ranger is already playing on the RED team. Transfer to BLUE?"},
      {"PlayersCTFBLUE", "blueContainer", "redButton", "redContainer",
       "Ranger is already playing on the BLUE team.Transfer to RED?"},
      {"PlayersTEAM4", "team4Container", "team2Button", "team2Container",
       "Ranger is playing on another team. Transfer to this team?"},
  };
  for (const auto& c : cases) {
    for (bool yes : {false, true}) {
      // Empties the sections of the other cases first. Otherwise Ranger, stored in red by the
      // first case, would still be there when the second case puts him in blue.
      for (const auto& other : cases) storeContainer(other.section, {});
      storeContainer(c.section, {"Ranger", "Vixen"});
      // Ranger is also in deathmatch, to show that a transfer between teams neither counts nor
      // touches that copy.
      storeContainer("PlayersDM", {"Ranger"});
      // The platform lives as long as the test, so without this the question of the round before
      // would still be in the list.
      platform.messages.clear();
      // Must be set before the double-click, which asks its question and needs the answer while it
      // runs.
      platform.answers = {yes};
      withBotOptions([&] {
        click(c.team);
        doubleClickEntry("botList", 0);
        ASSERT_EQ(messageTexts(), QStringList{c.question}) << c.target;
        EXPECT_TRUE(platform.messages.back().question);
        EXPECT_EQ(platform.messages.back().icon, MessageIcon::Information);
        // On yes Ranger leaves the old team, on no both names stay; the next check covers the
        // other half, so the bot is never on both teams or on neither.
        EXPECT_EQ(itemsOf(list(c.holder)), yes ? QStringList{"Vixen"} : (QStringList{"Ranger", "Vixen"})) << yes;
        EXPECT_EQ(itemsOf(list(c.target)), yes ? QStringList{"Ranger"} : QStringList{}) << c.target;
        // Only a bot that really moved becomes the selected row of its new container.
        if (yes) {
          EXPECT_EQ(list(c.target).currentRow(), 0);
        }
        EXPECT_EQ(itemsOf(list("deathmatchContainer")), QStringList{"Ranger"}) << "the modes are independent";
      });
    }
  }
}

TEST_F(PlayersPanelTest, alreadyOnTheChosenTeamIsToldAndChangesNothing) {
  storeContainer("PlayersTEAM3", {"Grunt"});
  withBotOptions([&] {
    click("team3Button");
    doubleClickEntry("botList", 2);
    // The same team gives a notice, not the transfer question, and leaves one Grunt.
    EXPECT_EQ(messageTexts(), QStringList{"Grunt is already playing on this team."});
    EXPECT_EQ(itemsOf(list("team3Container")), QStringList{"Grunt"});
  });
}

TEST_F(PlayersPanelTest, clearAllEmptiesItsContainersInAnyMode) {
  storeContainer("PlayersDM", {"Ranger"});
  storeContainer("PlayersCTFRED", {"Ranger"});
  storeContainer("PlayersCTFBLUE", {"Vixen"});
  // "A" is not in the roster. Stored names are shown and cleared whether or not the roster knows
  // them.
  for (const char* team : {"PlayersTEAM1", "PlayersTEAM2", "PlayersTEAM3", "PlayersTEAM4"}) storeContainer(team, {"A"});
  withBotOptions([&] {
    click("clearTeamsButton");
    for (const char* team : {"team1Container", "team2Container", "team3Container", "team4Container"})
      EXPECT_EQ(list(team).count(), 0) << team;
    // Clearing is not choosing: the dialog opened in DeathMatch and stays there, although the
    // cleared containers belong to TeamPlay.
    EXPECT_EQ(checkedModeButtons(), QStringList{"deathMatchModeButton"});
    click("clearCtfButton");
    EXPECT_EQ(list("redContainer").count() + list("blueContainer").count(), 0);
    // Ranger was in red as well; clearing CTF must take only that copy.
    EXPECT_EQ(list("deathmatchContainer").count(), 1);
    click("clearDeathmatchButton");
    EXPECT_EQ(list("deathmatchContainer").count(), 0);
  });
}

TEST_F(PlayersPanelTest, choosingASpawnCountSwitchesToRandom) {
  withBotOptions([&] {
    // The first entry counts as a choice too, not just a larger number.
    pick("BotNum", 0);
    EXPECT_EQ(checkedModeButtons(), QStringList{"randomModeButton"});
    EXPECT_EQ(label("modeLabel"), "GameMode: Random Bots");
    // Leaves Random first, so that the second pick has to switch the mode again.
    click("deathMatchModeButton");
    pick("BotNum", 5);
    EXPECT_EQ(checkedModeButtons(), QStringList{"randomModeButton"});
    EXPECT_EQ(dialog->snapshot().randomBotCount, 5);
  });
}

TEST_F(PlayersPanelTest, storedModesAndTeamChoicesAreRestored) {
  // The modes are written as plain numbers, which pins the values kept in the profile: 1
  // DeathMatch, 2 CTF, 5 TeamPlay and 10 Random.
  const struct {
    int mode;
    const char* button;
    const char* label;
    int snapshotMode;
  } cases[] = {{10, "randomModeButton", "GameMode: Random Bots", 10},
               {5, "teamPlayModeButton", "GameMode: Teamplay", 5},
               {2, "ctfModeButton", "GameMode: CTF", 2},
               {1, "deathMatchModeButton", "GameMode: DeathMatch", 1},
               // What is shown is what OK stores: a number that names no mode is Random.
               {7, "randomModeButton", "GameMode: Random Bots", 10}};
  for (const auto& c : cases) {
    profile.WriteProfileInt("Players", "Mode", c.mode);
    withBotOptions([&] {
      EXPECT_EQ(checkedModeButtons(), QStringList{c.button}) << c.mode;
      EXPECT_EQ(label("modeLabel"), c.label) << c.mode;
      EXPECT_EQ(dialog->snapshot().mode, c.snapshotMode);
    });
  }

  // Matching against the list ignores case: "red" selects the entry spelled "Red", and "KW_RED"
  // below selects "kw_red".
  profile.WriteProfileString("PlayersCTF", "Choose Team", "red");
  // "Team9" is not in the list, and the box then shows no choice instead of falling back to some
  // team.
  profile.WriteProfileString("PlayersTEAM", "Choose Team", "Team9");
  profile.WriteProfileString("PlayersTEAM1", "Skin", "KW_RED");
  profile.WriteProfileString("PlayersTEAM2", "Skin", "kw_orange");
  profile.WriteProfileString("PlayersTEAM3", "Skin", "");
  profile.WriteProfileString("PlayersTEAM4", "Name", "Delta Force");
  withBotOptions([&] {
    EXPECT_EQ(combo("ctfTeamList").currentText(), "Red");
    EXPECT_EQ(combo("teamPlayTeamList").currentIndex(), -1);
    EXPECT_EQ(combo("team1SkinList").currentText(), "kw_red");
    EXPECT_EQ(combo("team2SkinList").currentIndex(), -1) << "a skin the list does not have";
    EXPECT_EQ(combo("team2SkinList").currentText(), "kw_orange") << "it stays in the edit";
    EXPECT_EQ(combo("team3SkinList").currentText(), "default");
    EXPECT_EQ(child<QLineEdit>("team4NameEdit").text(), "Delta Force");
  });
}

TEST_F(PlayersPanelTest, theSnapshotHoldsWhatTheControlsShow) {
  storeContainer("PlayersCTFRED", {"Ranger", ""});
  storeContainer("PlayersTEAM2", {"Vixen"});
  // Declared outside the callback so that the snapshot can be examined after the dialog has
  // closed.
  yirl::LoaderInputs inputs;
  withBotOptions([&] {
    // Chooses TeamPlay together with team 4, which is where the mode and the owner of Grunt come
    // from in the checks below.
    click("team4Button");
    doubleClickEntry("botList", 2);
    QLineEdit& name = child<QLineEdit>("team4NameEdit");
    // Selecting everything first makes the typed text replace the old name instead of being added
    // to it.
    name.selectAll();
    QTest::keyClicks(&name, "Delta Force");
    pick("team4SkinList", 3);
    QComboBox& skin = combo("team1SkinList");
    skin.lineEdit()->selectAll();
    // Typed into the edit of the box, not picked, because the skin list has no such entry.
    QTest::keyClicks(skin.lineEdit(), "kw_orange");
    pick("teamPlayTeamList", 3);
    pick("ctfTeamList", 2);
    pick("Skill", 3);
    pick("velocityList", 2);
    inputs = dialog->snapshot();
  });
  EXPECT_EQ(inputs.mode, yirl::kModeTeamPlay);
  EXPECT_EQ(inputs.red, (std::vector<std::string>{"Ranger", ""}));
  // The array counts from 0, so teams[1] is team 2, and teams[3] is team 4, which received Grunt.
  EXPECT_EQ(inputs.teams[1], std::vector<std::string>{"Vixen"});
  EXPECT_EQ(inputs.teams[3], std::vector<std::string>{"Grunt"});
  // Teams whose name was never touched report "default", the text their edits show.
  EXPECT_EQ(inputs.teamNames, (std::array<std::string, 4>{"default", "default", "default", "Delta Force"}));
  EXPECT_EQ(inputs.teamSkins, (std::array<std::string, 4>{"kw_orange", "default", "default", "kw_blue"}));
  EXPECT_EQ(inputs.teamPlayTeamText, "team4");
  EXPECT_EQ(inputs.ctfTeamText, "NONE");
  EXPECT_EQ(inputs.globalSkillText, "-1");
  EXPECT_EQ(inputs.velocityIndex, 2);
  // The last two values belong to controls this test leaves alone, so they show what an untouched
  // dialog reports.
  EXPECT_EQ(inputs.botStyleIndex, 0);
  EXPECT_EQ(inputs.GrappleSpeed, 1);
}

TEST_F(PlayersPanelTest, aNameThatIsNotUtf8KeepsItsBytesEverywhere) {
  // A lone EB byte is not valid UTF-8. The bot must be shown as "Zoë" while the original byte is
  // what gets stored and written.
  const std::string zoe = "Zo\xEB";  // Windows-1252, as a roster written on Windows has it
  writeRoster({"Ranger", zoe.c_str()});
  // Differs from the roster in the case of its ASCII letters, so the refusal below needs both the
  // decoding and the comparison without case.
  storeContainer("PlayersDM", {"zO\xEB"});
  std::string openedInSetup;
  withBotOptions(
      [&] {
        EXPECT_EQ(itemsOf(list("botList")), (QStringList{"Ranger", "Zoë"}));
        EXPECT_EQ(itemsOf(list("deathmatchContainer")), QStringList{"zOë"});
        doubleClickEntry("botList", 1);
        EXPECT_EQ(messageTexts(), QStringList{"Zoë is already playing deathmatch."});
        click("redButton");
        doubleClickEntry("botList", 1);
        EXPECT_EQ(itemsOf(list("redContainer")), QStringList{"Zoë"});
        // Queued before the click, because the click opens the setup dialog and this handler has
        // to be ready to answer it.
        platform.dialogs.push_back([&](QDialog& setup) {
          // The entry's data carries the bytes of the name while its text is the decoded form;
          // both are checked, as only the bytes identify the bot in the files.
          openedInSetup = setup.findChild<QComboBox*>("botList")->currentData().toByteArray().toStdString();
          EXPECT_EQ(setup.findChild<QComboBox*>("botList")->currentText(), "Zoë");
          return int(QDialog::Rejected);
        });
        click("editBotSkillsButton");
      },
      "okButton");
  EXPECT_EQ(openedInSetup, zoe) << "Edit Bot Skills opens on the bot";
  EXPECT_EQ(stored("PlayersCTFRED", "1"), zoe);
  const std::string loader = dir.read("q2/yir/loader.cfg");
  // The name stands in loader.cfg with its single EB byte, not with the two bytes UTF-8 would use.
  EXPECT_NE(loader.find(withNewFileLineEnds("\nsv red " + zoe + "\nsv blue\n")), std::string::npos) << loader;
}

// After OK the profile says what loader.cfg says: the dialog opens again on
// what it stored, shows the same, and its next OK writes the same file.
TEST_F(PlayersPanelTest, whatOkStoresOpensAgainAsShownAndWritesTheSameLoaderCfg) {
  // `stored` prepares the profile before the dialog opens, `edit` runs inside the first dialog,
  // and `expected` and `loaderLine` describe the files after its OK.
  const struct {
    const char* what;
    std::function<void()> stored;
    std::function<void()> edit;
    std::vector<std::pair<std::string, std::string>> expected;  // "section/key", value
    const char* loaderLine;
  } cases[] = {
      {"TeamPlay with skins of the user's own",
       [&] {
         profile.WriteProfileInt("Players", "Mode", yirl::kModeTeamPlay);
         storeContainer("PlayersTEAM2", {"Vixen"});
         // A skin outside the list, which nobody edits in this case; OK must carry it over
         // unchanged.
         profile.WriteProfileString("PlayersTEAM2", "Skin", "kw_orange");
       },
       [&] {
         click("team1Button");
         doubleClickEntry("botList", 0);
         QLineEdit& skin = *combo("team1SkinList").lineEdit();
         skin.selectAll();
         QTest::keyClicks(&skin, "my_skin");
         pick("teamPlayTeamList", 1);
       },
       {{"PlayersTEAM1/Skin", "my_skin"}, {"PlayersTEAM2/Skin", "kw_orange"}, {"PlayersTEAM1/1", "Ranger"}},
       "sv teamskin team2 kw_orange\n"},
      {"a deathmatch longer than any roster",
       [&] {
         profile.WriteProfileInt("Players", "Mode", yirl::kModeDeathMatch);
         // The batch lives until the lambda returns, so it has ended before the dialog reads the
         // profile.
         yirl::ProfileBatch batch(profile);
         for (int position = 1; position <= 600; ++position)
           profile.WriteProfileString("PlayersDM", std::to_string(position), "B" + std::to_string(position));
         profile.WriteProfileInt("PlayersDM", "total", 600);
         // Two answers, because the case is closed with OK twice and each time has more bots than
         // the limit.
         platform.answers = {true, true};  // more bots than the limit: raise it
       },
       [&] { EXPECT_EQ(list("deathmatchContainer").count(), 600); },
       {{"PlayersDM/total", "600"}, {"PlayersDM/600", "B600"}},
       " B599 B600\n"},
      {"TeamPlay names and skins that are not UTF-8",
       [&] {
         profile.WriteProfileInt("Players", "Mode", yirl::kModeTeamPlay);
         storeContainer("PlayersTEAM3", {"Ranger"});
         // A hex escape runs on as long as hex digits follow; "q" here and "n" in the skin below
         // are none, so each escape stays a single byte.
         profile.WriteProfileString("PlayersTEAM3", "Name", "\xC9quipe");
         profile.WriteProfileString("PlayersTEAM3", "Skin", "gr\xFCn");
       },
       [&] {
         EXPECT_EQ(child<QLineEdit>("team3NameEdit").text(), "Équipe");
         EXPECT_EQ(combo("team3SkinList").currentText(), "grün");
       },
       {{"PlayersTEAM3/Name", "\xC9quipe"}, {"PlayersTEAM3/Skin", "gr\xFCn"}},
       "sv teamskin \xC9quipe gr\xFCn\n"},
      {"CTF by clicks",
       [&] { profile.WriteProfileInt("Players", "Mode", yirl::kModeDeathMatch); },
       [&] {
         click("blueButton");
         doubleClickEntry("botList", 2);
         pick("ctfTeamList", 1);
       },
       {{"Players/Mode", "2"}, {"PlayersCTFBLUE/1", "Grunt"}, {"PlayersCTF/Choose Team", "Red"}},
       "sv red\nsv blue Grunt\nctfteam red\n"},
      {"line breaks pasted into a team name and a skin",
       [&] {
         profile.WriteProfileInt("Players", "Mode", yirl::kModeTeamPlay);
         storeContainer("PlayersTEAM1", {"Vixen"});
       },
       [&] {
         QLineEdit& name = child<QLineEdit>("team1NameEdit");
         name.selectAll();
         // Each line of loader.cfg is a command of its own, so a name with line breaks would add
         // the lines "sv bnum 20" and "quit". Only the text before the first break, "Red", is
         // kept.
         QGuiApplication::clipboard()->setText("Red\nsv bnum 20\nquit");
         name.paste();
         QLineEdit& skin = *combo("team1SkinList").lineEdit();
         skin.selectAll();
         // A carriage return alone ends the text as well, leaving "kw_red".
         QGuiApplication::clipboard()->setText("kw_red\rquit");
         skin.paste();
       },
       {{"PlayersTEAM1/Name", "Red"}, {"PlayersTEAM1/Skin", "kw_red"}},
       "\nsv team Red Vixen\nsv teamskin Red kw_red\n\n"},
      {"a stored number that names no mode",
       [&] {
         // 7 opens as Random, so OK stores 10 and loader.cfg gets the stored spawn count of 3.
         profile.WriteProfileInt("Players", "Mode", 7);
         profile.WriteProfileInt("Bot Options", "BotNum", 3);
       },
       [] {},
       {{"Players/Mode", "10"}},
       "\nsv bnum 3\n"},
  };
  for (const auto& c : cases) {
    dir.write("yirl.ini", "");
    // Written after yirl.ini has been replaced, since the path goes into that same file and leads
    // to the folder where loader.cfg is read.
    profile.WriteProfileString("Setup", "Q2PATH", dir.file("q2"));
    c.stored();
    withBotOptions(c.edit, "okButton");
    for (const auto& [sectionKey, value] : c.expected) {
      // Splits at the first slash only, so "PlayersCTF/Choose Team" gives the section PlayersCTF
      // and a key with a space in it.
      const auto slash = sectionKey.find('/');
      EXPECT_EQ(stored(sectionKey.substr(0, slash).c_str(), sectionKey.substr(slash + 1).c_str()), value)
          << c.what << ": " << sectionKey;
    }
    const std::string loader = dir.read("q2/yir/loader.cfg");
    EXPECT_NE(loader.find(withNewFileLineEnds(c.loaderLine)), std::string::npos) << c.what << "\n" << loader;
    // Taken after the first OK, as the state that the second OK must reproduce.
    const std::string settings = dir.read("yirl.ini");
    withBotOptions(
        [&] {
          // Composed from the reopened dialog before its OK, so a control that came back
          // differently fails here even if the file happened to survive.
          EXPECT_EQ(
              yirl::composeLoaderCfg(dialog->snapshot(), profile.GetProfileString("Setup", "ClientName", "player")),
              loader)
              << c.what;
        },
        "okButton");
    // Storing again what was just stored must change neither file, so repeated OKs cannot drift.
    EXPECT_EQ(dir.read("q2/yir/loader.cfg"), loader) << c.what;
    EXPECT_EQ(dir.read("yirl.ini"), settings) << c.what;
  }
}
