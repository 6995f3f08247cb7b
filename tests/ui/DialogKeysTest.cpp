// Desktop keys in every dialog: Enter and Space press the focused push
// button; Enter anywhere else presses the dialog's default button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "game/GameSettings.h"
#include "roster/RosterWriter.h"
#include "settings/Profile.h"
#include "setups/SetupStore.h"
#include "support/FakePlatform.h"
#include "support/QtPrinters.h"
#include "support/StartedEngine.h"
#include "support/TempDir.h"
#include "ui/AppContext.h"
#include "ui/bots/CBotOptionsHelpDlg.h"
#include "ui/editor/CEditorDlg.h"
#include "ui/game/CGameSettingsDlg.h"
#include "ui/main/CAboutDlg.h"
#include "ui/main/CHelpDlg.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/main/WizardPages.h"
#include "ui/quickgame/CQuickGameDlg.h"
#include "ui/roster/CAddBotDlg.h"
#include "ui/roster/CBotSetupDlg.h"
#include "ui/roster/CGenerateBotDlg.h"
#include "ui/setups/CSetupNameDlg.h"

namespace {

// A push button by object name, or by its text for the unnamed buttons of a
// button box ("OK", "Cancel").
QPushButton* findButton(QDialog& dialog, const QString& name) {
  if (auto* named = dialog.findChild<QPushButton*>(name)) return named;
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == name) return button;
  // Null is not yet a failure: openFocused then looks for another kind of widget with that name,
  // such as an edit or a list.
  return nullptr;
}

// The reverse of findButton: it gives a button the same name the table of cases uses, so clicks
// can be compared with the table directly.
QString nameOf(const QPushButton* button) {
  return button->objectName().isEmpty() ? button->text() : button->objectName();
}

// The buttons of `dialog` that `press` clicked, in order.
QStringList clickedBy(QDialog& dialog, const std::function<void()>& press) {
  // Two buttons set off by one key give two entries, and a key that does nothing gives an empty
  // list, so comparing with a one-entry list checks for exactly one click.
  QStringList clicked;
  std::vector<QMetaObject::Connection> connections;
  // The buttons are collected before the press, so one that the press itself creates is not
  // watched.
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    connections.push_back(
        QObject::connect(button, &QPushButton::clicked, [&clicked, button] { clicked << nameOf(button); }));
  press();
  // The lambdas refer to the local list, so they must not stay connected after this function
  // returns.
  for (const auto& connection : connections) QObject::disconnect(connection);
  return clicked;
}

// Gives each test a temporary game folder and profile, and the table of dialogs that both tests
// walk through. Dialogs are opened through the table's `open` functions, so a new dialog is
// covered by adding a row to cases().
class DialogKeys : public ::testing::Test {
 protected:
  DialogKeys() {
    std::filesystem::current_path(dir.path());  // the roster's working copy
    profile.WriteProfileString("Setup", "ClientName", "Ranger");
    profile.WriteProfileString("Setup", "Q2PATH", dir.file("q2"));
    dir.write("q2/yir/yirl/readme.txt", "");
    // The editor case names this file as \yir\autoexec.cfg, relative to the Q2PATH folder set
    // above.
    dir.write("q2/yir/autoexec.cfg", "bind x +attack\n");
    dir.write("q2/yir/bots.cfg", "[BOTS]\n" + yirl::writtenBotLine({"Bob", "male", "grunt", 3, 2, 4, 1, 7}) + "\n");
  }
  // This body runs before the members are destroyed, so the process has left the temporary folder
  // by the time `dir` goes.
  ~DialogKeys() override { std::filesystem::current_path(previousDirectory); }

  // One dialog and what its keys should do. `open` is a function and not a dialog because a key
  // press can close or change the dialog, so each press needs a new one. Names are in the form
  // findButton takes: the object name, or the text of an unnamed button.
  struct Case {
    const char* dialog;
    std::function<std::unique_ptr<QDialog>()> open;
    QStringList buttons;    // every push button it shows
    QString defaultButton;  // what Enter presses elsewhere
    QStringList elsewhere;  // widgets that take Enter to the dialog
  };

