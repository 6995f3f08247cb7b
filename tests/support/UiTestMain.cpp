// Widget tests run on the offscreen platform, no display needed, on a
// screen as small as the smallest desktop YIRL is made for; dialogs fit it,
// and show the focus, as the program's do.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/platform/FocusMarkStyle.h"
#include "ui/platform/ScreenFit.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", YIRL_SMALL_SCREEN);
  QApplication app(argc, argv);
  keepDialogsOnScreen(app);
  QApplication::setStyle(new FocusMarkStyle);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
