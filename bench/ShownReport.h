// What both start-up probes print once their dialog is on screen: the
// wall-clock time (nanoseconds since the epoch) at which the window was
// exposed and painted, and the CPU time the process had used by then
// (nanoseconds, all threads). Header-only: each probe is one file.
#pragma once

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <ctime>

inline void reportWhenShown(QApplication& app, QWidget& dialog) {
  dialog.show();
  while (!dialog.windowHandle() || !dialog.windowHandle()->isExposed())
    app.processEvents(QEventLoop::WaitForMoreEvents);
  app.processEvents();  // the first paint
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  timespec cpu{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  std::printf("%lld %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
              static_cast<long long>(cpu.tv_sec) * 1000000000 + cpu.tv_nsec);
}
