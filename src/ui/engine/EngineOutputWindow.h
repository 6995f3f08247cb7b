// "YIRL Engine Output": the engine's console output as it comes, how the
// engine ended, Stop, and for a dedicated server a console command line and
// its players. Closing the window leaves the engine running.
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>
#include <vector>

#include "net/ServerStatus.h"
#include "ui/platform/EngineProcess.h"
#include "ui/platform/PlatformServices.h"

namespace Ui {
class EngineOutputWindow;
}

class EngineOutputWindow : public QDialog {
  Q_OBJECT

 public:
  // Lines the output view keeps; older ones scroll away.
  static constexpr int kKeptLines = 10000;

  explicit EngineOutputWindow(PlatformServices& platform, QWidget* parent = nullptr);
  ~EngineOutputWindow() override;

  // Shows this engine from now on, starting with the output it has kept;
  // `serverConsole` adds the command line and the players.
  void watch(EngineProcess* engine, bool serverConsole);
  // The players of the last status answer, and what the note under them says.
  void showPlayers(const std::vector<yirl::ServerPlayer>& players, const QString& note);
  // The server has not answered: `text` says so, above the output, until it does.
  void showNoAnswer(const QString& text);

  void OnSend();
  void OnStop();

 signals:
  void closed();
  // "RCON..." was pressed, for the dedicated server shown.
  void remoteConsoleRequested();

 protected:
  void done(int result) override;

 private:
  void append(const QString& text);
  void showEnd(const yirl::EngineExit& exit);
  void showRunning();
  void setStatus(const QString& text);

  PlatformServices& platform_;
  std::unique_ptr<Ui::EngineOutputWindow> ui_;
  QPointer<EngineProcess> engine_;
  bool noAnswerShown_ = false;
};
