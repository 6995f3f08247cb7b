// The focus mark stands out: drawn over Fusion in a light and in a dark
// palette, a control that Tab reached differs from itself without the focus
// by a line of pixels at 3:1 contrast at least (what is asked of a focus
// indicator), all round the control's focus frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ThemePalette.h"
#include "ui/platform/FocusMarkStyle.h"

namespace {

double linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb pixel) {
  return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

double contrast(QRgb a, QRgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels of `focused` that stand 3:1 from the same pixel of `unfocused`.
int markedPixels(const QImage& focused, const QImage& unfocused) {
  int marked = 0;
  for (int y = 0; y < std::min(focused.height(), unfocused.height()); ++y)
    for (int x = 0; x < std::min(focused.width(), unfocused.width()); ++x)
      if (contrast(focused.pixel(x, y), unfocused.pixel(x, y)) >= 3.0) ++marked;
  return marked;
}

class FocusMark : public ::testing::TestWithParam<std::string> {
 protected:
  FocusMark() : previousStyle_(QApplication::style()->name()), previousPalette_(QApplication::palette()) {
    auto* style = new FocusMarkStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setStyle(style);
    QApplication::setPalette(themePalette(GetParam(), *style));
  }
  ~FocusMark() override {
    QApplication::setPalette(previousPalette_);
    QApplication::setStyle(QStyleFactory::create(previousStyle_));
  }

 private:
  QString previousStyle_;
  QPalette previousPalette_;
};

TEST_P(FocusMark, StandsOutAllRoundTheControlTabReached) {
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* start = new QPushButton(QStringLiteral("Start"));
  QWidget* controls[] = {new QPushButton(QStringLiteral("Edit maps.cfg")), new QCheckBox(QStringLiteral("Use Radio")),
                         new QRadioButton(QStringLiteral("Red"))};
  layout->addWidget(start);
  for (QWidget* control : controls) layout->addWidget(control);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  start->setFocus();
  for (QWidget* control : controls) {
    const QImage unfocused = control->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), control);
    const QImage focused = control->grab().toImage();
    // A one-pixel line round the smallest frame a style gives a caption.
    const QSize text = control->fontMetrics().size(Qt::TextShowMnemonic, static_cast<QAbstractButton*>(control)->text());
    EXPECT_GE(markedPixels(focused, unfocused), 2 * (text.width() + text.height()))
        << control->metaObject()->className() << " in the " << GetParam() << " palette";
  }
}

INSTANTIATE_TEST_SUITE_P(Palettes, FocusMark, ::testing::Values("light", "dark"));

}  // namespace
