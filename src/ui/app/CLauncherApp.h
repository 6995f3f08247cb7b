// YIRL's whole life in one pass: run the main dialog, store what it edited,
// write the batch file and the launch script, and start the game when the
// launch button closed it.
#pragma once

#include "launch/LaunchPlan.h"
#include "ui/AppContext.h"

class CLauncherDlg;

class CLauncherApp {
 public:
  explicit CLauncherApp(AppContext& context) : context_(context) {}

  // Returns the process's exit code.
  int InitInstance();

 private:
  // cmd.BAT, and beside it cmd.sh; false when cmd.BAT could not be written.
  bool writeLaunchFiles(const std::string& q2Folder, const yirl::LaunchPlan& plan, bool launching);
  // True when the game was started.
  bool launch(const yirl::LaunchPlan& plan);

  AppContext& context_;
};
