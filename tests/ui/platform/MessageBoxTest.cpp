/*
 * Checks the message boxes that the make functions build: each test makes a box without a parent,
 * shows it where a key matters, sends the key straight to it and reads which button counts as
 * clicked. The boxes are only shown, not run with an event loop of their own, so a test goes on at
 * once after show().
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/QtPrinters.h"
#include "ui/platform/QtPlatformServices.h"

TEST(MessageBox, ShowsTheTextAsWrittenNeverAsMarkup) {
  const QString text = "Are you sure you want to delete <u>Bo</u> & <b>co</b>?\nSecond line";
  for (const MessageIcon icon : {MessageIcon::None, MessageIcon::Information, MessageIcon::Question}) {
    const auto box = makeMessageBox(nullptr, text, icon, QString(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    // qt_msgbox_label is the object name Qt gives the label that draws the text; box and label
    // each have a text format, so both are looked at.
    const QLabel* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), text);
  }
}

TEST(MessageBox, CarriesTheApplicationsNameUnlessItHasATitle) {
  EXPECT_EQ(makeMessageBox(nullptr, "x", MessageIcon::None, QString(), QMessageBox::Ok)->windowTitle(), "YIRL");
  const auto box = makeMessageBox(nullptr, "x", MessageIcon::Information, "Own", QMessageBox::Ok);
  EXPECT_EQ(box->windowTitle(), "Own");
  EXPECT_EQ(box->icon(), QMessageBox::Information);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
}

TEST(MessageBox, EnterGivesTheQuestionsDefaultAnswer) {
  for (const bool yesByDefault : {true, false}) {
    const auto box = makeQuestionBox(nullptr, "Is 'x' a CTF map?", MessageIcon::Question, "Map Type", yesByDefault);
    const QMessageBox::StandardButton expected = yesByDefault ? QMessageBox::Yes : QMessageBox::No;
    // With yesByDefault false the expected button is No, so Return must follow the default and not
    // simply the affirmative button.
    EXPECT_EQ(box->defaultButton(), box->button(expected));
    box->show();
    QTest::keyClick(box.get(), Qt::Key_Return);
    EXPECT_EQ(box->clickedButton(), box->button(expected)) << yesByDefault;
  }
}

TEST(MessageBox, UnsavedChangesAreSavedByEnterAndKeptByEscape) {
  for (const auto& [key, expected] :
       {std::pair{Qt::Key_Return, QMessageBox::Save}, std::pair{Qt::Key_Escape, QMessageBox::Cancel}}) {
    const auto box = makeSaveChangesBox(nullptr, "The file\nmaps.cfg\nhas changes that are not saved.");
    EXPECT_EQ(box->standardButtons(), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box->show();
    QTest::keyClick(box.get(), key);
    EXPECT_EQ(box->clickedButton(), box->button(expected)) << key;
  }
}

TEST(MessageBox, AChoiceIsTheFirstButtonByEnterAndTheLastByEscape) {
  const QStringList choices{"&Show It", "S&top It and Start Anew", "Cancel"};
  // Positions count from 0: Return must give choice 0, and Escape choice 2, the last of the three.
  for (const auto& [key, expected] : {std::pair{Qt::Key_Return, 0}, std::pair{Qt::Key_Escape, 2}}) {
    const auto box = makeChoiceBox(nullptr, "The dedicated server YIRL started is still running.", choices);
    ASSERT_EQ(box->buttons().size(), 3);
    box->show();
    QTest::keyClick(box.get(), key);
    ASSERT_NE(box->clickedButton(), nullptr) << key;
    EXPECT_EQ(box->clickedButton()->text(), choices[expected]) << key;
    // The property holds the position in choices; one that is not set would read as 0, so Escape's
    // 2 is what shows it is stored.
    EXPECT_EQ(box->clickedButton()->property("choice").toInt(), expected) << key;
  }
}
