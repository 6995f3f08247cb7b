#include <QApplication>

#include "settings/Profile.h"
#include "ui/AppContext.h"
#include "ui/app/CLauncherApp.h"
#include "ui/app/DesktopIdentity.h"
#include "ui/platform/QtPlatformServices.h"
#include "ui/platform/SingleInstance.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  applyDesktopIdentity(app);
  QtPlatformServices platform;
  yirl::Profile profile(yirl::defaultProfilePath());
  // Said once per run: YIRL keeps working, the user knows nothing will stick.
  profile.setWriteFailureHandler([&platform](const std::string& path, const std::string& error) {
    platform.showMessage(nullptr,
                         QStringLiteral("YIRL cannot save its settings to\n%1\n\n%2\n\nYIRL keeps working, but "
                                        "changes made now will not be remembered.")
                             .arg(QString::fromStdString(path), QString::fromStdString(error)),
                         MessageIcon::Warning);
  });
  // Only opening a window is guarded: one window per user and profile.
  SingleInstance instance(instanceServerName(QString::fromStdString(yirl::defaultProfilePath())));
  if (!instance.claim()) return 0;  // the running YIRL came forward instead
  QObject::connect(&instance, &SingleInstance::comeForwardRequested, &bringYirlForward);
  AppContext context{profile, platform};
  return CLauncherApp(context).InitInstance();
}
