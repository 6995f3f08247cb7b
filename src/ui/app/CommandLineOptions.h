// YIRL's command-line options: what the user asked for, read with
// QCommandLineParser before any window or application object exists.
#pragma once

#include <QString>
#include <QStringList>

struct CommandLineRequest {
  enum class Action {
    OpenWindow,    // no option, or --setup NAME alone
    Help,          // --help
    Version,       // --version
    ListSetups,    // --list-setups
    PrintCommand,  // --print-command [--setup NAME]
    LaunchSetup,   // --setup NAME --launch
    BadUsage,      // `error` says what is wrong
  };
  Action action = Action::OpenWindow;
  QString setupName;  // empty without --setup
  QString error;

  // Whether the action works without a display: all but the window.
  bool needsNoWindow() const { return action != Action::OpenWindow; }
};

// `arguments` as main() got them, the program's name first.
CommandLineRequest parseCommandLine(const QStringList& arguments);

// What --help prints. Needs the application object, for the program's name.
QString commandLineHelp();

// "YIRL 1.1.0": what --version prints, with the version from the build.
QString versionText();
