// Every dialog in the catalogue, as its caller opens it: usable from the
// keyboard alone and by a screen reader, and every text whole at its natural
// size and at the smallest size the user can give it. The suite also runs
// at twice the scale (the tests named scale2.*).
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "DialogCatalogue.h"
#include "support/DialogChecks.h"
#include "support/FakePlatform.h"

namespace {

class DialogSweepTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    dialog = openCatalogueDialog(GetParam(), context);
    ASSERT_TRUE(dialog) << GetParam();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  }

  SampleSetup setup;
  FakePlatform platform;
  AppContext context{setup.profile(), platform, setup.places()};
  std::unique_ptr<QDialog> dialog;
};

TEST_P(DialogSweepTest, EveryControlIsReachedByTabAndHasASpokenName) {
  const QStringList problems = keyboardAndReaderProblems(*dialog);
  EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST_P(DialogSweepTest, EscapeClosesTheDialog) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_P(DialogSweepTest, NoTextIsClippedAtTheNaturalOrTheSmallestSize) {
  EXPECT_TRUE(clippedControls(*dialog).isEmpty()) << clippedControls(*dialog).join('\n').toStdString();
  dialog->resize(dialog->minimumSize());
  QApplication::processEvents();
  EXPECT_TRUE(clippedControls(*dialog).isEmpty()) << "at the smallest size:\n"
                                                  << clippedControls(*dialog).join('\n').toStdString();
}

// Whatever a text edit feeds is one line of a file: a pasted line break
// would end that line and start another (a command of loader.cfg).
TEST_P(DialogSweepTest, EveryTextEditKeepsOneLine) {
  for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
    if (qobject_cast<QAbstractSpinBox*>(edit->parent())) continue;
    for (const QString& pasted : {QStringLiteral("7\nsv bnum 20"), QStringLiteral("8\rquit"), QStringLiteral("9\r\n")}) {
      edit->selectAll();
      edit->insert(pasted);
      EXPECT_FALSE(edit->text().contains(u'\n') || edit->text().contains(u'\r'))
          << GetParam() << ": " << edit->objectName().toStdString() << " took " << edit->text().toStdString();
      edit->setText(pasted);
      EXPECT_FALSE(edit->text().contains(u'\n') || edit->text().contains(u'\r'))
          << GetParam() << ": " << edit->objectName().toStdString() << " shows " << edit->text().toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllDialogs, DialogSweepTest, ::testing::ValuesIn(dialogNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
