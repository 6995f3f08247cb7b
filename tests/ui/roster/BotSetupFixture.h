// A bot setup dialog on a roster of the test's own: a Quake II folder in a
// temporary folder, which is also the current directory for the working
// copy, and a scripted platform.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "bots/ProcessWide.h"
#include "files/FileIo.h"
#include "roster/RosterWriter.h"
#include "support/FakePlatform.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"
#include "ui/AppContext.h"
#include "ui/roster/CBotSetupDlg.h"

class BotSetupFixture : public ::testing::Test {
 public:
  // The line bots.cfg holds for such a bot.
  static std::string line(const std::string& name, const std::string& model, const std::string& skin, int aggression,
                          int agility, int accuracy, int cunning, int weapon) {
    return yirl::writtenBotLine({name, model, skin, aggression, agility, accuracy, cunning, weapon}) + "\n";
  }

 protected:
  BotSetupFixture() {
    std::filesystem::current_path(dir.path());
    profile.WriteProfileString("Setup", "Q2PATH", dir.file("q2"));
    yirl::BotToEdit.clear();
  }
  ~BotSetupFixture() override {
    yirl::BotToEdit.clear();
    std::filesystem::current_path(previousDirectory);
  }

  void writeRoster(const std::string& records) { dir.write("q2/yir/bots.cfg", "// our bots\n[BOTS]\n" + records); }
  std::string roster() const { return dir.read("q2/yir/bots.cfg"); }

  // Opens the dialog as the user sees it: shown and active.
  CBotSetupDlg& open() {
    dialog = std::make_unique<CBotSetupDlg>(context);
    dialog->show();
    EXPECT_TRUE(activate(*dialog));
    return *dialog;
  }

  // Makes a shown window the active one, as a click on it would, and waits
  // until the application has given it the keyboard focus.
  static bool activate(QWidget& window) {
    window.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
  }

  template <typename Widget>
  Widget& child(const char* name) {
    Widget* widget = dialog->findChild<Widget*>(name);
    if (!widget) throw std::runtime_error(std::string("no widget ") + name);
    return *widget;
  }
  QComboBox& botList() { return child<QComboBox>("botList"); }
  QComboBox& modelList() { return child<QComboBox>("modelList"); }
  QComboBox& skinList() { return child<QComboBox>("skinList"); }
  QSlider& slider(const char* name) { return child<QSlider>(name); }
  QString label(const char* name) { return child<QLabel>(name).text(); }
  void click(const char* buttonName) { QTest::mouseClick(&child<QPushButton>(buttonName), Qt::LeftButton); }

  // The user picks a bot with the mouse: a click on the list gives it the
  // focus and opens it, then the entry is chosen from the open list.
  void pickBot(int index) {
    QTest::mouseClick(&botList(), Qt::LeftButton);
    QAbstractItemView* view = botList().view();
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
  }

  std::vector<QString> messageTexts() const {
    std::vector<QString> texts;
    for (const auto& message : platform.messages) texts.push_back(message.text);
    return texts;
  }

  std::filesystem::path previousDirectory = std::filesystem::current_path();
  TempDir dir;
  yirl::Profile profile{dir.file("yirl.ini")};
  FakePlatform platform;
  AppContext context{profile, platform};
  std::unique_ptr<CBotSetupDlg> dialog;
};
