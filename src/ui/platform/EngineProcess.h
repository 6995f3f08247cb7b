// The running engine as YIRL watches it: its output followed live from the
// log file it writes, its console fed through standard input, how it ended,
// and Stop. The engine runs in a session of its own and never depends on
// YIRL: its output goes to the file, not through YIRL, and its standard
// input never reaches end of file, so closing YIRL ends nothing.
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <optional>

#include "launch/EngineConsole.h"
#include "launch/SecretMask.h"
#include "ui/platform/PlatformServices.h"

class QProcess;

class EngineProcess : public QObject {
  Q_OBJECT

 public:
  // After a clean terminate, how long the engine gets before it is killed.
  static constexpr std::chrono::seconds kStopGrace{5};
  // How much of the output is kept for the early-exit message.
  static constexpr qsizetype kKeptOutputBytes = 64 * 1024;

  explicit EngineProcess(QObject* parent = nullptr);
  // A running engine goes on running.
  ~EngineProcess() override;

  // Starts the engine without waiting for it; false with a reason that names
  // the program, folder or log at fault.
  bool start(const GameStart& start, QString* error);

  const GameStart& launch() const { return launch_; }
  bool running() const { return running_; }
  // Whether the engine runs, asked of the system now: an end that has not
  // been reported yet is reported first.
  bool runningNow();
  // How the engine ended, once it has.
  const std::optional<yirl::EngineExit>& exit() const { return exit_; }
  // Time since the start.
  std::chrono::milliseconds age() const { return std::chrono::milliseconds(clock_.elapsed()); }
  // The last kKeptOutputBytes of the output shown so far.
  QString keptOutput() const { return kept_; }

  // Sends one console command (a line) to the engine's standard input.
  // False with a reason when the engine cannot take it.
  bool sendCommand(const QString& command, QString* error);
  // A clean terminate; a kill when the engine is still there kStopGrace later.
  // Both also reach what the engine started (a wrapper script's engine, the
  // engine cmd.exe runs on Windows): on Unix through its process group.
  void stop();
  // Whether stop() was asked for.
  bool stopRequested() const { return stopRequested_; }

 signals:
  // New output, as text, in the order the engine wrote it, the start's
  // secrets masked: what YIRL shows.
  void output(const QString& text);
  // The same output with nothing masked, for YIRL's own reading of it
  // (a password could be part of a line it looks for); never shown.
  void unmaskedOutput(const QString& text);
  // The engine ended; all of its output has been reported before.
  void ended(const yirl::EngineExit& exit);

 private:
  void readLog();
  void show(const std::string& text);
  void onFinished(int exitCode, int exitStatus);
  void closeConsole();
#ifdef Q_OS_UNIX
  void signalGroup(int signal);
  int group_ = 0;  // the engine's process group
#endif

  GameStart launch_;
  QProcess* process_ = nullptr;
  QFile log_;
  QTimer follow_;
  QTimer killTimer_;
  QElapsedTimer clock_;
  yirl::SecretMask mask_;
  QString kept_;
  int console_ = -1;  // write end of the engine's standard input
#ifdef Q_OS_WIN
  void* consoleReader_ = nullptr;  // the same pipe's ends, as Windows handles
  void* consoleWriter_ = nullptr;
#endif
  bool running_ = false;
  bool stopRequested_ = false;
  std::optional<yirl::EngineExit> exit_;
};
