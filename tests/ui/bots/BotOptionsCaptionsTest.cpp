// Every caption of the bot options is shown whole. CTest runs these tests
// once more with QT_SCALE_FACTOR=2.
#include <QHelpEvent>
#include <QToolTip>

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

namespace {

// What the pointer shows after resting on `widget`.
QString hoverToolTip(QWidget& widget) {
  QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), widget.mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(&widget, &hover);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

}  // namespace

// The options whose captions do not say what they do tell it when the
// pointer rests on them, naming the loader.cfg setting; the captions stay.
TEST_F(BotOptionsCaptions, optionsThatDoNotExplainThemselvesTellWhatTheySet) {
  const struct {
    const char* control;
    const char* caption;  // empty for a control without one
    const char* setting;
  } options[] = {
      {"GloatGlow", "&Gloat Glow", "bot_gloat_glow"},
      {"AIM", "AIM (Fast PCs only)", "bot_aim"},
      {"Spiderman", "Spiderman Grapple", "bot_spiderman"},
      {"botStyleList", "", "bot_mode"},
      {"HandicapEnable", "Allow &Features", "internet_play"},
      {"PingProp", "Ping Pelative", "ping_prop_adv"},
      {"map_change", "Map R&otating", "map_change"},
      {"handicapSlider", "", "handicap"},
      {"fireVelocitySlider", "", "weapon_travel_speed"},
      {"weaponReloadSlider", "", "weapon_repeat_speed"},
      {"grappleSlider", "", "grapple_speed"},
      {"handicapLabel", "", "handicap"},
      {"fragLimitSpin", "", "fraglimit"},
      {"captureLimitSpin", "", "capturelimit"},
      {"timeLimitSpin", "", "timelimit"},
  };
  writeRoster({"Ranger"});
  withBotOptions([&] {
    click("HandicapEnable");  // the sliders take the pointer only while enabled
    click("map_change");
    for (const auto& option : options) {
      QWidget& control = child<QWidget>(option.control);
      if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        EXPECT_EQ(button->text(), option.caption);
      }
      const QString tip = hoverToolTip(control);
      EXPECT_TRUE(tip.contains(QString::fromLatin1(option.setting) + " in loader.cfg"))
          << option.control << ": " << tip.toStdString();
      QToolTip::hideText();
    }
  });
}
