// Generating a bot in the bot setup dialog, and the installed models and
// skins in its model and skin lists.
#include <QSpinBox>
#include <QThread>
#include <atomic>
#include <set>

#include "core/maps/MapFixtures.h"
#include "roster/BotGenerator.h"
#include "roster/BotRoster.h"
#include "support/SlowDisk.h"
#include "ui/roster/BotSetupFixture.h"

namespace {

QStringList itemsOf(const QComboBox& list) {
  QStringList items;
  for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
  return items;
}

}  // namespace

class BotSetupGenerate : public BotSetupFixture {
 protected:
  BotSetupGenerate() {
    // One model as a folder, one in a pak of the mod, and a damaged pak.
    dir.write("q2/baseq2/players/ninja/tris.md2", "md2");
    dir.write("q2/baseq2/players/ninja/shadow.pcx", "pcx");
    dir.write("q2/baseq2/players/ninja/shadow_i.pcx", "icon");
    dir.write("q2/baseq2/players/ninja/weapon.pcx", "pcx");  // the weapon's picture, no skin
    dir.write("q2/yir/models.pak", pakBytes({{"players/robot/tris.md2", "md2"},
                                             {"players/robot/chrome.pcx", "pcx"},
                                             {"players/robot/chrome_i.pcx", "icon"}}));
    dir.write("q2/yir/broken.pak", "PACK");
    // Every name of the list is taken but Zephyr: Ace is listed, the
    // others are records the bot list leaves out (Aggression 0), which a
    // new bot of their name would still be mixed up with.
    std::string records = line("Ace", "male", "grunt", 3, 3, 3, 3, 7);
    for (const std::string& name : yirl::generatedBotNames())
      if (name != "Ace" && name != "Zephyr") records += name + " male/grunt 0 1 1 1 1\n";
    writeRoster(records);
  }

  // The user sets the skill range with the keyboard and presses `key` on
  // the focused button.
  void scriptGenerate(int lowest, int highest, bool generate = true) {
    platform.dialogs.push_back([=](QDialog& ask) {
      EXPECT_TRUE(activate(ask));
      QSpinBox* from = ask.findChild<QSpinBox*>("lowestSkillSpin");
      QSpinBox* to = ask.findChild<QSpinBox*>("highestSkillSpin");
      EXPECT_EQ(from->value(), 2) << "the default range is 2 to 4";
      EXPECT_EQ(to->value(), 4);
      EXPECT_TRUE(from->hasFocus());
      QTest::keyClick(from, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(from, QString::number(lowest));
      QTest::keyClick(from, Qt::Key_Tab);
      QTest::keyClick(to, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(to, QString::number(highest));
      if (generate) {
        QTest::keyClick(to, Qt::Key_Return);  // the default button, "Generate"
      } else {
        QTest::mouseClick(ask.findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
      }
      return ask.result();
    });
  }
};

TEST_F(BotSetupGenerate, AddsABotWithAFreeNameAnInstalledLookAndSkillsFromTheRange) {
  open();
  scriptGenerate(3, 3);
  click("generateBotButton");
  ASSERT_TRUE(platform.dialogs.empty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return yirl::BotRoster(profile).ListBots().names.size() == 2; }))
      << "the bot comes once the installed models are known";
  EXPECT_TRUE(platform.messages.empty()) << messageTexts().front().toStdString();

  const yirl::BotListResult listed = yirl::BotRoster(profile).ListBots();
  ASSERT_EQ(listed.names.size(), 2u);
  const std::string name = listed.names[1];
  EXPECT_EQ(name, "Zephyr");
  const yirl::BotRecord bot = *yirl::BotRoster(profile).LoadBot(name).record;
  const std::set<std::string> looks{"ninja/shadow", "robot/chrome"};
  EXPECT_TRUE(looks.count(bot.model + "/" + bot.skin)) << bot.model << "/" << bot.skin;
  for (int skill : {bot.aggression, bot.agility, bot.accuracy, bot.cunning}) EXPECT_EQ(skill, 3);

  // The dialog shows the new bot.
  EXPECT_EQ(botList().currentText().toStdString(), name);
  EXPECT_EQ(modelList().currentText().toStdString(), bot.model);
  EXPECT_EQ(slider("cunningSlider").value(), 3);

  // Alt+G generates another one, keeping the range the player set last;
  // Cancel adds nothing.
  platform.dialogs.push_back([](QDialog& ask) {
    EXPECT_EQ(ask.findChild<QSpinBox*>("lowestSkillSpin")->value(), 3);
    QTest::mouseClick(ask.findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    return ask.result();
  });
  ASSERT_TRUE(activate(*dialog));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return platform.dialogs.empty(); }))
      << "a mnemonic clicks its button a moment later";
  EXPECT_EQ(yirl::BotRoster(profile).ListBots().names.size(), 2u);
}

