/*
 * Checks the part of the bot options that picks who plays: the mode buttons, the team buttons, the
 * containers of bots and the team names and skins. Bots move from the main list into the container
 * of the current mode and team, so most tests first choose these, by a button or by entering a
 * container, and then double-click a bot. Stored containers must be written before withBotOptions,
 * since they are read on opening. Questions and notices go to the scripted platform, which records
 * them and gives the prepared answers.
 */
#include "ui/bots/BotOptionsFixture.h"
#include "ui/bots/PlayersPanel.h"

// Gives every test the same roster, so that in botList row 0 is Ranger, row 1 is Vixen and row 2
// is Grunt. The tests rely on these row numbers. selection() reads through the dialog pointer and
// may be called only inside withBotOptions.
class PlayersPanelTest : public BotOptionsFixture {
 protected:
  PlayersPanelTest() { writeRoster({"Ranger", "Vixen", "Grunt"}); }

  const yirl::PlayerSelection& selection() const { return dialog->players().selection(); }
  // Returns a list instead of one name, so that a comparison with a single button also fails when
  // two are pressed or none is.
  QStringList checkedModeButtons() const {
    QStringList names;
    for (const char* button : {"deathMatchModeButton", "ctfModeButton", "teamPlayModeButton", "randomModeButton"})
      if (checked(button)) names << button;
    return names;
  }
};

TEST_F(PlayersPanelTest, doubleClickedBotsJoinTheDeathmatchContainerOnce) {
  withBotOptions([&] {
    doubleClickEntry("botList", 0);
    doubleClickEntry("botList", 2);
    EXPECT_EQ(itemsOf(list("deathmatchContainer")), (QStringList{"Ranger", "Grunt"}));
    EXPECT_EQ(list("deathmatchContainer").currentRow(), 1) << "the added bot is selected";
    EXPECT_TRUE(platform.messages.empty());
    // A refused duplicate gives a plain notice, not a question, and the container keeps its two
    // bots.
    doubleClickEntry("botList", 0);
    ASSERT_EQ(messageTexts(), QStringList{"Ranger is already playing deathmatch."});
    EXPECT_EQ(platform.messages.back().icon, MessageIcon::Information);
    EXPECT_FALSE(platform.messages.back().question);
    // The keyboard's way: Insert on the bot list adds the selected bot.
    list("botList").setFocus();
    list("botList").setCurrentRow(1);
    QTest::keyClick(&list("botList"), Qt::Key_Insert);
    EXPECT_EQ(itemsOf(list("deathmatchContainer")), (QStringList{"Ranger", "Grunt", "Vixen"}));
  });
}

// Names are compared without regard to case. The notice uses the roster's spelling, while the
// container keeps the spelling it was stored with.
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
    // One click into the container is enough to change both mode and team, with no button pressed
    // beforehand.
    clickEntry("blueContainer", 0);
    EXPECT_EQ(checkedModeButtons(), QStringList{"ctfModeButton"});
    EXPECT_TRUE(checked("blueButton"));
    EXPECT_FALSE(checked("redButton"));
    EXPECT_EQ(label("modeLabel"), "GameMode: CTF");
    EXPECT_EQ(selection().ctfTeam, yirl::kTeamBlue);

    // Row 1 is Grunt, so Vixen remains. Delete then does by keyboard what the double-click does by
    // mouse.
    doubleClickEntry("blueContainer", 1);
    EXPECT_EQ(itemsOf(list("blueContainer")), QStringList{"Vixen"});
    list("blueContainer").setCurrentRow(0);
    QTest::keyClick(&list("blueContainer"), Qt::Key_Delete);
    EXPECT_TRUE(itemsOf(list("blueContainer")).isEmpty());
    EXPECT_TRUE(platform.messages.empty()) << "removing asks nothing";
  });
}

// Focus arriving by Tab must have the same effect as a click into the container, or keyboard users
// would add bots to a team other than the one they are in.
TEST_F(PlayersPanelTest, tabIntoATeamContainerSelectsItsTeam) {
  withBotOptions([&] {
    child<QWidget>("team2Button").setFocus(Qt::TabFocusReason);
    // team 3 and 4 buttons, then team 1's container come next.
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Stops here if the Tab order has changed, since the checks below would then look at the wrong
    // container.
    ASSERT_EQ(QApplication::focusWidget(), &list("team1Container"));
    EXPECT_EQ(checkedModeButtons(), QStringList{"teamPlayModeButton"});
    EXPECT_TRUE(checked("team1Button"));
    EXPECT_EQ(selection().teamPlayTeam, yirl::kTeam1);
    EXPECT_EQ(label("modeLabel"), "GameMode: Teamplay");
  });
}

