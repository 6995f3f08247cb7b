// YIRL's whole life in one pass: run the main dialog, store what it edited,
// write the batch file, and start the game when the launch button closed it.
#pragma once

#include "ui/AppContext.h"

class CLauncherDlg;

class CLauncherApp {
 public:
  explicit CLauncherApp(AppContext& context) : context_(context) {}

  // Returns the process's exit code.
  int InitInstance();

 private:
  bool writeBatchFile(const std::string& q2Folder, const std::string& commandLine, bool launching);
  bool launch(const std::string& q2Folder, const std::string& commandLine);

  AppContext& context_;
};