TEST_F(BotSetupGenerate, NumbersTheNamesOnceTheListIsUsedUp) {
  std::string records;
  for (const std::string& name : yirl::generatedBotNames()) records += line(name, "male", "grunt", 1, 1, 1, 1, 1);
  writeRoster(records);
  open();
  scriptGenerate(1, 5);
  click("generateBotButton");
  ASSERT_TRUE(QTest::qWaitFor([&] { return yirl::BotRoster(profile).ListBots().names.size() > 1; }));
  const std::vector<std::string> names = yirl::BotRoster(profile).ListBots().names;
  ASSERT_EQ(names.size(), yirl::generatedBotNames().size() + 1);
  EXPECT_EQ(names.back().back(), '2') << names.back();
}

TEST_F(BotSetupGenerate, AFullRosterIsToldAndGetsNoBotItWouldNotList) {
  std::string records;
  for (int i = 1; i <= 499; ++i) records += line("Bot" + std::to_string(i), "male", "grunt", 1, 1, 1, 1, 1);
  writeRoster(records);
  open();
  scriptGenerate(2, 4);
  click("generateBotButton");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !platform.messages.empty(); }));
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text.toStdString(), yirl::rostermessages::kRosterFull);
  EXPECT_EQ(roster(), "// our bots\n[BOTS]\n" + records);
}

TEST_F(BotSetupGenerate, TheModelAndSkinListsOfferTheInstalledOnes) {
  open();
  EXPECT_EQ(itemsOf(modelList()), (QStringList{"male", "female", "cyborg"}))
      << "nothing is offered before the list is entered";
  QTest::mouseClick(&modelList(), Qt::LeftButton);
  modelList().hidePopup();
  EXPECT_TRUE(QTest::qWaitFor([&] { return modelList().count() == 5; }));
  EXPECT_EQ(itemsOf(modelList()), (QStringList{"male", "female", "cyborg", "ninja", "robot"}));
  EXPECT_EQ(modelList().currentText(), "male") << "the loaded bot's model stays";

  modelList().setEditText("NINJA");
  QTest::mouseClick(&skinList(), Qt::LeftButton);
  skinList().hidePopup();
  const QStringList skins = itemsOf(skinList());
  EXPECT_TRUE(skins.contains("shadow"));
  EXPECT_FALSE(skins.contains("ninja_i")) << "icons are no skins";
  EXPECT_EQ(skins.back(), "shadow") << "after the built-in and the user's own";
}

// The look for installed models held as a slow disk would hold it (a large
// pak on a slow drive): the dialog opens and answers meanwhile, and what was
// asked for while it ran comes when it is done.
TEST_F(BotSetupGenerate, TheDialogAnswersWhileTheModelsAreLookedForAndShowsThemWhenFound) {
  SlowDisk disk;  // on the interface thread it would hold the dialog this long
  std::atomic<bool> offTheInterfaceThread{false};
  context.scans.installedModels = disk.hold([&offTheInterfaceThread](const std::string& folder) {
    offTheInterfaceThread = QThread::currentThread() != qApp->thread();
    return yirl::findInstalledModels(folder);
  });

  open();
  QTest::mouseClick(&modelList(), Qt::LeftButton);
  modelList().hidePopup();
  EXPECT_EQ(itemsOf(modelList()), (QStringList{"male", "female", "cyborg"}));
  // The dialog takes keys and clicks while the folder is read.
  slider("aggressionSlider").setFocus(Qt::TabFocusReason);
  const int before = slider("aggressionSlider").value();
  QTest::keyClick(&slider("aggressionSlider"), Qt::Key_Right);
  EXPECT_EQ(slider("aggressionSlider").value(), before + 1);
  EXPECT_EQ(label("aggressionValue"), QString::number(before + 1));
  scriptGenerate(3, 3);
  click("generateBotButton");
  EXPECT_TRUE(platform.dialogs.empty());
  EXPECT_EQ(yirl::BotRoster(profile).ListBots().names.size(), 1u) << "the look is drawn from the installed models";
  EXPECT_FALSE(child<QPushButton>("generateBotButton").isEnabled()) << "one generation waits at a time";
  slider("aggressionSlider").setFocus(Qt::TabFocusReason);
  QTest::keyClick(&slider("aggressionSlider"), Qt::Key_Right);

  disk.release();
  ASSERT_TRUE(QTest::qWaitFor([&] { return yirl::BotRoster(profile).ListBots().names.size() == 2; }));
  EXPECT_TRUE(offTheInterfaceThread);
  EXPECT_TRUE(child<QPushButton>("generateBotButton").isEnabled());
  EXPECT_EQ(itemsOf(modelList()), (QStringList{"male", "female", "cyborg", "ninja", "robot"}))
      << "the list entered meanwhile offers them";
  const yirl::BotRecord bot = *yirl::BotRoster(profile).LoadBot("Zephyr").record;
  EXPECT_TRUE((std::set<std::string>{"ninja", "robot"}).count(bot.model)) << bot.model;
  EXPECT_EQ(yirl::BotRoster(profile).LoadBot("Ace").record->aggression, before + 2)
      << "the change made meanwhile is kept";
  EXPECT_EQ(botList().currentText(), "Zephyr");
}
