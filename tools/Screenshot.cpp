// Renders one of YIRL's dialogs, filled with sample settings, to a PNG: the
// README's picture and a quick look at any dialog. Runs on the offscreen
// platform: no display needed.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <memory>

#include "PngFile.h"

#include "game/GameSettingsProfile.h"
#include "settings/Profile.h"
#include "ui/editor/CEditorDlg.h"
#include "ui/game/CGameSettingsDlg.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/platform/QtPlatformServices.h"
#include "ui/roster/CBotSetupDlg.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString which = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("main");
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [main|game|editor|botsetup]\n", argv[0]);
    return 2;
  }
  QTemporaryDir scratch;
  QDir(scratch.path()).mkpath("quake2/yir/yirl");
  const std::string folder = QDir(scratch.path()).filePath("quake2").toStdString();
  std::ofstream(folder + "/yir/bots.cfg") << "[BOTS]\nRanger           male/grunt                3  2  4  1  7\n"
                                             "Vixen            female/athena             4  5  3  2  9\n";
  std::ofstream(folder + "/yir/autoexec.cfg") << "set cl_run 1\nbind mouse2 +forward\n";
  QDir::setCurrent(scratch.path());  // the roster's working copy goes here

  yirl::Profile profile(QDir(scratch.path()).filePath("yirl.ini").toStdString());
  profile.WriteProfileString("Setup", "ClientName", "Ranger");
  profile.WriteProfileString("Setup", "Q2PATH", folder);
  profile.WriteProfileString("Setup", "EditorFile", "\\yir\\autoexec.cfg");
  QtPlatformServices platform;
  AppContext context{profile, platform};

  std::unique_ptr<QDialog> dialog;
  if (which == "game") {
    dialog = std::make_unique<CGameSettingsDlg>(yirl::loadGameSettings(profile));
  } else if (which == "editor") {
    dialog = std::make_unique<CEditorDlg>(context, "\\yir\\autoexec.cfg");
  } else if (which == "botsetup") {
    dialog = std::make_unique<CBotSetupDlg>(context);
  } else {
    auto main = std::make_unique<CLauncherDlg>(context);
    main->Q2Path = QString::fromStdString(folder);
    main->PlayerName = "Ranger";
    main->OnInitDialog();
    dialog = std::move(main);
  }
  dialog->show();
  app.processEvents();
  return savePng(dialog->grab(), QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
