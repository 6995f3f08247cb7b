#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "support/DialogChecks.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "ui/game/GameOptions.h"

class EngineChoiceTest : public ::testing::Test {
 protected:
  // A Quake II folder with its own engine and the Windows game, and a PATH
  // with an engine and wine.
  void SetUp() override {
    folderEngine = program("Quake2/yquake2");
    // Written without the execute bit, yet still offered, since wine runs it.
    exe = dir.write("Quake2/quake2.exe", "MZ");
    pathEngine = program("bin/quake2");
    program("bin/wine");
    profile.WriteProfileString("Setup", "Q2PATH", dir.file("Quake2"));
  }
  std::string program(const std::string& relative, mode_t mode = 0755) {
    const std::string path = dir.write(relative, "#!/bin/sh\n");
    // chmod sets the mode exactly, where a mode given at creation would be cut by the umask.
    chmod(path.c_str(), mode);
    return path;
  }

  // Opens the game settings, lets `user` act on the engine box, then
  // presses OK (or Cancel) and notes what the box offered.
  void run(const std::function<void(QComboBox*)>& user, bool ok = true) {
    platform.dialogs.push_back([&](QDialog& dialog) {
      auto* combo = dialog.findChild<QComboBox*>("engineCombo");
      // Noted before the user acts, while the shown text is read after the keys and before the
      // button closes the dialog.
      offered.clear();
      for (int i = 0; i < combo->count(); ++i) offered << combo->itemText(i);
      combo->setFocus();
      user(combo);
      shown = combo->currentText();
      auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
      QTest::mouseClick(buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
      return dialog.result();
    });
    runGameOptions(context, nullptr);
  }
  static void key(QComboBox* combo, Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(combo, key);
  }
  // The fallback tells a setting that was never written from one stored as empty, which means
  // automatic.
  std::string stored() { return profile.GetProfileString("Setup", "Engine", "<missing>"); }
  QString q(const std::string& text) { return QString::fromStdString(text); }

  TempDir dir;
  yirl::Profile profile{dir.file("yirl.ini")};
  FakePlatform platform;
  // Home and the program folder both lie in the temporary directory, so engines installed on the
  // machine stay out of the exact list expected below.
  AppContext context{profile, platform, yirl::SystemPlaces{dir.file("home"), dir.file("bin"), {}, ""}};
  std::string folderEngine, exe, pathEngine;
  QStringList offered;
  QString shown;
};

// On Windows cmd.BAT starts the Quake II folder's quake2.exe: no engine is
// offered (the box is hidden), the extra engine arguments beside it are,
// and an engine stored on Linux is kept as it stands.
TEST_F(EngineChoiceTest, OffersAutomaticTheEnginesFoundAndOtherAndStoresWhatIsChosen) {
#ifdef _WIN32
  bool extraShown = false;
  run([&](QComboBox* combo) {
    EXPECT_FALSE(combo->isVisibleTo(combo->window()));
    extraShown = combo->window()->findChild<QLineEdit*>("extraArgumentsEdit")->isVisible();
  });
  EXPECT_TRUE(offered.isEmpty()) << offered.join(", ").toStdString();
  EXPECT_TRUE(extraShown) << "the extra engine arguments are the batch file's";
  EXPECT_EQ(stored(), "<missing>") << "OK stores no engine";
#else
  run([](QComboBox*) {});
  EXPECT_EQ(offered,
            (QStringList{"automatic", q(folderEngine), q(pathEngine), q(exe) + " (through wine)", "Other..."}));
  EXPECT_EQ(shown, "automatic");
  EXPECT_EQ(stored(), "<missing>") << "an unchanged choice writes nothing";

  run([](QComboBox* combo) { key(combo, Qt::Key_Down, 2); });
  EXPECT_EQ(stored(), pathEngine);
  run([](QComboBox* combo) { key(combo, Qt::Key_Down); }, /*ok=*/false);
  EXPECT_EQ(stored(), pathEngine) << "Cancel stores nothing";
  EXPECT_EQ(shown, q(exe) + " (through wine)") << "the stored engine was shown selected";
  run([](QComboBox* combo) { key(combo, Qt::Key_Home); });
  EXPECT_EQ(stored(), "") << "automatic";
#endif
}

TEST_F(EngineChoiceTest, OtherChecksTheChosenFileAndKeepsTheChoiceWhenItCannotServe) {
#ifdef _WIN32
  // Nothing to choose: Tab never reaches the box, and no file chooser opens.
  run([&](QComboBox* combo) {
    QWidget* dialog = combo->window();
    QWidget* extra = dialog->findChild<QLineEdit*>("extraArgumentsEdit");
    bool reachedExtra = false;
    for (int i = 0; i < 60; ++i) {
      QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Tab);
      EXPECT_NE(dialog->focusWidget(), combo);
      reachedExtra |= dialog->focusWidget() == extra;
    }
    EXPECT_TRUE(reachedExtra);
  });
  EXPECT_TRUE(platform.fileTitles.empty());
  EXPECT_EQ(stored(), "<missing>");
#else
  const std::string notMarked = program("engines/q2pro", 0644);
  const std::string good = program("engines/q2pro-good");
  platform.files = {"", q(notMarked), q(good)};
  run([&](QComboBox* combo) {
    key(combo, Qt::Key_Down);  // the folder's engine
    for (int attempt = 0; attempt < 3; ++attempt) {
      key(combo, Qt::Key_End);  // "Other..."
      if (attempt < 2) {
        EXPECT_EQ(combo->currentText(), q(folderEngine)) << "attempt " << attempt;
      }
    }
  });
  EXPECT_EQ(platform.fileTitles.size(), 3u);
  ASSERT_EQ(platform.messages.size(), 1u) << "a cancelled chooser says nothing";
  EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
  EXPECT_TRUE(platform.messages[0].text.contains(q(notMarked))) << platform.messages[0].text.toStdString();
  EXPECT_TRUE(platform.messages[0].text.contains("chmod +x"));
  EXPECT_EQ(shown, q(good));
  EXPECT_EQ(stored(), good);