TEST_F(PlayersPanelTest, switchingModesKeepsTheCtfTeam) {
  withBotOptions([&] {
    click("blueButton");
    click("deathMatchModeButton");
    EXPECT_EQ(checkedModeButtons(), QStringList{"deathMatchModeButton"});
    EXPECT_TRUE(checked("blueButton"));
    click("ctfModeButton");
    click("ctfModeButton");  // a second click leaves it pressed
    EXPECT_EQ(checkedModeButtons(), QStringList{"ctfModeButton"});
    // The bot lands in the blue container though blue was pressed before the detour through
    // deathmatch: the team choice outlives the mode change.
    doubleClickEntry("botList", 1);
    EXPECT_EQ(itemsOf(list("blueContainer")), QStringList{"Vixen"});
    click("redButton");
    click("redButton");
    EXPECT_TRUE(checked("redButton"));
    EXPECT_FALSE(checked("blueButton"));
  });
}

// CTF and team play need a team before a bot can be added, and random mode takes no named bots. In
// all three the double-click is ignored without a message.
TEST_F(PlayersPanelTest, withoutATeamOrInRandomModeADoubleClickAddsNothing) {
  withBotOptions([&] {
    for (const char* mode : {"ctfModeButton", "teamPlayModeButton", "randomModeButton"}) {
      click(mode);
      doubleClickEntry("botList", 0);
    }
    for (const char* container : {"deathmatchContainer", "redContainer", "blueContainer", "team1Container",
                                  "team2Container", "team3Container", "team4Container"})
      EXPECT_EQ(list(container).count(), 0) << container;
    EXPECT_TRUE(platform.messages.empty());
  });
}

// Runs each of the three cases with No and with Yes, six openings in all. With No both containers
// stay as they were. With Yes Ranger leaves the holder, Vixen stays there, and the target gets
// Ranger as its selected entry.
TEST_F(PlayersPanelTest, aTransferIsAskedAndHappensOnlyOnYes) {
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
      // Writes a total of 0 to all three sections, so that Ranger from the case before is not
      // still on a team. Without this the second case would start with him on red as well as blue.
      for (const auto& other : cases) storeContainer(other.section, {});
      storeContainer(c.section, {"Ranger", "Vixen"});
      // Ranger also plays deathmatch throughout, which must neither raise a question nor be
      // changed by a transfer between teams.
      storeContainer("PlayersDM", {"Ranger"});
      platform.messages.clear();
      platform.answers = {yes};
      withBotOptions([&] {
        click(c.team);
        doubleClickEntry("botList", 0);
        ASSERT_EQ(messageTexts(), QStringList{c.question}) << c.target;
        EXPECT_TRUE(platform.messages.back().question);
        EXPECT_EQ(platform.messages.back().icon, MessageIcon::Information);
        EXPECT_EQ(itemsOf(list(c.holder)), yes ? QStringList{"Vixen"} : (QStringList{"Ranger", "Vixen"})) << yes;
        EXPECT_EQ(itemsOf(list(c.target)), yes ? QStringList{"Ranger"} : QStringList{}) << c.target;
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
    EXPECT_EQ(messageTexts(), QStringList{"Grunt is already playing on this team."});
    EXPECT_EQ(itemsOf(list("team3Container")), QStringList{"Grunt"});
  });
}

TEST_F(PlayersPanelTest, clearAllEmptiesItsContainersInAnyMode) {
  storeContainer("PlayersDM", {"Ranger"});
  storeContainer("PlayersCTFRED", {"Ranger"});
  storeContainer("PlayersCTFBLUE", {"Vixen"});
  for (const char* team : {"PlayersTEAM1", "PlayersTEAM2", "PlayersTEAM3", "PlayersTEAM4"}) storeContainer(team, {"A"});
  withBotOptions([&] {
    // The mode is deathmatch here and stays so: a clear button works on the containers of its own
    // mode without switching to it.
    click("clearTeamsButton");
    for (const char* team : {"team1Container", "team2Container", "team3Container", "team4Container"})
      EXPECT_EQ(list(team).count(), 0) << team;
    EXPECT_EQ(checkedModeButtons(), QStringList{"deathMatchModeButton"});
    click("clearCtfButton");
    EXPECT_EQ(list("redContainer").count() + list("blueContainer").count(), 0);
    EXPECT_EQ(list("deathmatchContainer").count(), 1);
    click("clearDeathmatchButton");
    EXPECT_EQ(list("deathmatchContainer").count(), 0);
  });
}

