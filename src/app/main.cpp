#include <QApplication>
#include <QCoreApplication>
#include <memory>
#include <optional>

#include "settings/Profile.h"
#include "ui/AppContext.h"
#include "ui/app/CLauncherApp.h"
#include "ui/app/CommandLineOptions.h"
#include "ui/app/DesktopIdentity.h"
#include "ui/app/FontWarmUp.h"
#include "ui/app/GraphicalDisplay.h"
#include "ui/app/ProgramArguments.h"
#include "ui/app/StandardOutput.h"
#include "ui/app/TerminalCommands.h"
#include "ui/main/Artwork.h"
#include "ui/platform/FocusMarkStyle.h"
#include "ui/platform/QtPlatformServices.h"
#include "ui/platform/ScreenFit.h"
#include "ui/platform/SingleInstance.h"

int main(int argc, char** argv) {
  guardStandardOutput();
  // The options come first, before any window or instance check: the ones
  // that open no window must work without a display and beside a running YIRL.
  const CommandLineRequest request = parseCommandLine(programArguments(argc, argv));
  if (request.action == CommandLineRequest::Action::BadUsage) {
    printErrorLine(request.error);
    return 2;
  }
  QtPlatformServices platform;
  yirl::Profile profile(yirl::defaultProfilePath());
  AppContext context{profile, platform};

  // A start from a desktop shortcut has nobody reading standard error: its
  // failures show in a box as well.
  const FailureTelling failures = failureTellingFor(request, platform);
  if (request.needsNoWindow()) {
    // Only a box needs the widgets (and the display); the rest works without.
    std::unique_ptr<QCoreApplication> app;
    if (failures.boxes) {
      const DisplayFailureGuard displayGuard;
      auto widgets = std::make_unique<QApplication>(argc, argv);
      applyDesktopIdentity(*widgets);
      app = std::move(widgets);
    } else {
      app = std::make_unique<QCoreApplication>(argc, argv);
    }
    profile.setWriteFailureHandler([&failures](const std::string& path, const std::string& error) {
      failures.tell(QStringLiteral("YIRL cannot save its settings to %1: %2")
                        .arg(QString::fromStdString(path), QString::fromStdString(error)),
                    MessageIcon::Warning);
    });
    return runWithoutWindow(request, context, failures);
  }

  if (const QString missing = missingDisplayMessage(); !missing.isEmpty()) {
    printErrorLine(missing);
    return 1;
  }
  FontWarmUp fonts;
  std::optional<DisplayFailureGuard> displayGuard(std::in_place);
  QApplication app(argc, argv);
  displayGuard.reset();
  fonts.join();
  applyDesktopIdentity(app);
  keepDialogsOnScreen(app);
  QApplication::setStyle(new FocusMarkStyle);
  // Said once per run: YIRL keeps working, the user knows nothing will stick.
  profile.setWriteFailureHandler([&platform](const std::string& path, const std::string& error) {
    platform.showMessage(nullptr,
                         QStringLiteral("YIRL cannot save its settings to\n%1\n\n%2\n\nYIRL keeps working, but "
                                        "changes made now will not be remembered.")
                             .arg(QString::fromStdString(path), QString::fromStdString(error)),
                         MessageIcon::Warning);
  });
  if (!request.setupName.isEmpty() && !setupExists(context, request.setupName, failures)) return 1;
  // Only opening a window is guarded: one window per user and profile.
  SingleInstance instance(instanceServerName(QString::fromStdString(yirl::defaultProfilePath())));
  if (!instance.claim()) {  // the running YIRL came forward instead
    if (request.setupName.isEmpty()) return 0;
    // Its window may be in the middle of something: the setup is not loaded
    // under the player's hands, and the caller hears so.
    failures.tell(QStringLiteral("YIRL is open already, so the setup \"%1\" was not loaded: its window came forward. "
                                 "Load the setup there, or play it with yirl --setup NAME --launch.")
                      .arg(request.setupName));
    return 1;
  }
  QObject::connect(&instance, &SingleInstance::comeForwardRequested, &bringYirlForward);
  // Only for the window that opens: joined before the application goes.
  const BannerTitleAhead bannerTitle;
  return CLauncherApp(context).InitInstance(request.setupName);
}
