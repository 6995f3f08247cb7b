// Renders the main dialog, as a finished setup shows it, to a PNG for the
// README. Runs on the offscreen platform: no display needed.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>

#include "settings/Profile.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/platform/QtPlatformServices.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  QTemporaryDir scratch;
  yirl::Profile profile(QDir(scratch.path()).filePath("yirl.ini").toStdString());
  profile.WriteProfileString("Setup", "ClientName", "Ranger");
  profile.WriteProfileString("Setup", "Q2PATH", "/home/ranger/games/quake2");
  QtPlatformServices platform;
  AppContext context{profile, platform};

  CLauncherDlg dialog(context);
  dialog.Q2Path = "/home/ranger/games/quake2";
  dialog.PlayerName = "Ranger";
  dialog.OnInitDialog();
  dialog.show();
  app.processEvents();
  return dialog.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
