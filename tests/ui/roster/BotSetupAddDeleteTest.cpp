/*
 * Drives the bot setup dialog's add and delete buttons with simulated keys and clicks, then
 * compares the bot list, the sliders and bots.cfg on disk. Answers are queued in the fake platform
 * before the click that needs them: a handler for the add-bot dialog, a bool for the delete
 * question. The roster, and BotToEdit where it is used, must be set before open(), because the
 * dialog fills itself from them. Several tests change a slider first, to show that adding or
 * deleting saves the bot on screen beforehand.
 */
#include "ui/roster/BotSetupFixture.h"

namespace {

// The numbers are aggression, agility, accuracy, cunning and weapon preference, in that order.
const std::string kBobby = BotSetupFixture::line("Bobby", "cyborg", "oni911", 5, 5, 5, 5, 9);
const std::string kBob = BotSetupFixture::line("Bob", "male", "grunt", 3, 2, 4, 1, 7);

class BotSetupAddDeleteTest : public BotSetupFixture {
 protected:
  // The user types `name` into the add-bot dialog and presses `button`.
  void scriptAddDialog(const QString& name, const char* button = "addButton") {
    // The handler runs later, when the add button opens its dialog, so it captures by value: name
    // is a reference that may be gone by then. It returns the dialog's own result, which depends
    // on the button pressed.
    platform.dialogs.push_back([=](QDialog& add) {
      EXPECT_TRUE(activate(add));
      QLineEdit* edit = add.findChild<QLineEdit*>("newNameEdit");
      EXPECT_TRUE(edit && edit->hasFocus());
      EXPECT_EQ(add.findChild<QLabel*>("newNameLabel")->text(), "Type the new bot's name:");
      EXPECT_EQ(add.findChild<QPushButton*>("addButton")->text(), "Add");
      EXPECT_TRUE(add.findChild<QPushButton*>("addButton")->isDefault());
      EXPECT_EQ(add.findChild<QPushButton*>("cancelButton")->text(), "Cancel");
      QTest::keyClicks(edit, name);
      QTest::mouseClick(add.findChild<QPushButton*>(button), Qt::LeftButton);
      return add.result();
    });
  }
  std::vector<QString> listedBots() {
    std::vector<QString> names;
    for (int i = 0; i < botList().count(); ++i) names.push_back(botList().itemText(i));
    return names;
  }
  // The order matches the number arguments of line(), so a result can be compared directly with a
  // record.
  std::vector<int> skills() {
    return {slider("aggressionSlider").value(), slider("agilitySlider").value(), slider("accuracySlider").value(),
            slider("cunningSlider").value(), slider("weaponPreferenceSlider").value()};
  }
};

}  // namespace

