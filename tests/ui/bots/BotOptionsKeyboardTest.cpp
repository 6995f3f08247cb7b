/*
 * Drives the bot options by keyboard: walks the focus chain, sends Enter, Space and Escape to
 * chosen widgets, and gathers the letters marked with & in captions. Each opening goes through
 * withBotOptions, which builds a new main dialog on the test's one profile, so widgets are looked
 * up inside the lambda and only names and results are carried out of it. When a lambda leaves the
 * options open they are closed with cancelButton and the result is Rejected; Accepted has to come
 * from a key press.
 */
#include "ui/bots/BotOptionsFixture.h"

using BotOptionsKeyboard = BotOptionsFixture;

TEST_F(BotOptionsKeyboard, tabVisitsTheHalvesInReadingOrder) {
  writeRoster({"Ranger"});
  QStringList order;
  withBotOptions([&] {
    QWidget* start = &child<QWidget>("playersHelpButton");
    QWidget* widget = start;
    // The focus chain is a ring, so the walk ends on coming back to its start. The test stands at
    // the end of the loop because widget equals start on the first pass.
    do {
      // The edit field of an editable list or a spin is part of it.
      const QWidget* parent = widget->parentWidget();
      const bool insideList = qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent);
      // Enabled state is not asked, so a control that waits for a mode or check box still has its
      // place in the order. The mask lets StrongFocus through and leaves out widgets that take
      // focus by click alone.
      if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && !insideList) order << widget->objectName();
      widget = widget->nextInFocusChain();
    } while (widget != start);
  });
  const QStringList expected = {
      "playersHelpButton", "editBotSkillsButton", "botList", "deathMatchModeButton", "deathmatchContainer",
      "clearDeathmatchButton", "randomModeButton", "BotNum", "ctfModeButton", "ctfTeamList", "redButton", "blueButton",
      "redContainer", "blueContainer", "clearCtfButton", "balanceButton", "randomTeamsButton", "humanStrengthSpin",
      "fillButton", "fillCountSpin", "teamPlayModeButton", "teamPlayTeamList", "clearTeamsButton", "team1Button",
      "team2Button", "team3Button", "team4Button", "team1Container", "team1NameEdit", "team1SkinList", "team2Container",
      "team2NameEdit", "team2SkinList", "team3Container", "team3NameEdit", "team3SkinList", "team4Container",
      "team4NameEdit", "team4SkinList",
      // YIR Settings, Non-Standard Quake2, Maps
      "Vwep", "Tracking", "Cheats", "AllowClientCommands", "ShowBotConnectInfo", "Chatcentre", "Radio", "AIM",
      "MaxClients", "MaxBots", "Tech", "DMGrapple", "AutoGrapple", "DMid", "map_change", "fragLimitSpin",
      "captureLimitSpin", "timeLimitSpin", "editMapsButton",
      // Bot Styles, Internet Play:
      "Skill", "BotAutoSkill", "botStyleList", "velocityList", "AllowGrapple", "Spiderman", "GloatGlow", "AllowBotChat",
      "editChatButton", "HandicapEnable", "PingProp", "handicapSlider", "fireVelocitySlider", "weaponReloadSlider",
      "grappleSlider", "cancelButton", "okButton"};
  EXPECT_EQ(order, expected) << order.join(" ").toStdString();
}

