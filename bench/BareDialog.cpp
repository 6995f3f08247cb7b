// The yardstick for YIRL's start-up: the smallest Qt Widgets program that
// shows a dialog with one button. It prints the wall-clock time (nanoseconds
// since the epoch) at which its window was exposed and painted and the CPU
// time used by then, exactly as StartupProbe does for the main dialog, and
// exits.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QDialog dialog;
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QPushButton(QStringLiteral("OK"), &dialog));
  dialog.show();
  while (!dialog.windowHandle() || !dialog.windowHandle()->isExposed())
    app.processEvents(QEventLoop::WaitForMoreEvents);
  app.processEvents();  // the first paint
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  timespec cpu{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  std::printf("%lld %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
              static_cast<long long>(cpu.tv_sec) * 1000000000 + cpu.tv_nsec);
  return 0;
}
