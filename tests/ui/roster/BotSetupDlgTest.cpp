/*
 * Drives the bot setup dialog with simulated keys and clicks, then compares its widgets, the
 * messages collected by the scripted platform and the full text of bots.cfg with what is expected.
 * A test first writes a roster through the fixture, because the dialog reads it while opening,
 * then calls open(), acts and reads the file back with roster(). Expected files are the fixture's
 * fixed header followed by lines from line(), so a stray change to any other record fails too. The
 * last test runs the dialog through the platform's modal call instead.
 */
#include <QLabel>
#include <QPushButton>

#include "ui/roster/BotSetupFixture.h"

namespace {

// The numbers are aggression, agility, accuracy, cunning and weapon. Alice's all differ, so a
// slider wired to another field's value fails the first test. line() is static, which lets these
// constants be built before any fixture exists.
const std::string kAlice = BotSetupFixture::line("Alice", "female", "athena", 2, 3, 4, 5, 6);
// Bob differs from Alice in every field but accuracy, which is 4 for both, so a check that tells
// the two apart must look at another field.
const std::string kBob = BotSetupFixture::line("Bob", "male", "grunt", 3, 2, 4, 1, 7);

// GoogleTest takes the suite name from the fixture class, so this empty subclass gives these tests
// a suite of their own on the shared fixture.
class BotSetupDlgTest : public BotSetupFixture {};

}  // namespace

