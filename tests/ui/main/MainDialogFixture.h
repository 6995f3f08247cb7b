// A main dialog on a fresh profile with a scripted desktop.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "settings/Profile.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "ui/AppContext.h"

class MainDialogFixture : public ::testing::Test {
 protected:
  TempDir dir;
  yirl::Profile profile{dir.file("config/yirl.ini")};
  FakePlatform platform;
  // No game or engine of this computer leaks in: an empty home, no PATH.
  AppContext context{profile, platform, yirl::SystemPlaces{dir.file("home"), "", {}, dir.file("home/.local/share")}};

  // A Quake II folder with the mod's folders, as a finished setup leaves it.
  std::string makeGameFolder() {
    dir.write("Quake2/yir/yirl/readme.txt", "");
    return dir.file("Quake2");
  }
  void storeFinishedSetup(const std::string& name = "Ranger") {
    profile.WriteProfileString("Setup", "ClientName", name);
    profile.WriteProfileString("Setup", "Q2PATH", makeGameFolder());
  }
  std::string stored(const char* section, const char* key) {
    return profile.GetProfileString(section, key, "<missing>");
  }

  template <typename T>
  static T* child(QWidget& parent, const char* name) {
    T* widget = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  static void click(QWidget& parent, const char* button) {
    QTest::mouseClick(child<QPushButton>(parent, button), Qt::LeftButton);
  }
  // Picks an entry the way a user does: open the list, go to the entry,
  // press Enter. (A click into a long popup may land on the entry that
  // scrolling has put under it.)
  static void choose(QComboBox* list, int index) {
    QTest::mouseClick(list, Qt::LeftButton);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(list->currentIndex(), index);
  }
  // A scripted modal run: click the named button and report the result.
  static std::function<int(QDialog&)> clicking(const char* button) {
    return [button](QDialog& dialog) {
      click(dialog, button);
      return dialog.result();
    };
  }
};
