/*
 * Checks what the bot options show when they open and what they leave in the profile when they
 * close. The tests prepare the roster and stored values first, open the dialog through
 * withBotOptions, and read the controls, fields() or snapshot() while it is open. Stored values
 * are read back from the same profile, sometimes while the dialog is still open to tell immediate
 * writes from those made by OK. Dialogs opened from within the bot options are answered by
 * handlers queued on the platform before the click that opens them.
 */
#include "bots/BotOptionsFields.h"
#include "roster/BotRoster.h"
#include "ui/bots/BotOptionsFixture.h"

using BotOptionsOpening = BotOptionsFixture;

// The profile holds only the game folder here, so every value seen comes from the defaults and not
// from an earlier run.
TEST_F(BotOptionsOpening, aFirstOpeningShowsEveryDefault) {
  writeRoster({"Ranger", "Vixen"});
  withBotOptions([&] {
    EXPECT_EQ(dialog->windowTitle(), "YIR Bot Options");
    for (const char* box : {"AllowBotChat", "AllowClientCommands", "ShowBotConnectInfo", "AllowGrapple", "Chatcentre",
                            "Tracking", "Spiderman", "GloatGlow"})
      EXPECT_TRUE(checked(box)) << box;
    for (const char* box : {"BotAutoSkill", "HandicapEnable", "PingProp", "Radio", "Cheats", "Vwep", "Tech",
                            "DMGrapple", "DMid", "map_change", "AutoGrapple", "AIM"})
      EXPECT_FALSE(checked(box)) << box;
    // With HandicapEnable and map_change unchecked, the controls that depend on them start
    // disabled. The homing slider is both disabled and hidden, so the two states are checked
    // separately.
    for (const char* disabled :
         {"PingProp", "handicapSlider", "fireVelocitySlider", "weaponReloadSlider", "grappleSlider", "homingSlider",
          "handicapLabel", "grappleLabel", "fragLimitSpin", "captureLimitSpin", "timeLimitSpin"})
      EXPECT_FALSE(child<QWidget>(disabled).isEnabled()) << disabled;
    EXPECT_TRUE(child<QWidget>("editMapsButton").isEnabled());
    EXPECT_EQ(label("handicapLabel"), "Bots: 0% Handicap");
    EXPECT_EQ(label("fireVelocityLabel"), "Fire Velocity: 1x");
    EXPECT_EQ(label("weaponReloadLabel"), "Weapon Reload: 1x");
    EXPECT_EQ(label("homingLabel"), "Homing In Assist: No Help");
    EXPECT_EQ(label("grappleLabel"), "Grapple: Normal");
    EXPECT_EQ(child<QSlider>("grappleSlider").value(), 1) << "a missing GrappleSpeed goes to the nearer end";
    EXPECT_FALSE(child<QWidget>("homingSlider").isVisible());
    EXPECT_FALSE(child<QWidget>("homingLabel").isVisible());
    // Compared by the text shown, not by position, because the row numbers of these lists need not
    // equal their captions.
    const std::pair<const char*, const char*> lists[] = {
        {"MaxClients", "4"}, {"MaxBots", "12"},          {"BotNum", "0"},
        {"Skill", "0"},      {"velocityList", "Normal"}, {"botStyleList", "Normal"}};
    for (const auto& [name, text] : lists) EXPECT_EQ(combo(name).currentText(), text) << name;
    for (const char* spin : {"fragLimitSpin", "captureLimitSpin", "timeLimitSpin"})
      EXPECT_EQ(child<QSpinBox>(spin).text(), "0") << spin;

    EXPECT_EQ(itemsOf(list("botList")), (QStringList{"Ranger", "Vixen"}));
    EXPECT_TRUE(list("botList").selectedItems().isEmpty());
    EXPECT_TRUE(checked("deathMatchModeButton"));
    for (const char* button : {"randomModeButton", "ctfModeButton", "teamPlayModeButton", "redButton", "blueButton",
                               "team1Button", "team4Button"})
      EXPECT_FALSE(checked(button)) << button;
    EXPECT_EQ(label("modeLabel"), "GameMode: DeathMatch");
    EXPECT_FALSE(child<QLabel>("modeLabel").isVisible());
    for (const char* container : {"deathmatchContainer", "redContainer", "blueContainer", "team1Container",
                                  "team2Container", "team3Container", "team4Container"})
      EXPECT_EQ(list(container).count(), 0) << container;
    for (const char* k : {"1", "2", "3", "4"}) {
      EXPECT_EQ(child<QLineEdit>(("team" + std::string(k) + "NameEdit").c_str()).text(), "default");
      EXPECT_EQ(combo(("team" + std::string(k) + "SkinList").c_str()).currentText(), "default");
    }
    // Index -1 means that no team is chosen yet, which differs from a chosen first entry.
    EXPECT_EQ(combo("ctfTeamList").currentIndex(), -1);
    EXPECT_EQ(combo("teamPlayTeamList").currentIndex(), -1);
    // The fixture sets BotToEdit to "left over" before the dialog exists, so an empty value here
    // proves that opening resets it.
    EXPECT_EQ(yirl::BotToEdit, "");
    EXPECT_TRUE(child<QPushButton>("okButton").isDefault());
  });
  EXPECT_TRUE(platform.messages.empty());
}

