// Every caption of the bot options is shown whole. CTest runs these tests
// once more with QT_SCALE_FACTOR=2.
#include "ui/bots/BotOptionsFixture.h"

namespace {

// The labels and buttons of `window` whose geometry is smaller than they ask for.
QStringList clippedCaptions(const QWidget& window) {
  QStringList clipped;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisible() || !(qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget)))
      continue;
    const QSize wanted = widget->sizeHint();
    if (widget->width() < wanted.width() || widget->height() < wanted.height())
      clipped << QStringLiteral("%1 %2x%3 < %4x%5")
                     .arg(widget->objectName())
                     .arg(widget->width())
                     .arg(widget->height())
                     .arg(wanted.width())
                     .arg(wanted.height());
  }
  return clipped;
}

}  // namespace

using BotOptionsCaptions = BotOptionsFixture;

TEST_F(BotOptionsCaptions, everyCaptionOfTheDialogAndItsHelpIsWhole) {
  writeRoster({"Ranger"});
  withBotOptions([&] {
    // The widest texts the labels take while the dialog is open.
    click("HandicapEnable");
    for (int i = 0; i < 4; ++i) QTest::keyClick(&child<QSlider>("handicapSlider"), Qt::Key_Right);
    QTest::keyClick(&child<QSlider>("grappleSlider"), Qt::Key_End);
    QApplication::processEvents();
    EXPECT_EQ(clippedCaptions(*dialog), QStringList());
    QStringList helpClipped{"not shown"};
    platform.dialogs.push_back([&](QDialog& help) {
      QApplication::processEvents();
      helpClipped = clippedCaptions(help);
      return int(QDialog::Accepted);
    });
    click("playersHelpButton");
    EXPECT_EQ(helpClipped, QStringList());
  });
}