  // The preparation inside a row's function runs at each opening, not when the table is built.
  // What it writes to the profile or the folder stays for the rows after it in the same test. The
  // last entry of `buttons` has a use of its own: EnterElsewherePressesTheDefaultButton focuses it
  // as the button that gives the focus up, so in a row with `elsewhere` widgets it should not be
  // the default button.
  std::vector<Case> cases() {
    return {
        {"main",
         [this] {
           // A saved setup, so that every button of the setups row can be pressed.
           yirl::SetupStore(yirl::setupsFolderFor(profile.path())).save("CTF", yirl::takeSetupSnapshot(profile));
           // "Find Servers..." asks no master and no network of this computer.
           profile.WriteProfileString("Server Browser", "Masters", "");
           profile.WriteProfileString("Server Browser", "LanAddresses", "");
           auto dialog = std::make_unique<CLauncherDlg>(context);
           // Called by hand before the dialog is shown; no other row makes this call.
           dialog->OnInitDialog();
           return dialog;
         },
         {"launchButton", "quitButton", "gameOptionsButton", "findServersButton", "botOptionsButton", "quickGameButton",
          "readmeButton", "autoexecButton", "launcherReadmeButton", "browseFolderButton", "helpButton", "addMapButton",
          "removeMapButton", "loadSetupButton", "saveSetupButton", "deleteSetupButton", "importSetupButton",
          "exportSetupButton", "createShortcutButton"},
         "launchButton",
         {"folderEdit", "playerNameEdit", "newMapNameEdit", "mapList"}},
        {"help", [] { return std::make_unique<CHelpDlg>(); }, {"okButton"}, "okButton", {}},
        {"about", [] { return std::make_unique<CAboutDlg>(); }, {"okButton"}, "okButton", {}},
        {"wizard welcome",
         [] { return std::make_unique<CWizardWelcomeDlg>(); },
         {"continueButton", "cancelButton"},
         "continueButton",
         {}},
        {"wizard name",
         [] { return std::make_unique<CWizardNameDlg>(); },
         {"continueButton", "cancelButton"},
         "continueButton",
         {"playerNameEdit"}},
        {"wizard folder", [this] { return folderPage({}); }, {"browseButton", "cancelButton"}, "browseButton", {}},
        {"wizard folder with found folders",
         [this] {
           // These paths are only handed to the page as the result of its search. With them a
           // third button is expected and Enter goes to useFolderButton; in the row above, with
           // nothing found, browseButton is the default.
           return folderPage({"/games/quake2", "/opt/quake2"});
         },
         {"useFolderButton", "browseButton", "cancelButton"},
         "useFolderButton",
         {"foundFoldersList"}},
        {"wizard final",
         [] { return std::make_unique<CWizardFinalDlg>(nullptr, QString()); },
         {"runButton", "backButton"},
         "runButton",
         {}},
        {"game settings",
         [this] { return std::make_unique<CGameSettingsDlg>(yirl::GameSettings{}, platform); },
         {"OK", "Cancel", "queryButton"},
         "OK",
         {"hostEdit", "ip1Edit", "fallingDamageCheck", "engineCombo"}},
        {"editor",
         [this] { return std::make_unique<CEditorDlg>(context, "\\yir\\autoexec.cfg"); },
         {"saveButton", "exitButton"},
         "saveButton",
         {}},
        {"bot setup",
         [this] { return std::make_unique<CBotSetupDlg>(context); },
         {"doneButton", "addBotButton", "generateBotButton", "deleteBotButton", "addModelButton", "removeModelButton",
          "addSkinButton", "removeSkinButton"},
         "doneButton",
         {"botList", "aggressionSlider"}},
        {"add bot",
         [this] { return std::make_unique<CAddBotDlg>(context); },
         {"addButton", "cancelButton"},
         "addButton",
         {"newNameEdit"}},
        {"generate bot",
         [] { return std::make_unique<CGenerateBotDlg>(yirl::SkillRange{}); },
         {"generateButton", "cancelButton"},
         "generateButton",
         {"lowestSkillSpin", "highestSkillSpin"}},
        {"setup name",
         [this] { return std::make_unique<CSetupNameDlg>(platform, QStringLiteral("CTF night")); },
         {"Save", "Cancel"},
         "Save",
         {"nameEdit"}},
        {"bot options help", [] { return std::make_unique<CBotOptionsHelpDlg>(); }, {"okButton"}, "okButton", {}},
        {"quick game",
         [this] {
           // An engine, so that Start can be pressed; one bot of the three
           // per team asked for, so that "Generate missing bots" shows
           // (also after a press of it generated the others).
           dir.write("q2/yir/bots.cfg",
                     "[BOTS]\n" + yirl::writtenBotLine({"Bob", "male", "grunt", 3, 2, 4, 1, 7}) + "\n");
           engineTheLaunchStarts(dir, profile);
           return std::make_unique<CQuickGameDlg>(context);
         },
         {"startButton", "cancelButton", "saveSetupButton", "generateBotsButton"},
         "startButton",
         {"mapList", "botsSpin", "skillFromSpin", "modeCombo", "teamCombo"}},
    };
  }

  // The wizard's folder page once it found `found`.
  std::unique_ptr<QDialog> folderPage(std::vector<std::string> found) {
    // A copy, so the replaced search applies to this page and the fixture's context keeps its own.
    AppContext finding = context;
    finding.scans.quake2Folders = [found](const yirl::SystemPlaces&) { return found; };
    auto page = std::make_unique<CWizardFolderDlg>(nullptr, finding);
    // The page's buttons depend on what was found, so they are compared only after the search has
    // ended. ASSERT_TRUE cannot be used in a function that returns a value; on a timeout the
    // failure is recorded and the page is still returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->looking(); }));
    return page;
  }

