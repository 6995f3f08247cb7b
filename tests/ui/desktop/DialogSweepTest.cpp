// Every dialog in the catalogue, as its caller opens it: usable from the
// keyboard alone and by a screen reader, and every text whole at its natural
// size and at the smallest size the user can give it, with the default font
// and with one a quarter larger, on a 1366x768 screen under a desktop panel.
// The suite also runs at the 1.25 scale on that screen (the tests named
// scale125.*) and at twice the scale on a screen twice as large (scale2.*).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>
#include <tuple>

#include "DialogCatalogue.h"
#include "support/DialogChecks.h"
#include "support/FakePlatform.h"
#include "ui/platform/QtPlatformServices.h"

namespace {

// What a title bar takes above a window: the suite's screens model the room
// a desktop panel leaves, not the window manager's frame.
constexpr int kTitleBar = 32;

// A dialog of the catalogue, shown and active; `fontScale` sizes the
// application font for the dialog's life.
class OpenDialog {
 public:
  OpenDialog(const std::string& name, double fontScale) : font_(QApplication::font()) {
    QFont larger = font_;
    larger.setPointSizeF(font_.pointSizeF() * fontScale);
    QApplication::setFont(larger);
    dialog = openCatalogueDialog(name, context);
    if (!dialog) return;
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    active = QTest::qWaitForWindowActive(dialog.get());
  }
  ~OpenDialog() {
    dialog.reset();
    QApplication::setFont(font_);
  }

  SampleSetup setup;
  FakePlatform platform;
  AppContext context{setup.profile(), platform, setup.places()};
  std::unique_ptr<QDialog> dialog;
  bool active = false;

 private:
  QFont font_;
};

std::string testName(std::string name) {
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

class DialogSweepTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(open.dialog) << GetParam();
    ASSERT_TRUE(open.active);
  }

  OpenDialog open{GetParam(), 1.0};
  QDialog& dialog() { return *open.dialog; }
};

