// The game settings' fields of a dedicated server: "Max players", "Server
// password", "RCON password" and "Remember passwords", typed and clicked.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>

#include "game/GameSettingsProfile.h"
#include "settings/SecretStore.h"
#include "support/PrivateAccess.h"
#include "ui/game/GameOptions.h"
#include "ui/main/MainDialogFixture.h"

namespace {

// The click lands at the centre of the indicator as the style lays it out. A plain mouseClick aims
// at the middle of the widget, which can lie beyond the label when a layout stretches the box, and
// would then toggle nothing.
void clickIndicator(QCheckBox* box) {
  QStyleOptionButton option;
  option.initFrom(box);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                    box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
}

// Selecting the old text first makes the first key replace it, so the edit ends up holding the new
// text alone. The keys arrive one by one, as from a keyboard, which setText would bypass.
void typeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Clicking the real OK button runs the dialog's own checks, so the dialog may still be open
// afterwards. The dialog must contain a button box with an OK button, since neither lookup is
// tested for null.
void pressOk(QDialog& settings) {
  QTest::mouseClick(settings.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

class ServerFields : public MainDialogFixture {
 protected:
  std::string secretsFile() const { return yirl::secretFilePathFor(profile.path()); }
};

}  // namespace

TEST_F(ServerFields, TakeInputOnlyWhileADedicatedServerIsChosen) {
  QStringList enabledBefore, enabledAfter;
  const QStringList fields{"maxPlayersSpin", "serverPasswordEdit", "rconPasswordEdit", "rememberPasswordsCheck"};
  // The queued function plays the player once runGameOptions opens the dialog, so it has to be
  // queued before that call.
  platform.dialogs.push_back([&](QDialog& settings) {
    for (const QString& field : fields)
      if (settings.findChild<QWidget*>(field)->isEnabled()) enabledBefore << field;
    clickIndicator(child<QCheckBox>(settings, "dedicatedCheck"));
    for (const QString& field : fields)
      if (settings.findChild<QWidget*>(field)->isEnabled()) enabledAfter << field;
    // Dedicated goes off before connect goes on, so the last check covers a player joining a
    // server, who has no use for these fields either.
    clickIndicator(child<QCheckBox>(settings, "dedicatedCheck"));
    clickIndicator(child<QCheckBox>(settings, "connectCheck"));
    for (const QString& field : fields) EXPECT_FALSE(settings.findChild<QWidget*>(field)->isEnabled()) << field.toStdString();
    settings.reject();
    return settings.result();
  });
  runGameOptions(context, nullptr);
  EXPECT_TRUE(enabledBefore.isEmpty()) << enabledBefore.join(' ').toStdString();
  // The names were collected in the order of the list, so equality means that all four fields
  // became enabled.
  EXPECT_EQ(enabledAfter, fields);
}

TEST_F(ServerFields, RememberedPasswordsComeBackFromAPrivateFileAndUntickingForgetsThem) {
  // Dedicated is stored beforehand so that the dialog opens with these fields enabled; a disabled
  // field would take no keys.
  profile.WriteProfileInt("Game Options", "Dedicated", 1);
  platform.dialogs.push_back([](QDialog& settings) {
    typeInto(child<QLineEdit>(settings, "serverPasswordEdit"), "join me");
    typeInto(child<QLineEdit>(settings, "rconPasswordEdit"), "admin");
    clickIndicator(child<QCheckBox>(settings, "rememberPasswordsCheck"));
    auto* limit = child<QSpinBox>(settings, "maxPlayersSpin");
    limit->setFocus();
    // Without the selection, "20" would be added to the number already shown instead of replacing
    // it.
    limit->selectAll();
    QTest::keyClicks(limit, "20");
    pressOk(settings);
    return settings.result();
  });
  ASSERT_TRUE(runGameOptions(context, nullptr));
  EXPECT_EQ(dir.read("config/passwords"), "hosted password=join me\nhosted rcon_password=admin\n");
  // The helper returns the reason a file is not private, so an empty string is the passing result.
  EXPECT_EQ(whyNotPrivate(secretsFile()), "");
  EXPECT_EQ(yirl::loadGameSettings(profile).MaxPlayers, 20);
  for (const char* secret : {"join me", "admin"})
    EXPECT_EQ(dir.read("config/yirl.ini").find(secret), std::string::npos) << "never the profile";

  // The next run shows them (masked), and unticking forgets them there.
  AppContext nextRun{profile, platform, context.places};
  // The fresh context stands for a restarted YIRL on the same profile: the password shown below
  // has to come from the file.
  QString shown;
  platform.dialogs.push_back([&](QDialog& settings) {
    auto* password = child<QLineEdit>(settings, "serverPasswordEdit");
    shown = password->text();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(child<QCheckBox>(settings, "rememberPasswordsCheck")->isChecked());
    EXPECT_EQ(child<QSpinBox>(settings, "maxPlayersSpin")->value(), 20);
    // Only the tick changes here. The password edits keep their text, so OK confirms passwords
    // that are to be used but no longer stored.
    clickIndicator(child<QCheckBox>(settings, "rememberPasswordsCheck"));
    pressOk(settings);
    return settings.result();
  });
  ASSERT_TRUE(runGameOptions(nextRun, nullptr));
  EXPECT_EQ(shown, "join me");
  EXPECT_EQ(dir.read("config/passwords"), "");
  EXPECT_EQ(hostedServerPasswords(nextRun).rconPassword, "admin") << "still known until YIRL ends";
}

// What the game could not read as typed is refused with the reason and the
// dialog stays open at that field, a pasted line break included.
TEST_F(ServerFields, APasswordTheServerWouldMisreadKeepsTheDialogOpenAtItsField) {
  profile.WriteProfileInt("Game Options", "Dedicated", 1);
  bool stayedOpen = false;
  QString focused;
  platform.dialogs.push_back([&](QDialog& settings) {
    auto* rcon = child<QLineEdit>(settings, "rconPasswordEdit");
    rcon->setFocus();
    // A line break can only get in by pasting, as Enter in the edit would not insert one.
    QApplication::clipboard()->setText("first\nsecond");
    QTest::keyClick(rcon, Qt::Key_V, Qt::ControlModifier);
    pressOk(settings);
    // Both facts are read before the second OK, which closes the dialog and would hide what the
    // first one did.
    stayedOpen = settings.isVisible();
    focused = settings.focusWidget() ? settings.focusWidget()->objectName() : QString();
    // Replacing the refused text lets the second OK succeed; without that the dialog would not be
    // confirmed.
    typeInto(rcon, "fine");
    pressOk(settings);
    return settings.result();
  });
  ASSERT_TRUE(runGameOptions(context, nullptr));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(focused, "rconPasswordEdit");
  // Exactly one message shows that the first OK was refused once and the corrected password passed
  // without a word.
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_TRUE(platform.messages[0].text.startsWith("RCON password: ")) << platform.messages[0].text.toStdString();
  EXPECT_TRUE(platform.messages[0].text.contains("line break"));
  EXPECT_EQ(hostedServerPasswords(context).rconPassword, "fine");
}