  // Opens the dialog as the user sees it and puts the focus on `name`.
  static QWidget* openFocused(std::unique_ptr<QDialog>& dialog, const Case& c, const QString& name) {
    // The dialog goes to the caller through the reference, so the returned widget stays valid as
    // long as the caller keeps it. Null means that the window did not become active, that no
    // widget has the name, or that the widget did not take the focus.
    dialog = c.open();
    dialog->show();
    dialog->activateWindow();
    // QApplication::focusWidget() reports a widget of the active window, so the focus can be set
    // and checked only after the activation has arrived.
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog.get(); })) return nullptr;
    QWidget* widget = findButton(*dialog, name);
    if (!widget) widget = dialog->findChild<QWidget*>(name);
    if (!widget) return nullptr;
    widget->setFocus(Qt::TabFocusReason);
    // A disabled widget refuses the focus, so a button that could not be pressed is reported here
    // and not as a missing click.
    return QApplication::focusWidget() == widget ? widget : nullptr;
  }

  // The order of these members matters. The working folder is remembered before the constructor's
  // body changes it, `dir` exists before the profile takes its path from it, and the context is
  // built from the profile and the platform.
  std::filesystem::path previousDirectory = std::filesystem::current_path();
  TempDir dir;
  yirl::Profile profile{dir.file("yirl.ini")};
  FakePlatform platform;
  AppContext context{profile, platform};
};

}  // namespace

// Checks first that the table is complete, then opens a new dialog for each pair of button and
// key. For "bot setup", with 8 buttons and 3 keys, that makes 24 dialogs besides the probe.
TEST_F(DialogKeys, EnterAndSpacePressTheFocusedButton) {
  const std::pair<const char*, Qt::Key> keys[] = {
      {"Enter", Qt::Key_Return}, {"keypad Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}};
  for (const Case& c : cases()) {
    std::unique_ptr<QDialog> probe = c.open();
    QStringList shown;
    // The probe is never shown, so isVisible() would be false for all its buttons; isHidden() is
    // true only for those hidden explicitly.
    for (QPushButton* button : probe->findChildren<QPushButton*>())
      if (!button->isHidden()) shown << nameOf(button);
    // Compared as sets, so the order of the buttons in the table does not matter here. A button
    // added to a dialog but not to its row fails at this point, where it would otherwise go
    // untested.
    EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()), QSet<QString>(c.buttons.begin(), c.buttons.end()))
        << c.dialog << ": the table names every button";
    probe.reset();

    for (const QString& name : c.buttons) {
      for (const auto& [keyName, key] : keys) {
        std::unique_ptr<QDialog> dialog;
        QWidget* focused = openFocused(dialog, c, name);
        ASSERT_NE(focused, nullptr) << c.dialog << " " << name.toStdString();
        // Qt marks keys from the keypad with this modifier, so the event looks like one from a
        // real keypad.
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        // `key` is a structured binding, which C++17 does not let a lambda capture directly, hence
        // the copy. keyClick sends both press and release; a Qt button acts on Space only at the
        // release.
        EXPECT_EQ(clickedBy(*dialog, [&, key = key] { QTest::keyClick(focused, key, modifiers); }), QStringList{name})
            << c.dialog << ": " << keyName << " on " << name.toStdString();
      }
    }
  }
}

// Enter is pressed in a new dialog for each `elsewhere` widget, and the one click expected is the
// default button's. Rows without such widgets, like "help", check nothing here.
TEST_F(DialogKeys, EnterElsewherePressesTheDefaultButton) {
  for (const Case& c : cases()) {
    for (const QString& name : c.elsewhere) {
      std::unique_ptr<QDialog> dialog;
      QWidget* focused = openFocused(dialog, c, name);
      ASSERT_NE(focused, nullptr) << c.dialog << " " << name.toStdString();
      EXPECT_EQ(clickedBy(*dialog, [&] { QTest::keyClick(focused, Qt::Key_Return); }), QStringList{c.defaultButton})
          << c.dialog << ": Enter in " << name.toStdString();
    }
    // After a button had the focus and gave it up, Enter goes to the default button again.
    if (c.elsewhere.isEmpty() || c.buttons.size() < 2) continue;
    std::unique_ptr<QDialog> dialog;
    // In Qt a focused auto-default button takes over as the default while it has the focus. For
    // "add bot", cancelButton gets the focus, then newNameEdit, and Enter must click addButton
    // again and not cancelButton.
    QWidget* other = openFocused(dialog, c, c.buttons.last());
    ASSERT_NE(other, nullptr);
    // The loop above has already found and focused this widget in an earlier dialog of the same
    // row, or the test would have ended there.
    QWidget* edit = dialog->findChild<QWidget*>(c.elsewhere.first());
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(clickedBy(*dialog, [&] { QTest::keyClick(edit, Qt::Key_Return); }), QStringList{c.defaultButton})
        << c.dialog << ": after " << c.buttons.last().toStdString();
  }
}
