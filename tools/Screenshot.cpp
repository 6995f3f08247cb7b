// Renders one of YIRL's dialogs, filled with sample settings, to a PNG: the
// README's picture and a quick look at any dialog. Runs on the offscreen
// platform: no display needed.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <memory>

#include "bots/BotOptionsFields.h"
#include "game/GameSettingsProfile.h"
#include "net/ServerAddress.h"
#include "settings/Profile.h"
#include "setups/SetupStore.h"
#include "support/StatusReplies.h"
#include "support/StatusResponder.h"
#include "ui/bots/CBotOptionsDlg.h"
#include "ui/editor/CEditorDlg.h"
#include "ui/game/CGameSettingsDlg.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/platform/QtPlatformServices.h"
#include "ui/roster/CBotSetupDlg.h"

// Exits with 0 once the picture is saved, 1 when saving fails and 2 when no output file is given.
// A dialog name it does not know is no error: it falls through to the last branch and draws the
// main dialog.
int main(int argc, char** argv) {
  // Must come before `QApplication` is constructed, since Qt picks its platform there. A platform
  // already set in the environment is kept, so the tool can also be run on a real display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString which = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("main");
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [main|setups|game|query|editor|botsetup|botoptions]\n", argv[0]);
    return 2;
  }
  // Taken before the working folder moves to the scratch folder below.
  const QString output = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  // Declared ahead of the profile and the dialog, so it is destroyed after them and the folder
  // lasts as long as they do.
  QTemporaryDir scratch;
  QDir(scratch.path()).mkpath("quake2/yir/yirl");
  const std::string folder = QDir(scratch.path()).filePath("quake2").toStdString();
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // dialog reads it.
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

  // A server on this machine for the query picture, on Quake II's own port
  // when it is free.
  StatusResponder server(replies::kThreePlayers, yirl::kQuake2DefaultPort);

  std::unique_ptr<QDialog> dialog;
  if (which == "query") {
    // Stores the local machine as the server to ask, one part of the address per key. This has to
    // be done before `loadGameSettings` reads the profile for the dialog.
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
    // The answer comes in through the event loop, so it is kept running until the label stops
    // saying "Asking" or five seconds are over. In the second case the picture shows the dialog
    // still waiting.
    while (answer->text().startsWith("Asking") && waited.elapsed() < 5000)
      app.processEvents(QEventLoop::WaitForMoreEvents, 50);
  } else if (which == "game") {
    dialog = std::make_unique<CGameSettingsDlg>(yirl::loadGameSettings(profile), platform);
  } else if (which == "editor") {
    dialog = std::make_unique<CEditorDlg>(context, "\\yir\\autoexec.cfg");
  } else if (which == "botoptions") {
    // Key "1" gets Ranger and key "2" gets Vixen, which matches the total of 2 stored next.
    for (const char* key : {"1", "2"})
      profile.WriteProfileString("PlayersCTFRED", key, key[0] == '1' ? "Ranger" : "Vixen");
    profile.WriteProfileInt("PlayersCTFRED", "total", 2);
    profile.WriteProfileString("PlayersCTF", "Choose Team", "Red");
    profile.WriteProfileInt("Players", "Mode", 2);
    // Held by its own type first, because `setFields` is not part of `QDialog`; then ownership
    // moves to the common pointer.
    auto options = std::make_unique<CBotOptionsDlg>(context);
    options->setFields(yirl::loadBotOptionsFields(profile));
    dialog = std::move(options);
  } else if (which == "botsetup") {
    dialog = std::make_unique<CBotSetupDlg>(context);
  } else {
    // The setups are saved before the main dialog is built below, so that its list can find them.
    if (which == "setups") {
      // Two saved setups, the first of them chosen in the list.
      const yirl::SetupStore setups(yirl::setupsFolderFor(profile.path()));
      // A different map for each save makes the two snapshots differ; the second one remains in
      // the profile.
      profile.WriteProfileString("Map", "Q2MAP", "(CTF) Q2CTF1");
      setups.save("CTF 4 on 4, hard bots", yirl::takeSetupSnapshot(profile));
      profile.WriteProfileString("Map", "Q2MAP", "(D_M) Q2DM1");
      setups.save("Deathmatch free-for-all", yirl::takeSetupSnapshot(profile));
    }
    auto main = std::make_unique<CLauncherDlg>(context);
    // The folder and the player name are set before `OnInitDialog` so that they are there when it
    // runs.
    main->Q2Path = QString::fromStdString(folder);
    main->PlayerName = "Ranger";
    main->OnInitDialog();
    dialog = std::move(main);
  }
  // The query dialog is visible already, and showing it again changes nothing. Processing events
  // once lets pending layout and paint work finish before the picture is taken.
  dialog->show();
  app.processEvents();
  // No format is passed, so Qt derives it from the file's suffix; a suffix it cannot write makes
  // the save fail and the exit status 1.
  return dialog->grab().save(output) ? 0 : 1;
}
