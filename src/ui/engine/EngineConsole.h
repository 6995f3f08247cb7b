// The engine YIRL started last and the window that shows it. The window is
// made when it is first opened; the engine goes on when the window closes
// or YIRL ends.
#pragma once

#include <QObject>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/ServerAddress.h"
#include "ui/engine/EngineOutputWindow.h"
#include "ui/engine/ServerWatch.h"
#include "ui/platform/EngineProcess.h"
#include "ui/platform/PlatformServices.h"

// A dedicated server that YIRL started: where it answers and whether it
// announces itself to master servers.
struct ServerLaunch {
  yirl::ServerAddress address;
  bool announce = false;
  std::vector<std::string> masters;  // "host:port" each
};

class EngineConsole : public QObject {
  Q_OBJECT

 public:
  explicit EngineConsole(PlatformServices& platform, QObject* parent = nullptr);
  ~EngineConsole() override;

  // Follows a started engine from now on; `server` when it is a dedicated
  // server, whose console and players the window then shows.
  void follow(std::unique_ptr<EngineProcess> engine, std::optional<ServerLaunch> server);
  // Keeps a game started beside the followed dedicated server, whose window
  // and watch stay with the server; the game's early exit is still told.
  void keepBeside(std::unique_ptr<EngineProcess> game);

  // Makes the window, the first time.
  EngineOutputWindow* makeWindow();
  // Shows the window, making it the first time.
  void showWindow();
  EngineOutputWindow* window() const { return window_; }
  EngineProcess* engine() const { return engine_.get(); }
  ServerWatch* serverWatch() const { return watch_.get(); }
  EngineProcess* besideEngine() const { return beside_.get(); }

  // Runs the event loop until the engine has ended or has run longer than
  // an early exit takes, whichever comes first. True when it failed at once
  // (and that was told).
  bool runThroughEarlyExit();
  // Whether the followed engine's start failed: it failed at once, or it is
  // a dedicated server that ended, or was told not to come up, before it
  // ever answered.
  bool startFailed() const;
  // Stops the followed engine and the game beside it and waits for their
  // end (a kill comes after EngineProcess::kStopGrace); true once both have
  // ended.
  bool stopEngine();

  // Who hears of an engine that failed at once: the engine's end, its kept
  // output and its log. Unset, a message box tells the player, over the
  // output window when it shows.
  using EarlyExitTeller =
      std::function<void(const yirl::EngineExit& exit, const std::string& output, const std::string& logFile)>;
  void setEarlyExitTeller(EarlyExitTeller teller) { earlyExitTeller_ = std::move(teller); }

  // The engine started last was handed the password file of this folder: it is
  // removed once the engine has run it, when the engine ends, and at the
  // latest when YIRL ends (after waiting up to kPasswordReadWait for it).
  void removePasswordFileWhenRead(const std::string& q2Folder);
  static constexpr std::chrono::seconds kPasswordReadWait{15};

 signals:
  // The output window's "RCON..." for the dedicated server at `server`.
  void remoteConsoleRequested(const yirl::ServerAddress& server);

 private:
  void engineEnded(const EngineProcess& engine, const yirl::EngineExit& exit);
  void tellNoAnswer();
  void removePasswordFile();
  void waitForPasswordRead();

  PlatformServices& platform_;
  std::unique_ptr<EngineProcess> engine_;
  std::optional<ServerLaunch> server_;
  std::unique_ptr<ServerWatch> watch_;
  std::unique_ptr<EngineProcess> beside_;  // a game started beside the server
  EngineProcess* lastStarted_ = nullptr;   // engine_ or beside_
  QPointer<EngineOutputWindow> window_;
  std::optional<std::string> passwordFolder_;  // whose password file waits to be read
  QString outputSoFar_;
  EarlyExitTeller earlyExitTeller_;
  bool failedAtOnce_ = false;  // the followed engine did
};