// Ties three things together by name: the field keys, the object names of the controls and the
// values in the profile. A key added without a check box or combo box of the same name fails here.
TEST_F(BotOptionsOpening, everyFieldHasTheControlNamedAfterItAndComesBackAfterOk) {
  writeRoster({"Ranger"});
  yirl::BotOptionsFields changed;
  withBotOptions(
      [&] {
        for (const auto& key : yirl::botOptionsFieldKeys()) {
          // This field has no control, so the lookup would fail for it. Its value is checked after
          // closing instead.
          if (key.key == "BotFreeClients") continue;
          const QString name = QString::fromLatin1(key.key.data(), qsizetype(key.key.size()));
          EXPECT_TRUE(dialog->findChild<QCheckBox*>(name) || dialog->findChild<QComboBox*>(name)) << key.key;
        }
        click("Vwep");
        click("HandicapEnable");
        pick("Skill", 3);
        // Taken before OK is clicked, because the fixture clears the dialog pointer once the
        // dialog has closed.
        changed = dialog->fields();
      },
      "okButton");
  EXPECT_EQ(changed.Vwep, 1);
  EXPECT_EQ(changed.BotFreeClients, 14) << "kept without a control";
  // Reading the whole set back and comparing it with the copy also catches fields that were not
  // touched but were written wrongly.
  EXPECT_EQ(yirl::loadBotOptionsFields(profile), changed);
  // The two keys lie in different sections, so both are read raw to pin down where each is stored.
  // Skill is stored as the chosen row, 3.
  EXPECT_EQ(stored("Bot Options", "Skill"), "3");
  EXPECT_EQ(stored("Internet Bot Options", "HandicapEnable"), "1");
}

// Shows three treatments of bad stored numbers: a list without such a row gets no selection, a
// time limit above the range is cut to its end, and a frag limit above 65535 wraps around.
TEST_F(BotOptionsOpening, storedPositionsOutsideTheirListsOrRanges) {
  writeRoster({"Ranger"});
  profile.WriteProfileInt("Bot Options", "MaxBots", 40);
  profile.WriteProfileInt("Bot Options", "BotVelocity", 4);
  // The sum is 65561. The spin box shows 25, which is the remainder after 65536, and not the upper
  // end as for the time limit below.
  profile.WriteProfileInt("Bot Options", "FragLimit", 65536 + 25);
  profile.WriteProfileInt("Bot Options", "TimeLimit", 999);
  profile.WriteProfileInt("Internet Bot Options", "Handicap", 3);
  profile.WriteProfileInt("Internet Bot Options", "GrappleSpeed", 9);
  withBotOptions(
      [&] {
        EXPECT_EQ(combo("MaxBots").currentIndex(), -1);
        EXPECT_EQ(combo("velocityList").currentIndex(), -1);
        // An empty selection is reported as -1 and not replaced by a default. OK then writes that
        // -1 over the stored 40, as the last check shows.
        EXPECT_EQ(dialog->fields().MaxBots, -1);
        EXPECT_EQ(dialog->snapshot().velocityIndex, -1);
        EXPECT_EQ(child<QSpinBox>("fragLimitSpin").value(), 25);
        EXPECT_EQ(child<QSpinBox>("timeLimitSpin").value(), 240);
        // Each slider step is worth 20%, so position 3 reads 60%. The grapple position 9 ends at
        // the slider's last caption instead.
        EXPECT_EQ(label("handicapLabel"), "Bots: 60% Handicap");
        EXPECT_EQ(label("grappleLabel"), "Grapple: Quad");
      },
      "okButton");
  EXPECT_EQ(stored("Bot Options", "MaxBots"), "-1");
}

