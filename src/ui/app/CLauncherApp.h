// YIRL's life: run the main dialog; its launch button stores what it edited,
// writes the batch file and the launch script and starts the game, and the
// dialog closes only when that worked (and the player does not keep YIRL
// open). Quitting stores the fields and writes the batch file, starting
// nothing.
#pragma once

#include <QString>

#include "ui/AppContext.h"
#include "ui/engine/EngineConsole.h"

class CLauncherDlg;
struct LaunchRequest;

class CLauncherApp {
 public:
  explicit CLauncherApp(AppContext& context);
  ~CLauncherApp();

  // Returns the process's exit code. A `setupToLoad` is loaded, as its Load
  // button does, once the main dialog is ready and before it shows.
  int InitInstance(const QString& setupToLoad = QString());

 private:
  // The launch button's step, and a join's: true when the main dialog closes.
  bool launchFrom(CLauncherDlg& dialog, const LaunchRequest& request);
  enum class LaunchWay { alone, besideServer, cancelled };
  // Before any launch while the engine YIRL started still runs: show that
  // one, stop it and start anew, or, for a game while a dedicated server
  // runs, start the game beside it with a log of its own.
  LaunchWay makeWayForLaunch(CLauncherDlg& dialog, const std::optional<ServerLaunch>& server);

  AppContext& context_;
  EngineConsole console_;
  bool serverStarted_ = false;  // the last launch started a dedicated server
};