// The fixture's constructor clears yirl::BotToEdit, so the dialog gets no name here and falls back
// to the first entry of the roster.
TEST_F(BotSetupDlgTest, opensOnTheFirstBotWhenNoBotIsNamed) {
  writeRoster(kAlice + kBob);
  CBotSetupDlg& d = open();
  EXPECT_EQ(d.windowTitle(), "YIR Bot Setup");
  EXPECT_EQ(botList().count(), 2);
  EXPECT_EQ(botList().currentText(), "Alice");
  EXPECT_EQ(slider("aggressionSlider").value(), 2);
  EXPECT_EQ(slider("agilitySlider").value(), 3);
  EXPECT_EQ(slider("accuracySlider").value(), 4);
  EXPECT_EQ(slider("cunningSlider").value(), 5);
  EXPECT_EQ(slider("weaponPreferenceSlider").value(), 6);
  EXPECT_EQ(label("aggressionValue"), "2");
  EXPECT_EQ(label("agilityValue"), "3");
  EXPECT_EQ(label("accuracyValue"), "4");
  EXPECT_EQ(label("cunningValue"), "5");
  EXPECT_EQ(label("weaponPreferenceValue"), "Grenade Launcher");
  EXPECT_EQ(modelList().currentText(), "female");
  EXPECT_EQ(skinList().currentText(), "athena");
  EXPECT_EQ(QApplication::focusWidget(), &child<QPushButton>("doneButton"));
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(BotSetupDlgTest, pickingAnotherBotSavesTheOneShownFirst) {
  writeRoster(kAlice + kBob);
  open();
  // One arrow key moves the slider by one step, from Alice's 2 to 3. This unsaved edit is what the
  // pick below has to write.
  QTest::keyClick(&slider("aggressionSlider"), Qt::Key_Right);
  EXPECT_EQ(label("aggressionValue"), "3");
  pickBot(1);
  EXPECT_EQ(botList().currentText(), "Bob");
  // Alice's edited value is 3 as well, so it is the weapon label on the next line that tells Bob's
  // record (7) from hers (6).
  EXPECT_EQ(slider("aggressionSlider").value(), 3);
  EXPECT_EQ(label("weaponPreferenceValue"), "Rocket Launcher");
  EXPECT_EQ(roster(), "// our bots\n[BOTS]\n" + line("Alice", "female", "athena", 3, 3, 4, 5, 6) + kBob);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(BotSetupDlgTest, opensOnTheBotToEditIgnoringCase) {
  writeRoster(kAlice + kBob);
  // Must be set before open(), which looks the name up. It is a process-wide variable, so the
  // fixture clears it again in its destructor to keep it from the next test.
  yirl::BotToEdit = "bOB";
  open();
  EXPECT_EQ(botList().currentText(), "Bob");
  EXPECT_EQ(modelList().currentText(), "male");
  EXPECT_EQ(skinList().currentText(), "grunt");
  EXPECT_EQ(label("weaponPreferenceValue"), "Rocket Launcher");
}

TEST_F(BotSetupDlgTest, aBotToEditThatIsNotListedSelectsAndLoadsNothing) {
  writeRoster(kAlice + kBob);
  yirl::BotToEdit = "Carol";
  open();
  // -1 is Qt's index for no selection: an unknown name must not fall back to the first bot, as an
  // empty name does.
  EXPECT_EQ(botList().currentIndex(), -1);
  EXPECT_EQ(modelList().currentText(), "");
  EXPECT_TRUE(platform.messages.empty());
  // Nothing is shown, so "Done" has nothing to write.
  click("doneButton");
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(roster(), "// our bots\n[BOTS]\n" + kAlice + kBob);
}

TEST_F(BotSetupDlgTest, showsTheFormsCaptionsRangesAndHiddenSliders) {
  writeRoster(kBob);
  open();
  const struct {
    const char* name;
    const char* text;
  } captions[] = {{"aggressionLabel", "Aggression"},
                  {"agilityLabel", "Agility"},
                  {"accuracyLabel", "Accuracy"},
                  {"cunningLabel", "Cunning"},
                  {"weaponPreferenceLabel", " Weapon Preference"},
                  {"camperLabel", "Camper"},
                  {"efficiencyLabel", "Efficiency"},
                  {"modelLabel", "Model"},
                  {"skinLabel", "Skin"}};
  // The comparison is exact, so the blank that leads " Weapon Preference" belongs to the expected
  // text. The streamed name tells which row failed.
  for (const auto& c : captions) EXPECT_EQ(label(c.name), c.text) << c.name;
  const struct {
    const char* name;
    const char* text;
  } buttons[] = {
      {"doneButton", "Done"},        {"addBotButton", "Add New Bot"}, {"deleteBotButton", "Delete Current Bot"},
      {"addModelButton", "Add"},     {"removeModelButton", "Remove"}, {"addSkinButton", "Add"},
      {"removeSkinButton", "Remove"}};
  // Two buttons read "Add" and two read "Remove", so they can be told apart by object name but not
  // by caption.
  for (const auto& b : buttons) EXPECT_EQ(child<QPushButton>(b.name).text(), b.text) << b.name;
  EXPECT_TRUE(child<QPushButton>("doneButton").isDefault());
  EXPECT_EQ(dialog->findChild<QGroupBox*>("skillsGroup")->title(), "Skills");

  const struct {
    const char* name;
    int minimum, maximum;
    // `shown` stands for both visible and enabled: the hidden camper and efficiency sliders must
    // be disabled as well. `ticks` is false for the accuracy slider alone.
    bool shown, ticks;
  } sliders[] = {{"aggressionSlider", 1, 5, true, true},        {"agilitySlider", 1, 5, true, true},
                 {"accuracySlider", 1, 5, true, false},         {"cunningSlider", 1, 5, true, true},
                 {"weaponPreferenceSlider", 1, 10, true, true}, {"camperSlider", 0, 1, false, true},
                 {"efficiencySlider", 0, 999, false, true}};
  for (const auto& s : sliders) {
    EXPECT_EQ(slider(s.name).minimum(), s.minimum) << s.name;
    EXPECT_EQ(slider(s.name).maximum(), s.maximum) << s.name;
    // isVisible() is true only while the window itself is shown, so this check depends on open()
    // having shown the dialog.
    EXPECT_EQ(slider(s.name).isVisible(), s.shown) << s.name;
    EXPECT_EQ(slider(s.name).isEnabled(), s.shown) << s.name;
    EXPECT_EQ(slider(s.name).tickPosition() != QSlider::NoTicks, s.ticks) << s.name;
    // A wheel turned over a slider takes the focus from the bot list, so the
    // bot list's next focus saves what the wheel changed before the keyboard
    // can pick another bot there.
    EXPECT_EQ(slider(s.name).focusPolicy(), Qt::WheelFocus) << s.name;
  }
  EXPECT_EQ(botList().focusPolicy(), Qt::WheelFocus);
  EXPECT_FALSE(child<QLabel>("iconLabel").pixmap().isNull());
  for (const char* hidden : {"camperLabel", "efficiencyLabel", "camperValue", "efficiencyValue"})
    EXPECT_FALSE(child<QLabel>(hidden).isVisible()) << hidden;
  // The hidden sliders still fill their value labels: 0 reads "No" for camper and "0" for
  // efficiency.
  EXPECT_EQ(label("camperValue"), "No");
  EXPECT_EQ(label("efficiencyValue"), "0");
  // Bots can only be picked from the list, while a model or skin may be typed in without being
  // listed.
  EXPECT_FALSE(botList().isEditable());
  EXPECT_TRUE(modelList().isEditable());
  EXPECT_TRUE(skinList().isEditable());
}

// The focus starts at "Done", so opening saves nothing; Tab reads the
// screen: down the right column under "Done", then round to the bot list and
// down the sliders as they stand.
TEST_F(BotSetupDlgTest, theFocusStartsAtDoneAndTabFollowsTheScreen) {
  writeRoster(kAlice + kBob);
  open();
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "doneButton");
  QStringList visited;
  // Seven steps lead from "Done" through the six controls of the model and skin lists to the bot
  // list, where the second half of the test goes on.
  for (int i = 0; i < 7; ++i) {
    // The key goes to whichever widget has the focus at that moment, so the loop walks the real
    // tab chain.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(visited, (QStringList{"modelList", "addModelButton", "removeModelButton", "skinList", "addSkinButton",
                                  "removeSkinButton", "botList"}));
  // Taking the focus by keyboard saves too: the roster is rewritten with
  // Alice's line in the form this dialog writes.
  EXPECT_EQ(roster(), "// our bots\n[BOTS]\n" + kAlice + kBob);
  // Down on the closed list picks the next bot and leaves the focus there, so the five Tabs below
  // start from the bot list.
  QTest::keyClick(&botList(), Qt::Key_Down);
  EXPECT_EQ(botList().currentText(), "Bob");
  EXPECT_EQ(label("weaponPreferenceValue"), "Rocket Launcher");
  visited.clear();
  for (int i = 0; i < 5; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(visited, (QStringList{"aggressionSlider", "agilitySlider", "accuracySlider", "cunningSlider",
                                  "weaponPreferenceSlider"}));
}