// HandicapEnable is the master switch. PingProp can be used only while it is checked, and when
// checked itself it disables the sliders and their labels again.
TEST_F(BotOptionsOpening, allowFeaturesAndPingRelativeEnableTheTuning) {
  writeRoster({"Ranger"});
  withBotOptions([&] {
    // Samples sliders and a label together, since a label must follow its slider. The homing
    // slider counts too, although it is hidden.
    const auto tuningEnabled = [&] {
      return child<QSlider>("handicapSlider").isEnabled() && child<QSlider>("grappleSlider").isEnabled() &&
             child<QLabel>("fireVelocityLabel").isEnabled() && child<QSlider>("homingSlider").isEnabled();
    };
    click("HandicapEnable");
    EXPECT_TRUE(child<QCheckBox>("PingProp").isEnabled());
    EXPECT_TRUE(tuningEnabled());
    click("PingProp");
    EXPECT_FALSE(child<QSlider>("handicapSlider").isEnabled());
    EXPECT_FALSE(child<QLabel>("weaponReloadLabel").isEnabled());
    click("PingProp");
    EXPECT_TRUE(tuningEnabled());
    // PingProp is checked when the master switch goes off. It must then be cleared, not merely
    // disabled, so that its field reads 0 and switching the master on again brings the sliders
    // back enabled.
    click("PingProp");
    click("HandicapEnable");
    EXPECT_FALSE(checked("PingProp"));
    EXPECT_FALSE(child<QCheckBox>("PingProp").isEnabled());
    EXPECT_EQ(dialog->fields().PingProp, 0);
    click("HandicapEnable");
    EXPECT_FALSE(checked("PingProp"));
    EXPECT_TRUE(tuningEnabled());

    // A slider moved by the keyboard shows its new value.
    child<QSlider>("handicapSlider").setFocus();
    // One key press moves the slider from 0 to 1, so the caption goes from 0% to 20% while the
    // snapshot holds the position, 1.
    QTest::keyClick(&child<QSlider>("handicapSlider"), Qt::Key_Right);
    EXPECT_EQ(label("handicapLabel"), "Bots: 20% Handicap");
    EXPECT_EQ(dialog->snapshot().Handicap, 1);

    // map_change governs the three limits only. The button for editing maps stays enabled in both
    // states.
    click("map_change");
    for (const char* spin : {"fragLimitSpin", "captureLimitSpin", "timeLimitSpin"})
      EXPECT_TRUE(child<QSpinBox>(spin).isEnabled()) << spin;
    click("map_change");
    EXPECT_FALSE(child<QSpinBox>("fragLimitSpin").isEnabled());
    EXPECT_TRUE(child<QPushButton>("editMapsButton").isEnabled());
  });
}

// No control is clicked here, so the enabled states must be worked out from the stored values
// during opening and not only in answer to a click.
TEST_F(BotOptionsOpening, aStoredCheckedPingRelativeOpensWithTheTuningDisabled) {
  writeRoster({"Ranger"});
  profile.WriteProfileInt("Internet Bot Options", "HandicapEnable", 1);
  profile.WriteProfileInt("Internet Bot Options", "PingProp", 1);
  profile.WriteProfileInt("Bot Options", "map_change", 1);
  withBotOptions([&] {
    EXPECT_TRUE(child<QCheckBox>("PingProp").isEnabled());
    EXPECT_FALSE(child<QSlider>("handicapSlider").isEnabled());
    EXPECT_TRUE(child<QSpinBox>("fragLimitSpin").isEnabled());
  });
}

// These lists write to the profile when an entry is chosen, so Cancel does not take them back. The
// other fields wait for OK.
TEST_F(BotOptionsOpening, limitsAndBotStyleAreStoredAtOnceAndSurviveCancel) {
  writeRoster({"Ranger"});
  withBotOptions([&] {
    pick("MaxBots", 8);
    EXPECT_EQ(stored("Bot Options", "MaxBots"), "8");
    // Only MaxBots was chosen, yet MaxClients is in the profile as well: choosing one limit stores
    // both.
    EXPECT_EQ(stored("Bot Options", "MaxClients"), "4");
    pick("botStyleList", 2);
    // Stored values are row numbers, not captions: row 30 is written as "30" and shows "64" when
    // the dialog is opened again.
    pick("MaxClients", 30);
  });
  EXPECT_EQ(stored("Bot Options", "MaxBots"), "8");
  EXPECT_EQ(stored("Bot Options", "MaxClients"), "30");
  EXPECT_EQ(stored("Bot Options", "Bot_Style"), "2");
  EXPECT_EQ(stored("Bot Options", "Vwep"), "<missing>") << "Cancel stores no other field";
  withBotOptions([&] {
    EXPECT_EQ(combo("MaxBots").currentText(), "8");
    EXPECT_EQ(combo("MaxClients").currentText(), "64");
    EXPECT_EQ(combo("botStyleList").currentText(), "Challenge");
  });
}