TEST_F(BotOptionsKeyboard, enterPressesTheFocusedButtonElseOkButAddsOnTheBotList) {
  writeRoster({"Ranger"});
  storeContainer("PlayersDM", {"Ranger"});
  // The stored Ranger gives the clear button something to remove, so the count of 0 shows that
  // Enter pressed it. Neither key closes the options, hence Rejected.
  EXPECT_EQ(withBotOptions([&] {
              child<QWidget>("clearDeathmatchButton").setFocus(Qt::TabFocusReason);
              QTest::keyClick(&child<QWidget>("clearDeathmatchButton"), Qt::Key_Return);
              EXPECT_EQ(list("deathmatchContainer").count(), 0);
              EXPECT_TRUE(dialog->isVisible());
              child<QWidget>("ctfModeButton").setFocus(Qt::TabFocusReason);
              QTest::keyClick(&child<QWidget>("ctfModeButton"), Qt::Key_Space);
              EXPECT_TRUE(checked("ctfModeButton"));
              EXPECT_TRUE(dialog->isVisible());
            }),
            QDialog::Rejected);
  // A check box, a line edit, a list and a spin box: on these Enter presses OK, so the options are
  // already closed when the lambda ends.
  for (const char* focused : {"Vwep", "team2NameEdit", "deathmatchContainer", "MaxBots"}) {
    EXPECT_EQ(withBotOptions([&] {
                child<QWidget>(focused).setFocus(Qt::TabFocusReason);
                QTest::keyClick(&child<QWidget>(focused), Qt::Key_Return);
                EXPECT_FALSE(dialog->isVisible()) << focused;
              }),
              QDialog::Accepted)
        << focused;
  }
  // Writes a total of 0, so the Ranger found in the container below was put there by Enter.
  storeContainer("PlayersDM", {});
  EXPECT_EQ(withBotOptions([&] {
              QListWidget& bots = list("botList");
              bots.setFocus(Qt::TabFocusReason);
              // No row is selected here first; the test counts on the list having a current bot
              // when it opens.
              QTest::keyClick(&bots, Qt::Key_Return);
              EXPECT_TRUE(dialog->isVisible()) << "Enter on the bot list adds the selected bot";
              EXPECT_EQ(itemsOf(list("deathmatchContainer")), QStringList{"Ranger"});
            }),
            QDialog::Rejected);
  EXPECT_EQ(withBotOptions([&] { QTest::keyClick(&child<QWidget>("botList"), Qt::Key_Escape); }), QDialog::Rejected);
}

TEST_F(BotOptionsKeyboard, noTwoMnemonicsShareALetter) {
  writeRoster({"Ranger"});
  QMap<QChar, QStringList> owners;
  withBotOptions([&] {
    for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
      QString text;
      if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
      if (const auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
      // Dropping && first leaves only the & that marks a mnemonic: "A && &B" becomes "A  &B",
      // giving b. The bound on the next line passes over a trailing & with no letter after it.
      const qsizetype at = text.replace("&&", "").indexOf('&');
      if (widget->isVisible() && at >= 0 && at + 1 < text.size())
        owners[text.at(at + 1).toLower()] << widget->objectName();
    }
  });
  // Without this an empty map would pass the loop below.
  EXPECT_GT(owners.size(), 15);
  for (auto it = owners.cbegin(); it != owners.cend(); ++it)
    EXPECT_EQ(it.value().size(), 1) << QString(it.key()).toStdString() << ": " << it.value().join(", ").toStdString();
}

// Enter, keypad Enter and Space on any push button of the bot options press
// that button, and only it: Enter on a button never presses OK instead.
TEST_F(BotOptionsKeyboard, enterAndSpacePressEveryFocusedButton) {
  writeRoster({"Ranger", "Vixen", "Brute"});
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
      {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_Space, Qt::NoModifier}};
  QStringList names;
  withBotOptions([&] {
    // OK and Cancel are left out because they close the options, which the check at the end
    // forbids.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->isVisible() && !button->objectName().isEmpty() && button->objectName() != "okButton" &&
          button->objectName() != "cancelButton")
        names << button->objectName();
  });
  ASSERT_GT(names.size(), 10);
  for (const QString& name : names) {
    for (const auto& [key, modifiers] : keys) {
      // A new opening for each button and key. The init captures are there because C++17 lambdas
      // cannot capture structured bindings.
      withBotOptions([&, key = key, modifiers = modifiers] {
        QPushButton& button = child<QPushButton>(name.toLatin1().constData());
        if (!button.isEnabled()) click("teamPlayModeButton");  // the team builder's buttons need teams
        if (!button.isEnabled()) return;
        QStringList clicked;
        std::vector<QMetaObject::Connection> connections;
        // Listens to OK and Cancel too, so a stray press of either shows up in the list. Connected
        // after the mode click above, which would otherwise be counted.
        for (QPushButton* each : dialog->findChildren<QPushButton*>())
          connections.push_back(
              QObject::connect(each, &QPushButton::clicked, [&clicked, each] { clicked << each->objectName(); }));
        button.setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), &button) << name.toStdString();
        QTest::keyClick(&button, key, modifiers);
        // The slots refer to the local list, and withBotOptions clicks cancelButton after this
        // lambda has returned.
        for (const auto& connection : connections) QObject::disconnect(connection);
        EXPECT_EQ(clicked, QStringList{name}) << name.toStdString() << " key " << key;
        EXPECT_TRUE(dialog->isVisible()) << name.toStdString() << " key " << key;
      });
    }
  }
}
