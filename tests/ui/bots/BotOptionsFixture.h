// The bot options opened the way the user opens them: a main dialog on a
// profile and Quake II folder of the test's own, whose "YIR\nOptions"
// button runs them through a scripted platform.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <functional>

#include "bots/ProcessWide.h"
#include "roster/RosterWriter.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "ui/AppContext.h"
#include "ui/bots/CBotOptionsDlg.h"
#include "ui/main/CLauncherDlg.h"

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

class BotOptionsFixture : public ::testing::Test {
 protected:
  BotOptionsFixture() {
    std::filesystem::current_path(dir.path());  // the roster's working copy goes here
    profile.WriteProfileString("Setup", "Q2PATH", dir.file("q2"));
    yirl::BotToEdit = "left over";
  }
  ~BotOptionsFixture() override {
    yirl::BotToEdit.clear();
    std::filesystem::current_path(previousDirectory);
  }

  void writeRoster(std::initializer_list<const char*> names) {
    std::string records = "[BOTS]\n";
    for (const char* name : names) records += yirl::writtenBotLine({name, "male", "grunt", 3, 3, 3, 3, 5}) + "\n";
    dir.write("q2/yir/bots.cfg", records);
  }
  void storeContainer(const char* section, std::initializer_list<const char*> names) {
    profile.WriteProfileInt(section, "total", int(names.size()));
    int position = 1;
    for (const char* name : names) profile.WriteProfileString(section, std::to_string(position++), name);
  }

  // Clicks the main dialog's "YIR\nOptions" button and, while the bot
  // options are open and active, runs `use`; then closes them with the
  // named button unless `use` closed them already. Returns their result.
  int withBotOptions(const std::function<void()>& use, const char* closeButton = "cancelButton") {
    CLauncherDlg launcher(context);
    launcher.show();
    int result = -1;
    platform.dialogs.push_back([&](QDialog& shown) {
      dialog = dynamic_cast<CBotOptionsDlg*>(&shown);
      EXPECT_NE(dialog, nullptr);
      if (!dialog) return int(QDialog::Rejected);
      shown.activateWindow();
      EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &shown; }));
      use();
      if (shown.isVisible()) click(closeButton);
      result = shown.result();
      dialog = nullptr;
      return result;
    });
    QTest::mouseClick(launcher.findChild<QPushButton*>("botOptionsButton"), Qt::LeftButton);
    EXPECT_TRUE(platform.dialogs.empty()) << "the bot options did not open";
    return result;
  }

  template <typename Widget>
  Widget& child(const char* name) const {
    Widget* widget = dialog->findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) throw std::runtime_error(std::string("no widget ") + name);
    return *widget;
  }
  QListWidget& list(const char* name) const { return child<QListWidget>(name); }
  QComboBox& combo(const char* name) const { return child<QComboBox>(name); }
  bool checked(const char* name) const { return child<QAbstractButton>(name).isChecked(); }
  QString label(const char* name) const { return child<QLabel>(name).text(); }
  // A check box or radio button answers a click on its box and caption
  // only, so those are clicked near their left edge.
  void click(const char* name) const {
    QAbstractButton& button = child<QAbstractButton>(name);
    const bool boxed = qobject_cast<QCheckBox*>(&button) || qobject_cast<QRadioButton*>(&button);
    QTest::mouseClick(&button, Qt::LeftButton, {}, boxed ? QPoint(6, button.height() / 2) : button.rect().center());
  }

  static QStringList itemsOf(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
    return items;
  }
  // A click or double-click on the row's entry, as the mouse gives it.
  void clickEntry(const char* listName, int row) const {
    QListWidget& l = list(listName);
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.visualItemRect(l.item(row)).center());
  }
  void doubleClickEntry(const char* listName, int row) const {
    QListWidget& l = list(listName);
    const QPoint at = l.visualItemRect(l.item(row)).center();
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(l.viewport(), Qt::LeftButton, {}, at);
  }
  // The user opens the list and chooses the entry at `index`.
  void pick(const char* comboName, int index) const {
    QComboBox& list = combo(comboName);
    QTest::mouseClick(&list, Qt::LeftButton);
    QAbstractItemView* view = list.view();
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
  }
  QStringList messageTexts() const {
    QStringList texts;
    for (const auto& message : platform.messages) texts << message.text;
    return texts;
  }
  std::string stored(const char* section, const char* key) const {
    return profile.GetProfileString(section, key, "<missing>");
  }

  std::filesystem::path previousDirectory = std::filesystem::current_path();
  TempDir dir;
  yirl::Profile profile{dir.file("yirl.ini")};
  FakePlatform platform;
  AppContext context{profile, platform};
  CBotOptionsDlg* dialog = nullptr;  // while the bot options are open
};