  run([](QComboBox*) {});
  EXPECT_EQ(offered.indexOf(q(good)), offered.size() - 2) << "a chosen engine is offered again, before Other...";
#endif
}

TEST_F(EngineChoiceTest, AHandWrittenSettingIsShownAndKeptAsWritten) {
  dir.write("yirl.ini", "[Setup]\nQ2PATH=" + dir.file("Quake2") + "\nEngine = /opt/q2/engine \n");
  run([](QComboBox*) {});
#ifdef _WIN32
  EXPECT_TRUE(offered.isEmpty()) << "kept, not shown";
#else
  EXPECT_EQ(shown, "/opt/q2/engine");
  EXPECT_EQ(offered.back(), "Other...");
#endif
  EXPECT_EQ(stored(), " /opt/q2/engine ");
}

// Each engine's full path in its tooltip in the open list, as the file is
// named, also when the name holds what Qt would draw as markup. On Windows
// no list opens: the box is hidden.
TEST_F(EngineChoiceTest, EachEnginesTooltipShowsItsPathAsItIs) {
#ifdef _WIN32
  profile.WriteProfileString("Setup", "Engine", "/opt/<b>quake2");
  run([](QComboBox* combo) {
    combo->showPopup();
    EXPECT_FALSE(combo->view()->isVisible());
  });
  EXPECT_TRUE(offered.isEmpty());
#else
  for (const std::string engine : {"/opt/<b>quake2", "/opt/quake2 &lt;beta&gt;"}) {
    profile.WriteProfileString("Setup", "Engine", engine);
    QStringList tips;
    run([&](QComboBox* combo) {
      combo->showPopup();
      QAbstractItemView* view = combo->view();
      for (int row = 0; row < combo->count(); ++row)
        tips << shownToolTip(view->viewport(), view->visualRect(combo->model()->index(row, 0)).center());
      combo->hidePopup();
    });
    EXPECT_TRUE(tips.contains(q(engine))) << engine << " among " << tips.join(" | ").toStdString();
    EXPECT_TRUE(tips.contains(q(folderEngine))) << tips.join(" | ").toStdString();
  }
#endif
}