TEST_F(BotSetupDlgTest, anAgilityOutOfRangeIsShownAtTheNearestEndAndSavedSo) {
  writeRoster(line("Bob", "male", "grunt", 3, 9, 4, 1, 10));
  open();
  // Agility 9 lies above the slider's range of 1 to 5 and is shown as 5. "Done" then writes 5
  // although the user touched nothing.
  EXPECT_EQ(slider("agilitySlider").value(), 5);
  EXPECT_EQ(label("agilityValue"), "5");
  EXPECT_EQ(label("weaponPreferenceValue"), "BFG");
  click("doneButton");
  EXPECT_EQ(roster(), "// our bots\n[BOTS]\n" + line("Bob", "male", "grunt", 3, 5, 4, 1, 10));
}

TEST_F(BotSetupDlgTest, leavingABotWithoutAnEditWritesNothing) {
  // Written by hand: the roster's own writer would space these lines otherwise.
  const std::string handWritten = "Alice female/athena 2 3 4 5 6\nBob male/grunt 3 2 4 1 7\n";
  const struct {
    const char* how;
    std::function<void()> use;
  } cases[] = {
      {"Done", [] {}},
      {"Tab to the bot list", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
      {"another bot picked", [&] { pickBot(1); }},
      {"a slider moved and back",
       [&] {
         // Cunning goes from 5 to 4 and back to 5. What counts is whether the values differ from
         // those read, not whether a slider was moved.
         QTest::keyClick(&slider("cunningSlider"), Qt::Key_Left);
         QTest::keyClick(&slider("cunningSlider"), Qt::Key_Right);
       }},
  };
  for (const auto& c : cases) {
    // The file is written anew and open() replaces the dialog in each pass, so no case starts from
    // what an earlier one left.
    writeRoster(handWritten);
    open();
    c.use();
    click("doneButton");
    EXPECT_FALSE(dialog->isVisible()) << c.how;
    EXPECT_EQ(roster(), "// our bots\n[BOTS]\n" + handWritten) << c.how;
  }
  // An edit is written, and the bot's line takes the roster's own layout.
  writeRoster(handWritten);
  open();
  QTest::keyClick(&slider("cunningSlider"), Qt::Key_Left);
  click("doneButton");
  // Only the edited bot's line is laid out anew. Bob's hand-written line stays as it was, byte for
  // byte.
  EXPECT_EQ(roster(),
            "// our bots\n[BOTS]\n" + line("Alice", "female", "athena", 2, 3, 4, 4, 6) + "Bob male/grunt 3 2 4 1 7\n");
}

TEST_F(BotSetupDlgTest, aModelAndSkinThatAreNotUtf8AreSavedAsRead) {
  // \xE4 and \xFC are single Latin-1 bytes, which are not valid UTF-8 here. Each escape ends at
  // the "n" behind it because that is no hex digit; a letter from a to f there would become part
  // of the escape.
  const std::string latin1 = line("Bob", "m\xE4nnlich", "gr\xFCn", 3, 2, 4, 1, 7);
  writeRoster(latin1);
  open();
  // The edit from 3 to 4 forces the line to be written again. Without it nothing would be saved,
  // and the bytes would survive without passing through the dialog.
  QTest::keyClick(&slider("aggressionSlider"), Qt::Key_Right);
  click("doneButton");
  EXPECT_EQ(roster(), "// our bots\n[BOTS]\n" + line("Bob", "m\xE4nnlich", "gr\xFCn", 4, 2, 4, 1, 7));
}

TEST_F(BotSetupDlgTest, theWeaponLabelFollowsTheSlider) {
  writeRoster(kBob);
  open();
  QSlider& weapon = slider("weaponPreferenceSlider");
  // Home goes to the minimum, 1, so the names follow the slider from there: 1 Blaster, 2 Shotgun,
  // 9 Rail Gun, 10 BFG.
  QTest::keyClick(&weapon, Qt::Key_Home);
  EXPECT_EQ(label("weaponPreferenceValue"), "Blaster");
  QTest::keyClick(&weapon, Qt::Key_Right);
  EXPECT_EQ(label("weaponPreferenceValue"), "Shotgun");
  QTest::keyClick(&weapon, Qt::Key_End);
  EXPECT_EQ(label("weaponPreferenceValue"), "BFG");
  QTest::keyClick(&weapon, Qt::Key_Left);
  EXPECT_EQ(label("weaponPreferenceValue"), "Rail Gun");
}

TEST_F(BotSetupDlgTest, doneAndEnterSaveWhileEscAndTheCloseBoxDoNot) {
  const std::string original = "// our bots\n[BOTS]\n" + kBob;
  const std::string moved = "// our bots\n[BOTS]\n" + line("Bob", "male", "grunt", 4, 2, 4, 1, 7);
  const struct {
    const char* how;
    std::function<void(CBotSetupDlg&)> close;
    int result;
    bool saved;
  } cases[] = {
      {"Done", [&](CBotSetupDlg&) { click("doneButton"); }, QDialog::Accepted, true},
      {"Enter", [](CBotSetupDlg& d) { QTest::keyClick(&d, Qt::Key_Return); }, QDialog::Accepted, true},
      {"Enter in the skin field",
       [&](CBotSetupDlg&) {
         // The click puts the focus into the editable list's text field. Return pressed there must
         // still reach the dialog's default button.
         QTest::mouseClick(skinList().lineEdit(), Qt::LeftButton);
         QTest::keyClick(skinList().lineEdit(), Qt::Key_Return);
       },
       QDialog::Accepted, true},
      {"Esc", [](CBotSetupDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected, false},
      {"close box", [](CBotSetupDlg& d) { d.close(); }, QDialog::Rejected, false},
  };
  for (const auto& c : cases) {
    writeRoster(kBob);
    CBotSetupDlg& d = open();
    // Aggression goes from 3 to 4, so a saved file differs from an unsaved one. The key is sent
    // straight to the slider and leaves the focus at "Done", so no change of focus saves the edit
    // early.
    QTest::keyClick(&slider("aggressionSlider"), Qt::Key_Right);
    c.close(d);
    EXPECT_FALSE(d.isVisible()) << c.how;
    EXPECT_EQ(d.result(), c.result) << c.how;
    EXPECT_EQ(roster(), c.saved ? moved : original) << c.how;
  }
}

TEST_F(BotSetupDlgTest, aMissingRosterIsReportedAndNothingIsWritten) {
  // No roster was written, so bots.cfg does not exist when the dialog reads it.
  open();
  EXPECT_EQ(messageTexts(),
            (std::vector<QString>{"Can't find the file: Bots.cfg, or it is being used by another application.",
                                  "\nUnable to read bots.cfg\n"}));
  for (const auto& message : platform.messages) EXPECT_EQ(message.icon, MessageIcon::None);
  EXPECT_EQ(botList().count(), 0);
  // With an empty list, deleting has no bot to work on. Both clicks must pass without a message,
  // which is why the count below is still 2.
  click("deleteBotButton");
  click("doneButton");
  EXPECT_EQ(platform.messages.size(), 2u);
  EXPECT_FALSE(yirl::fileExists(dir.file("q2/yir/bots.cfg")));
}

TEST_F(BotSetupDlgTest, afterAFailedLoadTheEarlierBotIsNeverSavedUnderTheNewName) {
  writeRoster(kAlice + kBob);
  open();
  // Bob's line is gone while he is picked, so his record never arrives.
  writeRoster(kAlice);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClick(&botList(), Qt::Key_Down);
  EXPECT_EQ(botList().currentText(), "Bob");
  EXPECT_EQ(messageTexts(), std::vector<QString>{"\nUnable to find this bot in bots.cfg\n"});
  EXPECT_EQ(modelList().currentText(), "female");  // still Alice's
  // Bob's line is back, so a save of Alice's values under his name would now find its place and
  // show up in the file.
  writeRoster(kAlice + kBob);

  const size_t shown = platform.messages.size();
  click("doneButton");
  EXPECT_EQ(platform.messages.size(), shown);
  EXPECT_EQ(roster(), "// our bots\n[BOTS]\n" + kAlice + kBob);
}

TEST_F(BotSetupDlgTest, aModelTheRosterCannotStoreIsRefusedAndDoneStaysOpen) {
  // A blank splits the roster's field; a quote, semicolon or backslash is
  // refused by the game in a player's settings.
  for (const auto& [typed, message] : {std::pair{"big ogre", yirl::rostermessages::kBadModelSkin},
                                       std::pair{"og;re", yirl::rostermessages::kModelSkinSeparator},
                                       std::pair{"og\"re", yirl::rostermessages::kModelSkinSeparator}}) {
    writeRoster(kBob);
    // The platform outlives the pass, so its messages are cleared to let the check below count
    // this pass alone.
    platform.messages.clear();
    CBotSetupDlg& d = open();
    modelList().lineEdit()->clear();
    QTest::keyClicks(modelList().lineEdit(), typed);
    click("doneButton");
    EXPECT_TRUE(d.isVisible());
    // An ASSERT, because the next lines read messages[0] and need it to exist.
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
    EXPECT_EQ(platform.messages[0].text.toStdString(), message) << typed;
    EXPECT_EQ(roster(), "// our bots\n[BOTS]\n" + kBob);
  }
}

TEST_F(BotSetupDlgTest, runsModallyThroughThePlatformAsItsCallerOpensIt) {
  writeRoster(kBob);
  // The script is queued first and runs when runDialog() shows the dialog. It searches `shown`
  // directly, since the fixture's child(), slider() and click() use the `dialog` member, which is
  // empty without open().
  platform.dialogs.push_back([&](QDialog& shown) {
    EXPECT_TRUE(activate(shown));
    QSlider* cunning = shown.findChild<QSlider*>("cunningSlider");
    QTest::mouseClick(cunning, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), cunning);
    // The mouse click may have moved the slider, so Home first brings it to 1. Right then gives 2,
    // the cunning expected in the file.
    QTest::keyClick(cunning, Qt::Key_Home);
    QTest::keyClick(cunning, Qt::Key_Right);
    QTest::mouseClick(shown.findChild<QPushButton*>("doneButton"), Qt::LeftButton);
    return shown.result();
  });
  CBotSetupDlg setup(context, nullptr);
  EXPECT_EQ(context.platform.runDialog(setup), QDialog::Accepted);
  EXPECT_EQ(platform.dialogTitles, std::vector<QString>{"YIR Bot Setup"});
  EXPECT_EQ(roster(), "// our bots\n[BOTS]\n" + line("Bob", "male", "grunt", 3, 2, 4, 2, 7));
}
