#include <QApplication>
#include <QCoreApplication>
#include <memory>

#include "settings/Profile.h"
#include "ui/AppContext.h"
#include "ui/app/CLauncherApp.h"
#include "ui/app/CommandLineOptions.h"
#include "ui/app/DesktopIdentity.h"
#include "ui/app/FontWarmUp.h"
#include "ui/app/GraphicalDisplay.h"
#include "ui/app/TerminalCommands.h"
#include "ui/platform/QtPlatformServices.h"
#include "ui/platform/SingleInstance.h"

namespace {

QStringList argumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  // The options come first, before any window or instance check: the ones
  // that open no window must work without a display and beside a running YIRL.
  const CommandLineRequest request = parseCommandLine(argumentsOf(argc, argv));
  if (request.action == CommandLineRequest::Action::BadUsage) {
    printErrorLine(request.error);
    return 2;
  }
  QtPlatformServices platform;
  yirl::Profile profile(yirl::defaultProfilePath());
  AppContext context{profile, platform};

  if (request.needsNoWindow()) {
    QCoreApplication app(argc, argv);
    profile.setWriteFailureHandler([](const std::string& path, const std::string& error) {
      printErrorLine(QStringLiteral("YIRL cannot save its settings to %1: %2")
                         .arg(QString::fromStdString(path), QString::fromStdString(error)));
    });
    return runWithoutWindow(request, context);
  }

  if (const QString missing = missingDisplayMessage(); !missing.isEmpty()) {
    printErrorLine(missing);
    return 1;
  }
  FontWarmUp fonts;
  QApplication app(argc, argv);
  fonts.join();
  applyDesktopIdentity(app);
  // Said once per run: YIRL keeps working, the user knows nothing will stick.
  profile.setWriteFailureHandler([&platform](const std::string& path, const std::string& error) {
    platform.showMessage(nullptr,
                         QStringLiteral("YIRL cannot save its settings to\n%1\n\n%2\n\nYIRL keeps working, but "
                                        "changes made now will not be remembered.")
                             .arg(QString::fromStdString(path), QString::fromStdString(error)),
                         MessageIcon::Warning);
  });
  if (!request.setupName.isEmpty() && !setupExists(context, request.setupName)) return 1;
  // Only opening a window is guarded: one window per user and profile.
  SingleInstance instance(instanceServerName(QString::fromStdString(yirl::defaultProfilePath())));
  if (!instance.claim()) {  // the running YIRL came forward instead
    if (request.setupName.isEmpty()) return 0;
    // Its window may be in the middle of something: the setup is not loaded
    // under the player's hands, and the caller hears so.
    printErrorLine(QStringLiteral("YIRL is open already, so the setup \"%1\" was not loaded: its window came forward. "
                                  "Load the setup there, or play it with yirl --setup NAME --launch.")
                       .arg(request.setupName));
    return 1;
  }
  QObject::connect(&instance, &SingleInstance::comeForwardRequested, &bringYirlForward);
  return CLauncherApp(context).InitInstance(request.setupName);
}
