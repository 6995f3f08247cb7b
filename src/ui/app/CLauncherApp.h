// YIRL's life: run the main dialog; its launch button stores what it edited,
// writes the batch file and the launch script and starts the game, and the
// dialog closes only when that worked (and the player does not keep YIRL
// open). Quitting stores the fields and writes the batch file, starting
// nothing.
#pragma once

#include "launch/LaunchPlan.h"
#include "ui/AppContext.h"

class CLauncherDlg;
class QWidget;

class CLauncherApp {
 public:
  explicit CLauncherApp(AppContext& context) : context_(context) {}

  // Returns the process's exit code.
  int InitInstance();

 private:
  // The launch button's step: true when the main dialog closes.
  bool launchFrom(CLauncherDlg& dialog);
  // cmd.BAT, and beside it cmd.sh; false when cmd.BAT could not be written.
  bool writeLaunchFiles(QWidget* owner, const std::string& q2Folder, const yirl::LaunchPlan& plan, bool launching);
  // True when the game was started.
  bool launch(QWidget* owner, const yirl::LaunchPlan& plan);

  AppContext& context_;
};
