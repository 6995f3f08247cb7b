// Does what YIRL does up to the main dialog being on screen, then prints the
// wall-clock time (nanoseconds since the epoch) at which the window was
// exposed and exits. bench/startup.sh takes the launch time from outside.
#include <QApplication>
#include <QWindow>
#include <chrono>
#include <cstdio>

#include "settings/Profile.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/platform/QtPlatformServices.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QtPlatformServices platform;
  yirl::Profile profile(yirl::defaultProfilePath());
  AppContext context{profile, platform};
  CLauncherDlg dialog(context);
  dialog.Q2Path = QString::fromStdString(profile.GetProfileString("Setup", "Q2PATH", ""));
  dialog.MapEntry = QString::fromStdString(profile.GetProfileString("Map", "Q2MAP", ""));
  dialog.PlayerName = QString::fromStdString(profile.GetProfileString("Setup", "ClientName", "player"));
  if (!dialog.OnInitDialog()) return 1;
  dialog.show();
  while (!dialog.windowHandle() || !dialog.windowHandle()->isExposed())
    app.processEvents(QEventLoop::WaitForMoreEvents);
  app.processEvents();  // the first paint
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  return 0;
}