TEST_P(DialogSweepTest, EveryControlIsReachedByTabAndHasASpokenName) {
  const QStringList problems = keyboardAndReaderProblems(dialog());
  EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

// Tab reads the dialog as the eye does: top to bottom, left to right
// within a row, a column of groups before the next.
TEST_P(DialogSweepTest, TabFollowsTheScreen) {
  const QStringList problems = tabOrderProblems(dialog());
  EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

TEST_P(DialogSweepTest, EscapeClosesTheDialog) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_EQ(dialog().result(), QDialog::Rejected);
}

// Whatever a text edit feeds is one line of a file: a pasted line break
// would end that line and start another (a command of loader.cfg).
TEST_P(DialogSweepTest, EveryTextEditKeepsOneLine) {
  for (QLineEdit* edit : dialog().findChildren<QLineEdit*>()) {
    if (qobject_cast<QAbstractSpinBox*>(edit->parent())) continue;
    // A masked edit cannot show a cut: its OK refuses a line break instead (ServerJoinTest).
    if (edit->echoMode() == QLineEdit::Password) continue;
    for (const QString& pasted :
         {QStringLiteral("7\nsv bnum 20"), QStringLiteral("8\rquit"), QStringLiteral("9\r\n")}) {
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

// The documentation domains (example.org and its kin) never exist: an
// address there sends the player nowhere.
TEST_P(DialogSweepTest, ShowsNoAddressThatDoesNotExist) {
  const QRegularExpression madeUp(QStringLiteral("example\\.(org|com|net)"), QRegularExpression::CaseInsensitiveOption);
  for (QWidget* widget : dialog().findChildren<QWidget*>()) {
    const auto* label = qobject_cast<QLabel*>(widget);
    const QString shown = (label ? label->text() : QString()) + u' ' + widget->toolTip();
    EXPECT_FALSE(shown.contains(madeUp)) << GetParam() << ": " << widget->objectName().toStdString() << " shows "
                                         << shown.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(AllDialogs, DialogSweepTest, ::testing::ValuesIn(dialogNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return testName(info.param); });

// The dialog and the font scale it opens with.
class DialogSizeTest : public ::testing::TestWithParam<std::tuple<std::string, double>> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(open.dialog) << std::get<0>(GetParam());
    ASSERT_TRUE(open.active);
  }

  OpenDialog open{std::get<0>(GetParam()), std::get<1>(GetParam())};
  QDialog& dialog() { return *open.dialog; }
};

// On the screen the suite runs on (tests/CMakeLists.txt: 1366x768 under a
// desktop panel at 1x and 1.25x, twice that at 2x), title bar and all.
TEST_P(DialogSizeTest, OpensWhollyOnTheScreen) {
  const QSize screen = dialog().screen()->availableGeometry().size();
  const QSize opened = dialog().frameGeometry().size() + QSize(0, kTitleBar);
  EXPECT_LE(opened.width(), screen.width()) << "opens " << opened.width() << "x" << opened.height() << " on "
                                            << screen.width() << "x" << screen.height();
  EXPECT_LE(opened.height(), screen.height()) << "opens " << opened.width() << "x" << opened.height() << " on "
                                              << screen.width() << "x" << screen.height();
}

// A dialog that scrolls on a small screen shows the control with the focus:
// the first, and each that Tab reaches.
TEST_P(DialogSizeTest, TabBringsEachControlIntoView) {
  QWidget* const first = QApplication::focusWidget();
  QWidget* control = first;
  for (int presses = 0; control && presses < 200; ++presses) {
    const QRect shown = control->visibleRegion().boundingRect();
    EXPECT_EQ(shown.size(), control->size()) << control->objectName().toStdString() << " shows " << shown.width()
                                             << "x" << shown.height() << " of " << control->width() << "x"
                                             << control->height();
    QTest::keyClick(control, Qt::Key_Tab);
    control = QApplication::focusWidget();
    if (control == first) break;
  }
}

TEST_P(DialogSizeTest, NoTextIsClippedAtTheNaturalOrTheSmallestSize) {
  EXPECT_TRUE(clippedControls(dialog()).isEmpty()) << clippedControls(dialog()).join('\n').toStdString();
  dialog().resize(dialog().minimumSize());
  QApplication::processEvents();
  EXPECT_TRUE(clippedControls(dialog()).isEmpty()) << "at the smallest size:\n"
                                                   << clippedControls(dialog()).join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(AllDialogs, DialogSizeTest,
                         ::testing::Combine(::testing::ValuesIn(dialogNames()), ::testing::Values(1.0, 1.25)),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, double>>& info) {
                           const int percent = static_cast<int>(std::get<1>(info.param) * 100 + 0.5);
                           return testName(std::get<0>(info.param)) + "_font" + std::to_string(percent);
                         });

// A style that gives OK, Cancel, Yes and No icons, as desktop themes do.
class IconButtonsStyle : public QProxyStyle {
 public:
  IconButtonsStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// Made the application's style for the life of a test.
class IconButtonsStyleInUse {
 public:
  IconButtonsStyleInUse() : previous_(QApplication::style()->name()) { QApplication::setStyle(new IconButtonsStyle); }
  ~IconButtonsStyleInUse() { QApplication::setStyle(QStyleFactory::create(previous_)); }

 private:
  QString previous_;
};

QStringList buttonsWithIcons(QWidget& window) {
  QStringList found;
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (!button->icon().isNull()) found << button->text();
  return found;
}

// OK, Cancel, Yes and No show their captions only, whatever icons the
// desktop's theme would give them.
class DialogButtonsTest : public ::testing::TestWithParam<std::string> {
 protected:
  IconButtonsStyleInUse style;
  OpenDialog open{GetParam(), 1.0};
};

TEST_P(DialogButtonsTest, ShowTheirCaptionsWithoutIcons) {
  ASSERT_TRUE(open.dialog);
  EXPECT_EQ(buttonsWithIcons(*open.dialog), QStringList());
}

INSTANTIATE_TEST_SUITE_P(AllDialogs, DialogButtonsTest, ::testing::ValuesIn(dialogNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return testName(info.param); });

TEST(MessageBoxButtons, ShowTheirCaptionsWithoutIcons) {
  IconButtonsStyleInUse style;
  for (QMessageBox::StandardButtons buttons :
       {QMessageBox::StandardButtons(QMessageBox::Ok), QMessageBox::Yes | QMessageBox::No}) {
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(nullptr, "Ranger is already playing deathmatch.", MessageIcon::Information, QString(), buttons);
    EXPECT_EQ(buttonsWithIcons(*box), QStringList());
  }
}

}  // namespace