TEST_F(PlayersPanelTest, choosingASpawnCountSwitchesToRandom) {
  withBotOptions([&] {
    // Choosing the first row is enough. The switch follows from making a choice, not from the
    // number chosen.
    pick("BotNum", 0);
    EXPECT_EQ(checkedModeButtons(), QStringList{"randomModeButton"});
    EXPECT_EQ(label("modeLabel"), "GameMode: Random Bots");
    // Leaves random mode again, so that the next choice has a switch to show.
    click("deathMatchModeButton");
    pick("BotNum", 5);
    EXPECT_EQ(checkedModeButtons(), QStringList{"randomModeButton"});
    EXPECT_EQ(dialog->snapshot().randomBotCount, 5);
  });
}

TEST_F(PlayersPanelTest, storedModesAndTeamChoicesAreRestored) {
  const struct {
    int mode;
    const char* button;
    const char* label;
    // Mode 7 has no button of its own. It is shown as random, but the snapshot still gives 7, so
    // the stored number is not rewritten by being displayed.
    int snapshotMode;
  } cases[] = {{10, "randomModeButton", "GameMode: Random Bots", 10},
               {5, "teamPlayModeButton", "GameMode: Teamplay", 5},
               {7, "randomModeButton", "GameMode: Random Bots", 7}};
  for (const auto& c : cases) {
    profile.WriteProfileInt("Players", "Mode", c.mode);
    withBotOptions([&] {
      EXPECT_EQ(checkedModeButtons(), QStringList{c.button}) << c.mode;
      EXPECT_EQ(label("modeLabel"), c.label) << c.mode;
      EXPECT_EQ(dialog->snapshot().mode, c.snapshotMode);
    });
  }

  // Stored texts are matched to the lists without regard to case: "red" selects "Red" and "KW_RED"
  // selects "kw_red". A text with no match, such as "Team9", leaves the list without a selection,
  // whereas an empty skin falls back to "default".
  profile.WriteProfileString("PlayersCTF", "Choose Team", "red");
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
    EXPECT_EQ(combo("team2SkinList").currentText(), "");
    EXPECT_EQ(combo("team3SkinList").currentText(), "default");
    EXPECT_EQ(child<QLineEdit>("team4NameEdit").text(), "Delta Force");
  });
}

// Mixes stored containers, typed texts and chosen rows, then compares the snapshot with all of
// them. The stored empty name in the red container must survive as an entry of its own.
TEST_F(PlayersPanelTest, theSnapshotHoldsWhatTheControlsShow) {
  storeContainer("PlayersCTFRED", {"Ranger", ""});
  storeContainer("PlayersTEAM2", {"Vixen"});
  yirl::LoaderInputs inputs;
  withBotOptions([&] {
    // Pressing a team button switches to team play as well, which the mode in the snapshot
    // confirms.
    click("team4Button");
    doubleClickEntry("botList", 2);
    QLineEdit& name = child<QLineEdit>("team4NameEdit");
    name.selectAll();
    QTest::keyClicks(&name, "Delta Force");
    pick("team4SkinList", 3);
    QComboBox& skin = combo("team1SkinList");
    skin.lineEdit()->selectAll();
    // The skin list is editable, and a typed skin it does not contain is passed on as typed.
    QTest::keyClicks(skin.lineEdit(), "kw_orange");
    pick("teamPlayTeamList", 3);
    pick("ctfTeamList", 2);
    pick("Skill", 3);
    pick("velocityList", 2);
    // Copied out while the dialog is open, because the pointer is null once withBotOptions
    // returns.
    inputs = dialog->snapshot();
  });
  EXPECT_EQ(inputs.mode, yirl::kModeTeamPlay);
  EXPECT_EQ(inputs.red, (std::vector<std::string>{"Ranger", ""}));
  // The arrays count from 0, so teams[1] is team 2 and teams[3] is team 4.
  EXPECT_EQ(inputs.teams[1], std::vector<std::string>{"Vixen"});
  EXPECT_EQ(inputs.teams[3], std::vector<std::string>{"Grunt"});
  EXPECT_EQ(inputs.teamNames, (std::array<std::string, 4>{"default", "default", "default", "Delta Force"}));
  EXPECT_EQ(inputs.teamSkins, (std::array<std::string, 4>{"kw_orange", "default", "default", "kw_blue"}));
  EXPECT_EQ(inputs.teamPlayTeamText, "team4");
  EXPECT_EQ(inputs.ctfTeamText, "NONE");
  // Some choices are passed on as text and others as a position: row 3 of Skill gives the text
  // "-1", while row 2 of velocityList gives the number 2.
  EXPECT_EQ(inputs.globalSkillText, "-1");
  EXPECT_EQ(inputs.velocityIndex, 2);
  EXPECT_EQ(inputs.botStyleIndex, 0);
  EXPECT_EQ(inputs.GrappleSpeed, 1);
}
