/*
 * Drives the game settings dialog with clicks and keys and checks both what it shows and what it
 * leaves in the profile. A test queues a function on the fake platform, runGameOptions opens the
 * dialog, and the function acts in it through a GameSettingsView and returns the dialog's result.
 * Checks on widgets therefore belong inside that function, while checks on stored values mostly
 * follow once the dialog has closed. Several tests open the dialog repeatedly on one temporary
 * yirl.ini, so what an earlier opening stored is what the next one starts from.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <stdexcept>

#include "launch/LaunchCaption.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "support/WriteFaults.h"
#include "ui/game/GameOptions.h"

namespace {

// Finds a descendant widget by type and object name. A missing one throws with its name, so
// callers can use the result without a null check.
template <typename T>
T* child(QWidget& parent, const char* name) {
  T* widget = parent.findChild<T*>(QString::fromLatin1(name));
  if (!widget) throw std::runtime_error(std::string("no widget named ") + name);
  return widget;
}

// The game settings dialog as the user sees it, while it runs.
struct GameSettingsView {
  // Looks up the shared widgets at once, so a missing one is reported before the test acts. The
  // pointers belong to the dialog and must not be kept after it closes.
  explicit GameSettingsView(QDialog& dialog)
      : dialog(dialog),
        dedicated(child<QCheckBox>(dialog, "dedicatedCheck")),
        connect(child<QCheckBox>(dialog, "connectCheck")),
        address{child<QLineEdit>(dialog, "ip1Edit"), child<QLineEdit>(dialog, "ip2Edit"),
                child<QLineEdit>(dialog, "ip3Edit"), child<QLineEdit>(dialog, "ip4Edit")},
        port(child<QLineEdit>(dialog, "portEdit")),
        host(child<QLineEdit>(dialog, "hostEdit")),
        flags(child<QLineEdit>(dialog, "flagsEdit")) {}

  QCheckBox* box(const char* name) const { return child<QCheckBox>(dialog, name); }

  // Clicks on the box's indicator, where a click always lands.
  static void click(QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    // The style works out the indicator's rectangle from the box's current size, in the box's own
    // coordinates, which mouseClick expects too. The middle of the widget could lie beside the
    // label, where a click need not toggle it.
    const QPoint indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator);
  }

  static void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    // With the old text selected, the first accepted key replaces it; without this the keys would
    // be added to what is there.
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }

  // True when all four parts are enabled. A false result therefore tells that at least one is
  // locked, not that all are.
  bool addressEnabled() const {
    for (QLineEdit* edit : address)
      if (!edit->isEnabled()) return false;
    return true;
  }

  // Returns the result as it stands after the click. If OK is refused the dialog stays open, so a
  // test that expects a refusal checks visibility instead of this value.
  int press(QDialogButtonBox::StandardButton which) const {
    QTest::mouseClick(child<QDialogButtonBox>(dialog, "buttonBox")->button(which), Qt::LeftButton);
    return dialog.result();
  }
  int pressOk() const { return press(QDialogButtonBox::Ok); }
  int pressCancel() const { return press(QDialogButtonBox::Cancel); }

  QDialog& dialog;
  QCheckBox* dedicated;
  QCheckBox* connect;
  // From the first part of the address to the last, the order in which the tests type and compare
  // them.
  std::array<QLineEdit*, 4> address;
  QLineEdit* port;
  QLineEdit* host;
  QLineEdit* flags;
};

class GameOptions : public ::testing::Test {
 protected:
  // Runs the game settings with `user` acting in the open dialog; the
  // dialog's result is what `user` returns.
  bool run(const std::function<int(GameSettingsView&)>& user) {
    // Capturing by reference is enough, because the queued function runs inside runGameOptions
    // below, while `user` is still alive.
    platform.dialogs.push_back([&](QDialog& dialog) {
      GameSettingsView view(dialog);
      return user(view);
    });
    return runGameOptions(context, nullptr);
  }

  // The fallback tells a key that was not stored from one stored as an empty string.
  std::string text(const char* key) const { return profile.GetProfileString("Game Options", key, "<missing>"); }
  // -999 plays the same part for numbers, as 0 is a value the boxes store.
  int number(const char* key) const { return profile.GetProfileInt("Game Options", key, -999); }
  std::string caption() const { return yirl::launchCaption(profile); }

  // Declared first because the profile's path lies in this folder; the context in turn refers to
  // the profile and the platform. Members are built in this order and destroyed in reverse.
  TempDir dir;
  yirl::Profile profile{dir.file("yirl.ini")};
  FakePlatform platform;
  AppContext context{profile, platform};
};

// One rule box: its widget, its label, its state with nothing stored, and its profile key.
struct RuleBoxCase {
  const char* objectName;
  const char* label;
  bool checkedAtFirstRun;
  const char* key;  // where "Game Options" keeps it
};

// The tests go through this table instead of naming the boxes, so a new rule box belongs here. The
// four marked true are the ones everyBoxUncheckedStores2049 has to click.
const RuleBoxCase kRuleBoxes[] = {
    {"fallingDamageCheck", "Falling Damage", true, "FallingDamage"},
    {"weaponsStayCheck", "Weapons Stay", false, "WeaponsStay"},
    {"allowHealthCheck", "Allow Health", true, "AllowHealth"},
    {"allowArmourCheck", "Allow Armour", true, "AllowArmour"},
    {"forceRespawnCheck", "Force Respawn", false, "ForceRespawn"},
    {"friendlyFireCheck", "No Friendly Fire", true, "FriendlyFire"},
    {"allowExitCheck", "Allow Exit", false, "AllowExit"},
    {"spawnFarthestCheck", "Spawn Farthest", false, "SpawnFarthest"},
    {"infiniteAmmoCheck", "Infinite Ammo", false, "InfAmmo"},
    {"instantItemsCheck", "Instant Items", false, "InstantItems"},
    {"quadDropCheck", "Quad Drop", false, "QuadDrop"},
    {"fixedFovCheck", "Fixed FOV", false, "FixedFOV"},
    {"noItemsCheck", "No Items", false, "NoItems"},
    {"forceJoinCheck", "Force Join", false, "ForceJoin"},
    {"armourProtectCheck", "Armour Protect", false, "ArmourProtect"},
    {"noTechsCheck", "No Techs", false, "NoTech"},
};

}  // namespace

TEST_F(GameOptions, firstRunShowsTheDefaultsAndStoresThem) {
  const bool confirmed = run([](GameSettingsView& view) {
    for (const RuleBoxCase& rule : kRuleBoxes) {
      EXPECT_EQ(view.box(rule.objectName)->text(), rule.label);
      EXPECT_EQ(view.box(rule.objectName)->isChecked(), rule.checkedAtFirstRun) << rule.label;
    }
    EXPECT_EQ(view.dedicated->text(), "Run Dedicated Server");
    EXPECT_EQ(view.connect->text(), "Connect to:");
    EXPECT_FALSE(view.dedicated->isChecked());
    EXPECT_FALSE(view.connect->isChecked());
    EXPECT_TRUE(view.dedicated->isEnabled() && view.connect->isEnabled() && view.addressEnabled());
    EXPECT_EQ(view.flags->text(), "264") << "the number the boxes shown give, which a launch uses";
    EXPECT_TRUE(view.flags->isReadOnly());
    const std::pair<const char*, const char*> decorations[] = {
        {"flagsGroup", "Flags"}, {"dmGroup", "DM"}, {"ctfGroup", "CTF"}, {"multiplayerGroup", "Multiplayer Settings"}};
    for (const auto& [name, title] : decorations) EXPECT_EQ(child<QGroupBox>(view.dialog, name)->title(), title);
    const std::pair<const char*, const char*> labels[] = {{"flagsLabel", "Current Flags Setting:"},
                                                          {"portLabel", "Port"},
                                                          {"hostLabel", "Hostname"},
                                                          {"orLabel", "-or-"}};
    for (const auto& [name, text] : labels) EXPECT_EQ(child<QLabel>(view.dialog, name)->text(), text);
    EXPECT_FALSE(child<QLabel>(view.dialog, "icon")->pixmap().isNull());
    return view.pressOk();
  });

  EXPECT_TRUE(confirmed);
  // Comparing the whole list also proves that exactly one dialog was opened.
  EXPECT_EQ(platform.dialogTitles, std::vector<QString>{"YIR Game Settings"});
  EXPECT_EQ(number("DMFlags"), 264);
  // An empty string, not "<missing>": OK writes the key even when there is nothing to set.
  EXPECT_EQ(text("ServerSets"), "");
  EXPECT_EQ(text("IPConnect4"), "");
  EXPECT_EQ(number("Dedicated"), 0);
  EXPECT_EQ(number("IPConnect"), 0);
  EXPECT_EQ(number("FallingDamage"), 1);
  EXPECT_EQ(number("NoTech"), 0);
  EXPECT_EQ(caption(), "LAUNCH\nYIR!");
}

// The number is not zero with nothing ticked, because some rules set their bit when the box is
// cleared. 264 is 256 + 8 and 2049 is 2048 + 1, so the two states share no bit.
TEST_F(GameOptions, everyBoxUncheckedStores2049) {
  run([](GameSettingsView& view) {
    // These are the boxes ticked at first run, so one click clears each; the loop after it
    // confirms that no other box was on.
    for (const char* name : {"fallingDamageCheck", "allowHealthCheck", "allowArmourCheck", "friendlyFireCheck"})
      GameSettingsView::click(view.box(name));
    for (const RuleBoxCase& rule : kRuleBoxes) EXPECT_FALSE(view.box(rule.objectName)->isChecked()) << rule.label;
    return view.pressOk();
  });
  EXPECT_EQ(number("DMFlags"), 2049);
  EXPECT_EQ(number("AllowHealth"), 0);
}

TEST_F(GameOptions, flagsEditShowsTheLastStoredNumberUntilReopened) {
  // A number that no choice of boxes explains, stored without any box keys, so the boxes open in
  // their first-run state.
  profile.WriteProfileInt("Game Options", "DMFlags", -5);
  run([](GameSettingsView& view) {
    EXPECT_EQ(view.flags->text(), "-5");
    GameSettingsView::click(view.box("weaponsStayCheck"));
    EXPECT_EQ(view.flags->text(), "-5");
    return view.pressOk();
  });
  // Computed from the boxes, not from the old -5: the first-run 264 plus 4 for Weapons Stay gives
  // 268.
  EXPECT_EQ(number("DMFlags"), 268);

  run([](GameSettingsView& view) {
    EXPECT_EQ(view.flags->text(), "268");
    EXPECT_TRUE(view.box("weaponsStayCheck")->isChecked());
    return view.pressCancel();
  });
}

TEST_F(GameOptions, dedicatedLocksOutConnectAndTheAddress) {
  run([](GameSettingsView& view) {
    // The first click locks the dedicated box and the second must release it again, or the click
    // on it further down would do nothing.
    GameSettingsView::click(view.connect);
    GameSettingsView::click(view.connect);  // and off again: dedicated is free
    EXPECT_TRUE(view.dedicated->isEnabled());

    GameSettingsView::click(view.dedicated);
    EXPECT_TRUE(view.dedicated->isChecked());
    EXPECT_FALSE(view.connect->isChecked());
    EXPECT_FALSE(view.connect->isEnabled());
    EXPECT_FALSE(view.addressEnabled());
    // A server still needs its port and host name, so the lock covers just the connect box and the
    // address.
    EXPECT_TRUE(view.port->isEnabled() && view.host->isEnabled());

    GameSettingsView::click(view.connect);  // disabled: nothing happens
    EXPECT_FALSE(view.connect->isChecked());

    // Unticking gives back what was locked but does not tick connect in its place.
    GameSettingsView::click(view.dedicated);
    EXPECT_FALSE(view.dedicated->isChecked());
    EXPECT_FALSE(view.connect->isChecked());
    EXPECT_TRUE(view.connect->isEnabled());
    EXPECT_TRUE(view.addressEnabled());
    return view.pressCancel();
  });
}

TEST_F(GameOptions, connectLocksOutDedicatedButNotTheAddress) {
  run([](GameSettingsView& view) {
    view.dedicated->setFocus();
    QTest::keyClick(view.dedicated, Qt::Key_Space);  // the keyboard toggles like a click
    EXPECT_TRUE(view.dedicated->isChecked());
    QTest::keyClick(view.dedicated, Qt::Key_Space);
    EXPECT_TRUE(view.connect->isEnabled());

    GameSettingsView::click(view.connect);
    EXPECT_TRUE(view.connect->isChecked());
    EXPECT_FALSE(view.dedicated->isChecked());
    EXPECT_FALSE(view.dedicated->isEnabled());
    // The address is what connect uses, so it stays open here, unlike under a dedicated server.
    EXPECT_TRUE(view.addressEnabled());

    GameSettingsView::click(view.connect);
    EXPECT_FALSE(view.connect->isChecked());
    EXPECT_TRUE(view.dedicated->isEnabled());
    EXPECT_FALSE(view.dedicated->isChecked());
    EXPECT_TRUE(view.addressEnabled());
    return view.pressCancel();
  });
}

// The profile can hold both choices at once, which clicking cannot produce, so opening has to
// settle the conflict itself.
TEST_F(GameOptions, storedChoicesAreMadeExclusiveWhenOpening) {
  struct Case {
    int dedicated, ipConnect;
    bool dedicatedChecked, connectChecked, dedicatedEnabled, connectEnabled, addressEnabled;
  };
  // The first two numbers are what is stored, the rest what the dialog must show. With {1, 0}
  // dedicated is ticked while connect and the address are locked; with {1, 1} neither is ticked
  // and everything is enabled, just as for {0, 0}.
  const Case cases[] = {
      {0, 0, false, false, true, true, true},
      {1, 0, true, false, true, false, false},
      {0, 1, false, true, false, true, true},
      {1, 1, false, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Dedicated=" << c.dedicated << " IPConnect=" << c.ipConnect);
    profile.WriteProfileInt("Game Options", "Dedicated", c.dedicated);
    profile.WriteProfileInt("Game Options", "IPConnect", c.ipConnect);
    run([&](GameSettingsView& view) {
      EXPECT_EQ(view.dedicated->isChecked(), c.dedicatedChecked);
      EXPECT_EQ(view.connect->isChecked(), c.connectChecked);
      EXPECT_EQ(view.dedicated->isEnabled(), c.dedicatedEnabled);
      EXPECT_EQ(view.connect->isEnabled(), c.connectEnabled);
      EXPECT_EQ(view.addressEnabled(), c.addressEnabled);
      // Cancel leaves the stored pair alone, so the next case starts from just what it writes
      // itself.
      return view.pressCancel();
    });
  }

  // Both set: the dialog opened with neither, and OK stores neither.
  run([](GameSettingsView& view) { return view.pressOk(); });
  // The profile still holds the last case, 1 and 1, so the zeros here were written by OK.
  EXPECT_EQ(number("Dedicated"), 0);
  EXPECT_EQ(number("IPConnect"), 0);
  EXPECT_EQ(caption(), "LAUNCH\nYIR!");
}

TEST_F(GameOptions, connectingStoresTheTypedAddress) {
  const bool confirmed = run([](GameSettingsView& view) {
    const char* parts[] = {"192", "168", "0", "1"};
    // The parts can be filled in before connect is ticked, because the address is locked by the
    // dedicated box alone.
    for (int i = 0; i < 4; ++i) GameSettingsView::type(view.address[i], parts[i]);
    GameSettingsView::click(view.connect);
    GameSettingsView::type(view.port, "27910");
    GameSettingsView::type(view.host, "Frag % Fest");
    QTest::keyClick(view.host, Qt::Key_Return);  // Enter confirms like OK
    // No button was pressed, so the result is read straight from the dialog after Enter closed it.
    return view.dialog.result();
  });

  EXPECT_TRUE(confirmed);
  EXPECT_EQ(number("IPConnect"), 1);
  EXPECT_EQ(text("IPConnect4"), "192.168.0.1");
  // The parts are also stored one by one: "192", "168", "0" and "1" joined without dots give
  // "19216801".
  EXPECT_EQ(text("IP1") + text("IP2") + text("IP3") + text("IP4"), "19216801");
  EXPECT_EQ(text("ServerSets"), "");
  EXPECT_EQ(text("Port"), "27910");
  EXPECT_EQ(text("Host"), "Frag % Fest");
  EXPECT_EQ(caption(), "CONNECT TO:\n192.168.0.1");
}

TEST_F(GameOptions, aDedicatedServerStoresItsFragmentAndNoAddress) {
  profile.WriteProfileString("Game Options", "IP1", "10");
  // What a lone first part looks like when joined: "10", then three dots with empty parts after
  // them. The test needs an old value here to see it cleared.
  profile.WriteProfileString("Game Options", "IPConnect4", "10...");
  run([](GameSettingsView& view) {
    GameSettingsView::click(view.dedicated);
    return view.pressOk();
  });

  EXPECT_EQ(number("Dedicated"), 1);
  EXPECT_EQ(text("ServerSets"), "+set dedicated 1");
  // The joined address is emptied so that no connection is left over, while the separate parts
  // survive.
  EXPECT_EQ(text("IPConnect4"), "");
  EXPECT_EQ(text("IP1"), "10");  // the locked-out address is kept for next time
  EXPECT_EQ(caption(), "LAUNCH\nDEDICATED\nYIR SERVER");
}

TEST_F(GameOptions, editsKeepToTheirInputLimits) {
  // Far longer than a host name would be, to show that neither loading nor storing cuts the text.
  const std::string longHost(40000, 'h');
  profile.WriteProfileString("Game Options", "Host", longHost);
  profile.WriteProfileString("Game Options", "IP2", "1234");  // longer than can be typed
  run([](GameSettingsView& view) {
    // The three-digit limit holds for typing; a longer stored part is shown whole and, left
    // untouched, stored again as it was.
    EXPECT_EQ(view.address[1]->text(), "1234");
    GameSettingsView::type(view.address[0], "1a2b34");
    // The letters are dropped, which leaves 1, 2, 3 and 4, and the fourth digit no longer fits.
    EXPECT_EQ(view.address[0]->text(), "123");
    EXPECT_EQ(view.address[0]->alignment(), Qt::AlignCenter);
    GameSettingsView::type(view.port, "27a9-10 123456789");
    // The letter, the dash and the space are dropped, and the digits on both sides close up.
    EXPECT_EQ(view.port->text(), "27910123456789");
    view.host->setFocus();
    // Moves the cursor to the end without selecting, so the typed and pasted text is added to the
    // long name.
    view.host->end(false);
    QTest::keyClicks(view.host, " & co");
    QGuiApplication::clipboard()->setText("two\nlines");
    view.host->paste();  // one line: what comes before the line break
    return view.pressOk();
  });

  EXPECT_EQ(text("IP1"), "123");
  EXPECT_EQ(text("IP2"), "1234");
  EXPECT_EQ(text("Port"), "27910123456789");
  const std::string host = text("Host");
  // The 8 are the five characters of " & co" and the three of "two"; "lines" came after the line
  // break and is gone.
  EXPECT_EQ(host.size(), longHost.size() + 8);
  EXPECT_EQ(host.substr(longHost.size()), " & cotwo");
}

TEST_F(GameOptions, addressPartsMoveOnAtADotAndTakeAPastedAddressWhole) {
  run([](GameSettingsView& view) {
    const auto parts = [&view] {
      QStringList texts;
      for (QLineEdit* edit : view.address) texts << edit->text();
      return texts;
    };
    // Keys go where the focus is, as the keyboard's do.
    QApplication::setActiveWindow(&view.dialog);
    // Until the window is active there may be no focus widget, and typeAtFocus would have nowhere
    // to send its keys.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&view.dialog));
    const auto typeAtFocus = [](const QString& keys) {
      // The focus is asked for again before every key, since a dot may have moved it. Sending the
      // whole string to one widget would miss that.
      for (QChar key : keys) QTest::keyClicks(QApplication::focusWidget(), QString(key));
    };
    view.address[0]->setFocus();
    typeAtFocus("192.168.0.1");
    EXPECT_EQ(parts(), (QStringList{"192", "168", "0", "1"}));
    EXPECT_EQ(QApplication::focusWidget(), view.address[3]);
    typeAtFocus(".");
    EXPECT_EQ(QApplication::focusWidget(), view.address[3]) << "the last part keeps the focus";
    EXPECT_EQ(view.address[3]->text(), "1");
    view.address[0]->setFocus();
    view.address[0]->end(false);
    // The dot typed after "192" moves on to the second part with its "168" selected, so "10"
    // replaces it rather than being added.
    typeAtFocus(".10");
    EXPECT_EQ(parts(), (QStringList{"192", "10", "0", "1"})) << "the next part's text is replaced";

    const auto paste = [](QLineEdit* edit, const QString& clipboard) {
      QGuiApplication::clipboard()->setText(clipboard);
      edit->setFocus();
      edit->selectAll();
      // Pastes with the keyboard shortcut, as a user would, over the selected text.
      QTest::keySequence(edit, QKeySequence::Paste);
    };
    // Pasted into the third part, yet the address fills all four from the first. The number after
    // the colon goes to the port, and the line break copied along does no harm.
    paste(view.address[2], "10.0.0.5:27960\n");
    EXPECT_EQ(parts(), (QStringList{"10", "0", "0", "5"}));
    EXPECT_EQ(view.port->text(), "27960");
    paste(view.address[0], "172.16.1.2");
    EXPECT_EQ(parts(), (QStringList{"172", "16", "1", "2"}));
    EXPECT_EQ(view.port->text(), "27960") << "an address without a port leaves the port";
    // A name, too few parts, a number too long for one part, and an address with a port that is no
    // number. Nothing is taken over in part: even the digits of "1234" leave the old text
    // standing.
    for (const char* notAnAddress : {"quake.example.org", "1.2.3", "1234", "1.2.3.4:x"}) {
      paste(view.address[1], notAnAddress);
      EXPECT_EQ(parts(), (QStringList{"172", "16", "1", "2"})) << notAnAddress;
    }
    return view.pressOk();
  });
  EXPECT_EQ(text("IP1"), "172");
  EXPECT_EQ(text("IP4"), "2");
  EXPECT_EQ(text("Port"), "27960");
}

TEST_F(GameOptions, forceJoinTellsWhatItDoesWhenThePointerRestsOnIt) {
  run([](GameSettingsView& view) {
    QCheckBox* forceJoin = view.box("forceJoinCheck");
    // The same point given in the box's and in screen coordinates. Sending the event directly
    // shows the tooltip without waiting for the hover delay.
    QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), forceJoin->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(forceJoin, &hover);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "CTF: players join a team as soon as they enter (dmflags 131072)");
    EXPECT_EQ(forceJoin->text(), "Force Join");
    // The tooltip is shared by the whole application, so it is taken down before the next test.
    QToolTip::hideText();
    return view.pressCancel();
  });
}

TEST_F(GameOptions, cancelStoresNothing) {
  profile.WriteProfileInt("Game Options", "Dedicated", 1);
  // Taken after the write above, so the comparison is with a file that has content.
  const std::string before = dir.read("yirl.ini");

  const bool confirmed = run([](GameSettingsView& view) {
    // Dedicated is stored as on, so it has to be unticked first; until then the connect box is
    // disabled and the click on it would be lost.
    GameSettingsView::click(view.dedicated);
    GameSettingsView::click(view.connect);
    GameSettingsView::click(view.box("noTechsCheck"));
    GameSettingsView::type(view.address[0], "10");
    GameSettingsView::type(view.host, "changed");
    return view.pressCancel();
  });

  EXPECT_FALSE(confirmed);
  // The file's whole text is compared, so a key added with its default value would be noticed too.
  EXPECT_EQ(dir.read("yirl.ini"), before);
  EXPECT_EQ(caption(), "LAUNCH\nDEDICATED\nYIR SERVER");
}

TEST_F(GameOptions, eachBoxIsStoredUnderItsOwnKey) {
  for (const RuleBoxCase& clicked : kRuleBoxes) {
    SCOPED_TRACE(clicked.label);
    run([&](GameSettingsView& view) {
      GameSettingsView::click(view.box(clicked.objectName));
      return view.pressOk();
    });
    for (const RuleBoxCase& rule : kRuleBoxes) {
      // The expected state flips for the clicked box alone. Falling Damage, ticked at first, is
      // expected as true != true, so 0, when it is clicked, and as true != false, so 1, when
      // another box is. Comparing addresses works because both loops refer to elements of the same
      // array.
      const bool checked = rule.checkedAtFirstRun != (&rule == &clicked);
      EXPECT_EQ(number(rule.key), checked ? 1 : 0) << rule.key;
    }
    // Back to the first run's state for the next box.
    run([&](GameSettingsView& view) {
      GameSettingsView::click(view.box(clicked.objectName));
      return view.pressOk();
    });
    // Back at the first-run number, so a click in one round cannot hide a mistake in the next.
    EXPECT_EQ(number("DMFlags"), 264);
  }
}

TEST_F(GameOptions, settingsThatCannotBeSavedLeaveTheOldFileWhole) {
  // A port so long that the settings file would outgrow the room left: the
  // confirmation's keys are stored together or not at all.
  profile.WriteProfileString("Game Options", "Host", "old");
  // Holds the old host, which must survive the failed save.
  const std::string before = dir.read("yirl.ini");
  const QString hugePort(20000, '7');
  {
    // Limits the room to 4000, far below the 20000 digits of the port. The fault ends with this
    // block, so the checks after it read the file under normal conditions.
    const FullDiskOrHeldFile fault(profile.path(), 4000);
    run([&](GameSettingsView& view) {
      GameSettingsView::click(view.box("noTechsCheck"));
      QGuiApplication::clipboard()->setText(hugePort);
      view.port->setFocus();
      // Pasting puts the long number in at once instead of through 20000 key presses.
      view.port->paste();
      GameSettingsView::type(view.host, "Frag Fest");
      return view.pressOk();
    });
  }
  EXPECT_EQ(dir.read("yirl.ini"), before);
  EXPECT_EQ(text("Host"), "old");
  // This box's value would have fitted by itself; that its key is absent shows that no part of the
  // confirmation was stored.
  EXPECT_EQ(number("NoTech"), -999);
}

// "Extra engine arguments": OK refuses text the batch file would run, with
// a plain message and the dialog still open; usable text is stored as typed
// and shown again at the next opening.
TEST_F(GameOptions, extraEngineArgumentsAreRefusedWhenTheBatchFileWouldRunThemElseStored) {
  run([this](GameSettingsView& view) {
    QLineEdit* extra = child<QLineEdit>(view.dialog, "extraArgumentsEdit");
    // The buddy is the field that receives the focus when the label's shortcut is used.
    EXPECT_EQ(child<QLabel>(view.dialog, "extraArgumentsLabel")->buddy(), extra);
    GameSettingsView::type(extra, "+set x 1 & calc");
    // The result is ignored because this press is expected to be refused; the checks that follow
    // look at the open dialog.
    view.pressOk();
    EXPECT_TRUE(view.dialog.isVisible()) << "the refusal keeps the dialog open";
    EXPECT_EQ(platform.messages.size(), 1u);
    // ASSERT cannot be used in a function that returns a value, so at() guards the access: with no
    // message it throws instead of reading past the end.
    EXPECT_EQ(platform.messages.at(0).icon, MessageIcon::Information);
    EXPECT_EQ(platform.messages.at(0).text,
              "The extra engine arguments cannot hold & | < > ^ % or a line break: the batch file would run them "
              "as commands.");
    EXPECT_EQ(view.dialog.focusWidget(), extra) << "the focus goes to the text to mend";
    // Replaces the refused text. Single quotes and spaces are allowed and must come back
    // unchanged.
    GameSettingsView::type(extra, "+set name 'Big Bob'");
    return view.pressOk();
  });
  EXPECT_EQ(text("ExtraArguments"), "+set name 'Big Bob'");
  run([](GameSettingsView& view) {
    EXPECT_EQ(child<QLineEdit>(view.dialog, "extraArgumentsEdit")->text(), "+set name 'Big Bob'");
    return view.pressCancel();
  });
}

TEST_F(GameOptions, aPublicServerAddsItselfToTheBrowsersUdpMasters) {
  // Three kinds of entry: an address with a port, an HTTP list, and a name without a port.
  profile.WriteProfileString("Server Browser", "Masters", "127.0.0.1:27900, http://lists.example/?raw=2, m.example");
  run([](GameSettingsView& view) {
    QCheckBox* isPublic = view.box("publicCheck");
    EXPECT_EQ(isPublic->text(), "&Public (listed on master servers)");
    EXPECT_FALSE(isPublic->isEnabled()) << "only a dedicated server is listed";
    GameSettingsView::click(view.dedicated);
    EXPECT_TRUE(isPublic->isEnabled());
    GameSettingsView::click(isPublic);
    return view.pressOk();
  });
  EXPECT_EQ(number("Public"), 1);
  // The two UDP masters follow a single +setmaster, separated by a space; m.example is given port
  // 27900 because its entry names none.
  EXPECT_EQ(text("ServerSets"), "+set dedicated 1 +set public 1 +setmaster 127.0.0.1:27900 m.example:27900")
      << "HTTP lists take no announcements";

  run([](GameSettingsView& view) {
    EXPECT_TRUE(view.box("publicCheck")->isChecked());
    // The box was ticked and stored in the first run, so this checks that turning the dedicated
    // server off is enough to drop the announcement.
    GameSettingsView::click(view.dedicated);
    EXPECT_FALSE(view.box("publicCheck")->isEnabled());
    return view.pressOk();
  });
  EXPECT_EQ(text("ServerSets"), "") << "a game that is no dedicated server announces nothing";
}
