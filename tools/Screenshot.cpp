// Renders one of YIRL's dialogs, filled with sample settings, to a PNG: the
// README's picture and a quick look at any dialog. Runs on the offscreen
// platform: no display needed.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "bots/BotOptionsFields.h"
#include "files/FileIo.h"
#include "game/GameSettingsProfile.h"
#include "net/ServerAddress.h"
#include "settings/Profile.h"
#include "support/StatusReplies.h"
#include "support/StatusResponder.h"
#include "ui/bots/CBotOptionsDlg.h"
#include "ui/editor/CEditorDlg.h"
#include "ui/game/CGameSettingsDlg.h"
#include "ui/game/EngineChoice.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/main/FolderBrowser.h"
#include "ui/main/WizardPages.h"
#include "ui/platform/QtPlatformServices.h"
#include "ui/roster/CBotSetupDlg.h"

namespace {

// A picture of one colour shows no dialog at all.
bool isBlank(const QImage& picture) {
  if (picture.isNull()) return true;
  const QRgb first = picture.pixel(0, 0);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) != first) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString which = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("main");
  if (argc < 2 || !QStringList{"main", "game", "query", "wizard", "editor", "botsetup", "botoptions"}.contains(which)) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [main|game|query|wizard|editor|botsetup|botoptions]\n", argv[0]);
    return 2;
  }
  // Taken before the working folder moves to the scratch folder below.
  const QString output = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  QTemporaryDir scratch;
  QDir(scratch.path()).mkpath("quake2/yir/yirl");
  const std::string folder = QDir(scratch.path()).filePath("quake2").toStdString();
  yirl::writeFileAtomically(folder + "/yir/bots.cfg",
                            "[BOTS]\nRanger           male/grunt                3  2  4  1  7\n"
                            "Vixen            female/athena             4  5  3  2  9\n");
  yirl::writeFileAtomically(folder + "/yir/autoexec.cfg", "set cl_run 1\nbind mouse2 +forward\n");
  QDir::setCurrent(scratch.path());  // the roster's working copy goes here

  yirl::Profile profile(QDir(scratch.path()).filePath("yirl.ini").toStdString());
  profile.WriteProfileString("Setup", "ClientName", "Ranger");
  profile.WriteProfileString("Setup", "Q2PATH", folder);
  const std::string editorFile = "\\yir\\autoexec.cfg";
  profile.WriteProfileString("Setup", "EditorFile", editorFile);
  // A home with Quake II from Steam and from GOG, and engines in the game
  // folder and on the PATH, so the finders have something to show.
  const QString home = QDir(scratch.path()).filePath("home/ranger");
  for (const char* game : {".local/share/Steam/steamapps/common/Quake 2", "GOG Games/Quake II"}) {
    QDir(home).mkpath(QString(game) + "/baseq2");
    QFile(QDir(home).filePath(QString(game) + "/baseq2/pak0.pak")).open(QIODevice::WriteOnly);
  }
  QDir(scratch.path()).mkpath("usr/games");
  for (const QString& engine : {QString::fromStdString(folder) + "/yquake2", scratch.path() + "/usr/games/q2pro"}) {
    QFile file(engine);
    file.open(QIODevice::WriteOnly);
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QtPlatformServices platform;
  AppContext context{profile, platform,
                     yirl::SystemPlaces{home.toStdString(), (scratch.path() + "/usr/games").toStdString(), {}, ""}};

  // A server on this machine for the query picture, on Quake II's own port
  // when it is free.
  StatusResponder server(replies::kThreePlayers, yirl::kQuake2DefaultPort);

  std::unique_ptr<QDialog> dialog;
  std::unique_ptr<EngineChoice> engine;
  if (which == "query") {
    profile.WriteProfileInt("Game Options", "IPConnect", 1);
    for (const auto& [key, part] : {std::pair{"IP1", "127"}, {"IP2", "0"}, {"IP3", "0"}, {"IP4", "1"}})
      profile.WriteProfileString("Game Options", key, part);
    if (server.port() != yirl::kQuake2DefaultPort)
      profile.WriteProfileString("Game Options", "Port", std::to_string(server.port()));
    dialog = std::make_unique<CGameSettingsDlg>(yirl::loadGameSettings(profile), platform);
    dialog->show();
    dialog->findChild<QPushButton*>("queryButton")->click();
    const QLabel* answer = dialog->findChild<QLabel*>("queryAnswerLabel");
    QElapsedTimer waited;
    waited.start();
    while (answer->text().startsWith("Asking") && waited.elapsed() < 5000)
      app.processEvents(QEventLoop::WaitForMoreEvents, 50);
  } else if (which == "game") {
    dialog = std::make_unique<CGameSettingsDlg>(yirl::loadGameSettings(profile), platform);
    auto* combo = dialog->findChild<QComboBox*>("engineCombo");
    engine = std::make_unique<EngineChoice>(combo, context, dialog.get());
    combo->setCurrentIndex(1);
  } else if (which == "wizard") {
    dialog = std::make_unique<CWizardFolderDlg>(nullptr, foundQuake2Folders(context));
  } else if (which == "editor") {
    dialog = std::make_unique<CEditorDlg>(context, editorFile);
  } else if (which == "botoptions") {
    profile.WriteProfileInt("Players", "Mode", 2);
    profile.WriteProfileInt("PlayersCTFRED", "total", 1);
    profile.WriteProfileString("PlayersCTFRED", "1", "Ranger");
    profile.WriteProfileInt("PlayersCTFBLUE", "total", 1);
    profile.WriteProfileString("PlayersCTFBLUE", "1", "Vixen");
    profile.WriteProfileString("PlayersCTF", "Choose Team", "Red");
    profile.WriteProfileInt("Internet Bot Options", "HandicapEnable", 1);
    profile.WriteProfileInt("Internet Bot Options", "Handicap", 2);
    auto options = std::make_unique<CBotOptionsDlg>(context);
    options->setFields(yirl::loadBotOptionsFields(profile));
    dialog = std::move(options);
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
  const QImage picture = dialog->grab().toImage();
  if (isBlank(picture)) {
    std::fprintf(stderr, "%s: the dialog drew nothing\n", argv[0]);
    return 1;
  }
  return picture.save(output) ? 0 : 1;
}
