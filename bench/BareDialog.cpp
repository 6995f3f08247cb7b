// The yardstick for YIRL's start-up: the smallest Qt Widgets program that
// shows a dialog with one button. It prints the wall-clock time (nanoseconds
// since the epoch) at which its window was exposed and painted and the CPU
// time used by then, exactly as StartupProbe does for the main dialog, and
// exits.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "ShownReport.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QPushButton(QStringLiteral("OK"), &dialog));
  reportWhenShown(app, dialog);
  return 0;
}
