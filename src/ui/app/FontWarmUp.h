// Reads the system's font configuration on a second thread while the
// application connects to the display: the first window's first text needs
// it, reading it (fontconfig's XML files and caches) is the largest single
// cost of a start, and the connection mostly waits on the display server,
// so the two overlap. Where Qt does not use fontconfig (Windows) this does
// nothing.
//
//   FontWarmUp fonts;              // before the application object
//   QApplication app(argc, argv);
//   fonts.join();                  // before anything can end the application
#pragma once

#include <thread>

class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp() { join(); }

  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // Waits for the reading. Qt's font database gives the configuration back
  // when the application ends, so the reading must be over by then.
  void join() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};
