// Does what YIRL's main() does up to the main dialog being on screen (the
// font warm-up and the check for a running YIRL included), then prints the
// wall-clock time (nanoseconds since the epoch) at which the window was
// exposed and the CPU time the process had used by then (nanoseconds, all
// threads), and exits. bench/startup.sh takes the launch time from outside.
#include <QApplication>

#include "ShownReport.h"

#include "settings/Profile.h"
#include "ui/app/DesktopIdentity.h"
#include "ui/app/FontWarmUp.h"
#include "ui/main/Artwork.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/platform/QtPlatformServices.h"
#include "ui/platform/SingleInstance.h"

int main(int argc, char** argv) {
  FontWarmUp fonts;
  QApplication app(argc, argv);
  fonts.join();
  applyDesktopIdentity(app);
  QtPlatformServices platform;
  yirl::Profile profile(yirl::defaultProfilePath());
  AppContext context{profile, platform};
  // As main() does before the first window: the check for a running YIRL.
  SingleInstance instance(instanceServerName(QString::fromStdString(yirl::defaultProfilePath())));
  if (!instance.claim()) return 1;
  const BannerTitleAhead bannerTitle;  // joined before the application goes
  CLauncherDlg dialog(context);
  dialog.Q2Path = QString::fromStdString(profile.GetProfileString("Setup", "Q2PATH", ""));
  dialog.MapEntry = QString::fromStdString(profile.GetProfileString("Map", "Q2MAP", ""));
  dialog.PlayerName = QString::fromStdString(profile.GetProfileString("Setup", "ClientName", "player"));
  if (!dialog.OnInitDialog()) return 1;
  reportWhenShown(app, dialog);
  return 0;
}
