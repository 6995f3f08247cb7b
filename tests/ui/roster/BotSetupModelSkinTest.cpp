/*
 * Checks the editable model and skin lists of the bot setup dialog: what they offer, and how the
 * user's own entries are added, removed and kept in the profile. Models are listed as soon as the
 * dialog opens, built-in ones first. Skins are listed only when the skin list takes the focus, the
 * user's own first, then those of the current model, then the colours. The profile holds a count
 * and numbered keys for each kind of entry, so tests that start with such entries must store them
 * before open().
 */
#include "ui/roster/BotSetupFixture.h"

namespace {

using Items = std::vector<QString>;

const std::string kBob = BotSetupFixture::line("Bob", "male", "grunt", 3, 2, 4, 1, 7);
// Whole lists are compared, so the order here matters as much as the names.
const Items kMaleSkins{"cipher", "claymore", "flak",  "grunt", "howitzer", "major",  "nightops", "pointman",
                       "psycho", "rampage",  "razor", "recon", "scout",    "sniper", "viper"};
const Items kColours{"kw_aqua", "kw_black", "kw_blue", "kw_green", "kw_pink", "kw_red", "kw_white", "kw_yellow"};

Items join(Items a, const Items& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class BotSetupModelSkinTest : public BotSetupFixture {
 protected:
  // Runs before each test body. A test that needs another bot writes the roster again before it
  // opens the dialog.
  void SetUp() override { writeRoster(kBob); }

  static Items items(const QComboBox& list) {
    Items texts;
    for (int i = 0; i < list.count(); ++i) texts.push_back(list.itemText(i));
    return texts;
  }
  // Clicks into a list's edit field and replaces its text by typing.
  static void typeInto(QComboBox& list, const QString& text) {
    // Ctrl+A selects the old text so that typing replaces it. Typing an empty string would press
    // no key and leave the old text, hence the Delete key for that case.
    QTest::mouseClick(list.lineEdit(), Qt::LeftButton);
    QTest::keyClick(list.lineEdit(), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
      QTest::keyClick(list.lineEdit(), Qt::Key_Delete);
    else
      QTest::keyClicks(list.lineEdit(), text);
  }
  // The skin list takes the focus from the model list, and so is rebuilt.
  void enterSkinList() {
    // The model field is clicked first because the skin list is rebuilt only on gaining the focus,
    // and a click on a list that already has it would change nothing. An editable combo box is the
    // focus proxy of its line edit, so the combo box is the widget reported below.
    QTest::mouseClick(modelList().lineEdit(), Qt::LeftButton);
    QTest::mouseClick(skinList().lineEdit(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), &skinList());
  }
  // Writes the count under countKey and the entries under countKey with 1, 2 and so on added. For
  // {"ogre", "knight"} that gives NOCUSTOMMODELS=2, NOCUSTOMMODELS1=ogre and
  // NOCUSTOMMODELS2=knight.
  void storeUserEntries(const char* section, const char* countKey, const std::vector<std::string>& entries) {
    profile.WriteProfileInt(section, countKey, static_cast<int>(entries.size()));
    for (size_t k = 0; k < entries.size(); ++k)
      profile.WriteProfileString(section, countKey + std::to_string(k + 1), entries[k]);
  }
  // k counts from 1. A key that is not there reads as an empty string.
  std::string modelKey(int k) {
    return profile.GetProfileString("CUSTOM_MODELS", "NOCUSTOMMODELS" + std::to_string(k), "");
  }
  QString lastMessage() const { return platform.messages.empty() ? QString() : platform.messages.back().text; }
};

}  // namespace

TEST_F(BotSetupModelSkinTest, theSkinListIsFilledWhenItTakesTheFocusKeepingItsText) {
  storeUserEntries("CUSTOM_MODELS", "NOCUSTOMMODELS", {"ogre", "knight"});
  storeUserEntries("CUSTOM_SKINS", "NOCUSTOMSKINS", {"shiny"});
  open();
  EXPECT_EQ(items(modelList()), (Items{"male", "female", "cyborg", "ogre", "knight"}));
  EXPECT_EQ(modelList().currentText(), "male");
  // Before the first focus the list has no items, yet its text already shows the loaded bot's
  // skin.
  EXPECT_EQ(skinList().count(), 0);
  EXPECT_EQ(skinList().currentText(), "grunt");

  enterSkinList();
  EXPECT_EQ(items(skinList()), join({"shiny"}, join(kMaleSkins, kColours)));
  EXPECT_EQ(skinList().currentText(), "grunt");

  // Only the exact case forms of a model have skins of their own.
  typeInto(modelList(), "mAle");
  enterSkinList();
  EXPECT_EQ(items(skinList()), join({"shiny"}, kColours));
  EXPECT_EQ(skinList().currentText(), "grunt");
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(BotSetupModelSkinTest, addingAModelStoresItAndSelectsIt) {
  open();
  typeInto(modelList(), "ogre");
  click("addModelButton");
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(items(modelList()), (Items{"male", "female", "cyborg", "ogre"}));
  // The three built-in models take indexes 0 to 2, so the first one added is at 3.
  EXPECT_EQ(modelList().currentIndex(), 3);
  EXPECT_EQ(profile.GetProfileInt("CUSTOM_MODELS", "NOCUSTOMMODELS", 0), 1);
  EXPECT_EQ(modelKey(1), "ogre");

  // Each row types text into a list, presses a button and expects exactly one message. "Male"
  // meets a built-in model and "OGRE" the one just added, so duplicates are found in any case.
  const struct {
    const char* list;
    const char* button;
    QString text;
    QString message;
  } refusals[] = {
      {"modelList", "addModelButton", "", "You must enter a valid model."},
      {"modelList", "addModelButton", "Male", "This model is already saved."},
      {"modelList", "addModelButton", "OGRE", "This model is already saved."},
      {"modelList", "addModelButton", "big ogre",
       "A model cannot contain spaces or \"/\": bots.cfg keeps a bot's model and skin as one word, model/skin."},
      {"modelList", "removeModelButton", "", "Select a model to remove from the drop down list."},
      {"skinList", "addSkinButton", "", "You must enter a valid skin."},
      {"skinList", "addSkinButton", "red/blue",
       "A skin cannot contain spaces or \"/\": bots.cfg keeps a bot's model and skin as one word, model/skin."},
      {"skinList", "removeSkinButton", "", "Select a skin to remove from the drop down list."},
  };
  for (const auto& r : refusals) {
    platform.messages.clear();
    typeInto(child<QComboBox>(r.list), r.text);
    click(r.button);
    ASSERT_EQ(platform.messages.size(), 1u) << r.button << " " << r.text.toStdString();
    EXPECT_EQ(platform.messages[0].text, r.message);
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
  }
  // After all the refusals the profile still holds the one model from the start and no skin.
  EXPECT_EQ(profile.GetProfileInt("CUSTOM_MODELS", "NOCUSTOMMODELS", 0), 1);
  EXPECT_EQ(profile.GetProfileInt("CUSTOM_SKINS", "NOCUSTOMSKINS", 0), 0);
}

TEST_F(BotSetupModelSkinTest, removingAModelMovesTheLaterOnesDownAndShowsMale) {
  // Bob is made female here so that the switch to "male" after the removal can be seen.
  writeRoster(line("Bob", "female", "athena", 3, 2, 4, 1, 7));
  open();
  for (const char* name : {"a", "b", "c"}) {
    typeInto(modelList(), name);
    click("addModelButton");
  }
  EXPECT_EQ(profile.GetProfileInt("CUSTOM_MODELS", "NOCUSTOMMODELS", 0), 3);
  typeInto(modelList(), "b");
  click("removeModelButton");
  EXPECT_EQ(items(modelList()), (Items{"male", "female", "cyborg", "a", "c"}));
  EXPECT_EQ(modelList().currentText(), "male");
  EXPECT_EQ(profile.GetProfileInt("CUSTOM_MODELS", "NOCUSTOMMODELS", 0), 2);
  // Removing "b" from a, b, c moves "c" from key 3 to key 2 and empties key 3, which leaves no gap
  // in the numbering.
  EXPECT_EQ((std::vector<std::string>{modelKey(1), modelKey(2), modelKey(3)}), (std::vector<std::string>{"a", "c", ""}));

  click("doneButton");
  EXPECT_EQ(roster(), "// our bots\n[BOTS]\n" + line("Bob", "male", "athena", 3, 2, 4, 1, 7));
  // A new dialog reads the models from the profile again, which shows that the removal was stored
  // and not just displayed.
  open();
  EXPECT_EQ(items(modelList()), (Items{"male", "female", "cyborg", "a", "c"}));
}

TEST_F(BotSetupModelSkinTest, removingABuiltInSkinChangesTheOpenListOnly) {
  storeUserEntries("CUSTOM_SKINS", "NOCUSTOMSKINS", {"shiny"});
  open();
  enterSkinList();
  // Removal ignores case, so "GRUNT" takes out "grunt". The selection then goes to the first item,
  // "shiny".
  typeInto(skinList(), "GRUNT");
  click("removeSkinButton");
  EXPECT_EQ(items(skinList()), join({"shiny"}, join({"cipher", "claymore", "flak", "howitzer", "major", "nightops",
                                                      "pointman", "psycho", "rampage", "razor", "recon", "scout",
                                                      "sniper", "viper"},
                                                     kColours)));
  EXPECT_EQ(skinList().currentText(), "shiny");
  EXPECT_EQ(profile.GetProfileInt("CUSTOM_SKINS", "NOCUSTOMSKINS", 0), 1);
  EXPECT_EQ(profile.GetProfileString("CUSTOM_SKINS", "NOCUSTOMSKINS1", ""), "shiny");
  // Taking the focus again rebuilds the list, and "grunt" is back because its removal was never
  // stored.
  enterSkinList();
  EXPECT_EQ(items(skinList()), join({"shiny"}, join(kMaleSkins, kColours)));

  // A text that no item has is removed from nowhere, without a word.
  typeInto(skinList(), "nosuch");
  click("removeSkinButton");
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(skinList().currentText(), "nosuch");
}

TEST_F(BotSetupModelSkinTest, beforeItsFirstFocusTheSkinListAcceptsABuiltInSkin) {
  open();
  // The skin list has no items yet, so the loaded bot's "grunt" is taken.
  QTest::mouseClick(&child<QPushButton>("addSkinButton"), Qt::LeftButton);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(profile.GetProfileString("CUSTOM_SKINS", "NOCUSTOMSKINS1", ""), "grunt");
  enterSkinList();
  const Items skins = items(skinList());
  // One "grunt" is the user's stored entry and the other comes with the male model. The rebuild
  // keeps both.
  EXPECT_EQ(std::count(skins.begin(), skins.end(), "grunt"), 2);
}