// No roster is written, so reading it fails. The failure is told and leaves the list empty, and
// the dialog stays usable.
TEST_F(BotOptionsOpening, aMissingRosterIsToldAtOpeningAndAfterEachEditBotSkills) {
  const QString unreadable = QString::fromStdString(std::string(yirl::rostermessages::kUnableToRead));
  withBotOptions([&] {
    EXPECT_EQ(messageTexts(), QStringList{unreadable});
    EXPECT_EQ(platform.messages.front().icon, MessageIcon::None);
    EXPECT_EQ(list("botList").count(), 0);
    // Counting first makes sure that the message checked below is a new one and not the one told
    // at opening.
    const std::size_t before = platform.messages.size();
    // The setup dialog is answered with Rejected, and the roster is still read again afterwards,
    // so the refill does not depend on OK.
    platform.dialogs.push_back([](QDialog&) { return int(QDialog::Rejected); });
    click("editBotSkillsButton");
    ASSERT_GT(platform.messages.size(), before);
    EXPECT_EQ(platform.messages.back().text, unreadable);
    EXPECT_EQ(list("botList").count(), 0);
  });
}

TEST_F(BotOptionsOpening, editBotSkillsOpensTheSelectedBotAndRefillsTheList) {
  writeRoster({"Ranger", "Vixen"});
  withBotOptions([&] {
    // Row 1 is Vixen. The selection reaches the setup dialog through the global BotToEdit, which
    // is why the handler copies it while that dialog is open.
    clickEntry("botList", 1);
    std::string shownFirst;
    platform.dialogs.push_back([&](QDialog& setup) {
      shownFirst = yirl::BotToEdit;
      EXPECT_EQ(setup.windowTitle(), "YIR Bot Setup");
      writeRoster({"Ranger", "Vixen", "Grunt"});  // as an added bot leaves it
      return int(QDialog::Accepted);
    });
    click("editBotSkillsButton");
    EXPECT_EQ(shownFirst, "Vixen");
    EXPECT_EQ(itemsOf(list("botList")), (QStringList{"Ranger", "Vixen", "Grunt"}));

    // "Edit Current Bot" of the bot list's context menu does the same,
    // on no bot once the list has no selection.
    list("botList").clearSelection();
    QAction* editCurrentBot = list("botList").findChild<QAction*>("editCurrentBotAction");
    ASSERT_NE(editCurrentBot, nullptr);
    EXPECT_EQ(editCurrentBot->text(), "&Edit Current Bot");
    EXPECT_EQ(list("botList").contextMenuPolicy(), Qt::ActionsContextMenu);
    // The handler must be queued before the action is triggered, because the setup dialog runs and
    // returns within trigger().
    platform.dialogs.push_back([&](QDialog&) {
      shownFirst = yirl::BotToEdit;
      return int(QDialog::Rejected);
    });
    editCurrentBot->trigger();
    EXPECT_EQ(shownFirst, "");
  });
  // The bot options themselves count as one, and the setup dialog was opened twice.
  EXPECT_EQ(platform.dialogTitles.size(), 3u);
}

// Both editor buttons open a dialog for a file named in the profile under EditorFile, so the
// handler reads that key at the moment each dialog is open.
TEST_F(BotOptionsOpening, editorButtonsOpenMapsAndChatConfigAndHelpShowsItsTexts) {
  writeRoster({"Ranger"});
  dir.write("q2/yir/maps.cfg", "q2dm1\n");
  dir.write("q2/yir/chat.cfg", "hello\n");
  withBotOptions([&] {
    std::vector<std::string> edited;
    const auto note = [&](QDialog&) {
      edited.push_back(stored("Setup", "EditorFile"));
      return int(QDialog::Rejected);
    };
    platform.dialogs.push_back(note);
    click("editMapsButton");
    platform.dialogs.push_back(note);
    click("editChatButton");
    EXPECT_EQ(edited, (std::vector<std::string>{"\\yir\\maps.cfg", "\\yir\\chat.cfg"}));

    QStringList texts;
    platform.dialogs.push_back([&](QDialog& help) {
      for (const char* name : {"chooseModeText", "selectContainerText", "addBotText", "removeBotText"})
        texts << help.findChild<QLabel*>(name)->text();
      EXPECT_FALSE(help.findChild<QLabel*>("pictureLabel")->pixmap().isNull());
      // Closing the help by its own button, and returning the result that gives, checks that its
      // OK works.
      QTest::mouseClick(help.findChild<QPushButton*>("okButton"), Qt::LeftButton);
      return help.result();
    });
    click("playersHelpButton");
    EXPECT_EQ(platform.dialogTitles.back(), "YIR Bot Options Help");
    EXPECT_EQ(texts,
              (QStringList{"1. Choose a game mode:\n    DM, RANDOM, CTF\n    or TEAMPLAY",
                           "2. Select the game mode\n    player container",
                           "3. In the main bot list, \n    double-click the name\n    of the bot you wish to add",
                           "To remove a bot, double-\nclick it's name in the game\nmode player container (2)"}));
  });
}