TEST_F(BotSetupAddDeleteTest, anAddedBotIsShownAfterTheCurrentOneIsSaved) {
  writeRoster(kBobby);
  open();
  // Takes Bobby's cunning from 5 to 4. The 4 in the roster below shows that his edit was saved
  // before Bob was shown.
  QTest::keyClick(&slider("cunningSlider"), Qt::Key_Left);
  scriptAddDialog("Bob");
  click("addBotButton");
  EXPECT_EQ(platform.dialogTitles, std::vector<QString>{"Add New YIR Bot"});
  EXPECT_EQ(listedBots(), (std::vector<QString>{"Bobby", "Bob"}));
  EXPECT_EQ(botList().currentText(), "Bob");
  EXPECT_EQ(modelList().currentText(), "female");
  EXPECT_EQ(skinList().currentText(), "kw_white");
  EXPECT_EQ(skills(), (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(label("weaponPreferenceValue"), "Blaster");
  EXPECT_EQ(roster(), "// our bots\n[BOTS]\n" + line("Bobby", "cyborg", "oni911", 5, 5, 5, 4, 9) +
                          line("Bob", "female", "kw_white", 1, 1, 1, 1, 1));
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(BotSetupAddDeleteTest, aNameAlreadyListedIsAddedAgainAndBothEntriesShowTheFirstRecord) {
  writeRoster(kBob);
  open();
  // Differs from "Bob" only in case. The list takes the new entry, but the selection lands on
  // index 0, the first name that matches when case is ignored.
  scriptAddDialog("BOB");
  click("addBotButton");
  EXPECT_EQ(listedBots(), (std::vector<QString>{"Bob", "BOB"}));
  EXPECT_EQ(botList().currentIndex(), 0);
  EXPECT_EQ(modelList().currentText(), "male");
  QTest::keyClick(&botList(), Qt::Key_Down);
  EXPECT_EQ(botList().currentIndex(), 1);
  // These are the first record's values. A newly added bot starts with 1 in all five, so the
  // second entry is not showing a record of its own.
  EXPECT_EQ(skills(), (std::vector<int>{3, 2, 4, 1, 7}));
}

TEST_F(BotSetupAddDeleteTest, cancelAnEmptyNameOrARefusedNameAddNothing) {
  writeRoster(kBob);
  open();
  // Cancelling and adding an empty name both pass silently. Only "Big Bot", with its space, brings
  // a message, which is why the message list is checked before that attempt.
  scriptAddDialog("Carol", "cancelButton");
  click("addBotButton");
  scriptAddDialog("");
  click("addBotButton");
  EXPECT_TRUE(platform.messages.empty());
  scriptAddDialog("Big Bot");
  click("addBotButton");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text.toStdString(), yirl::rostermessages::kBadName);
  EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(listedBots(), std::vector<QString>{"Bob"});
  EXPECT_EQ(roster(), "// our bots\n[BOTS]\n" + kBob);
}

TEST_F(BotSetupAddDeleteTest, deleteAsksFirstAndNoKeepsTheBot) {
  writeRoster(kBobby + kBob);
  // Set before open() so that the dialog starts on the second bot and the deletion is not simply
  // of the first entry.
  yirl::BotToEdit = "Bob";
  open();
  // false stands for No and true for Yes. The answer must be queued before the click, since the
  // question is asked during it.
  platform.answers.push_back(false);
  click("deleteBotButton");
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, "Are you sure you want to delete Bob?");
  EXPECT_EQ(platform.messages[0].icon, MessageIcon::Question);
  EXPECT_EQ(platform.messages[0].title, applicationTitle());
  EXPECT_TRUE(platform.messages[0].question);
  EXPECT_EQ(listedBots(), (std::vector<QString>{"Bobby", "Bob"}));
  EXPECT_EQ(botList().currentText(), "Bob");

  platform.answers.push_back(true);
  click("deleteBotButton");
  EXPECT_EQ(listedBots(), std::vector<QString>{"Bobby"});
  EXPECT_EQ(botList().currentText(), "Bobby");
  EXPECT_EQ(modelList().currentText(), "cyborg");
  EXPECT_EQ(roster(), "// our bots\n[BOTS]\n" + kBobby);
}

TEST_F(BotSetupAddDeleteTest, deletingTheOnlyBotLeavesNothingToShowOrSave) {
  writeRoster(kBob);
  open();
  platform.answers.push_back(true);
  click("deleteBotButton");
  EXPECT_EQ(botList().count(), 0);
  EXPECT_EQ(roster(), "// our bots\n[BOTS]\n");
  // With no bot left, "Delete Current Bot" asks nothing and "Done" writes nothing.
  click("deleteBotButton");
  // Still the one question from the real deletion, so the second click asked nothing.
  EXPECT_EQ(platform.messages.size(), 1u);
  click("doneButton");
  EXPECT_EQ(roster(), "// our bots\n[BOTS]\n");
}

TEST_F(BotSetupAddDeleteTest, aBotAddedWhileTheWorkingCopyCannotBeWrittenIsListedOnce) {
  writeRoster(kBobby);
  // The working copy goes to the current directory, which the fixture has set to this temporary
  // folder, so a folder of that name blocks it. Adding Bob then reports a failure although
  // bots.cfg itself was written.
  std::filesystem::create_directory(dir.file("bots_tmp.q2g"));  // no file can replace a folder
  open();
  scriptAddDialog("Bob");
  click("addBotButton");
  EXPECT_FALSE(platform.messages.empty()) << "the failed working copy is reported";
  EXPECT_EQ(listedBots(), (std::vector<QString>{"Bobby", "Bob"})) << "the roster holds Bob";
  EXPECT_EQ(botList().currentText(), "Bob");
  EXPECT_EQ(skinList().currentText(), "kw_white");
  EXPECT_EQ(roster(), "// our bots\n[BOTS]\n" + kBobby + line("Bob", "female", "kw_white", 1, 1, 1, 1, 1));
}

TEST_F(BotSetupAddDeleteTest, deleteAnsweredNoKeepsTheEditMadeBeforeIt) {
  writeRoster(kBob);
  open();
  // Aggression goes from 3 to 4. The typed model replaces "male" because the whole text is
  // selected first. Both edits are in the roster afterwards although the deletion was refused.
  QTest::keyClick(&slider("aggressionSlider"), Qt::Key_Right);
  modelList().lineEdit()->selectAll();
  QTest::keyClicks(modelList().lineEdit(), "cyborg");
  platform.answers.push_back(false);
  click("deleteBotButton");
  EXPECT_EQ(roster(), "// our bots\n[BOTS]\n" + line("Bob", "cyborg", "grunt", 4, 2, 4, 1, 7));
  EXPECT_EQ(slider("aggressionSlider").value(), 4);
  EXPECT_EQ(modelList().currentText(), "cyborg");
}

TEST_F(BotSetupAddDeleteTest, anEntryShowsTheFirstRecordOfItsNameInAnyCase) {
  // Picking "zED" loads the first record whose name matches ignoring case.
  writeRoster(line("Zed", "male", "grunt", 3, 2, 4, 1, 7) + line("zED", "female", "athena", 5, 5, 5, 5, 5));
  open();
  // Index 1 is "zED", whose own record is female/athena with fives. Seeing male/grunt proves that
  // the lookup by name stopped at "Zed".
  pickBot(1);
  EXPECT_EQ(botList().currentText(), "zED");
  EXPECT_EQ(modelList().currentText(), "male");
  EXPECT_EQ(skinList().currentText(), "grunt");
  EXPECT_EQ(skills(), (std::vector<int>{3, 2, 4, 1, 7}));
  EXPECT_TRUE(platform.messages.empty());
}
