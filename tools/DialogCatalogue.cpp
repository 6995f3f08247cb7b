/*
 * Builds a throwaway Quake II installation and opens dialogs over it by name, several of them
 * brought to a particular state first. SampleSetup lays out the files and the profile;
 * openCatalogueDialog then looks a name up in one static table and runs its builder on the
 * caller's AppContext. Builders share that context's profile: many write sample values into it
 * before they construct a dialog that reads them, and those values stay there for the next dialog
 * opened on the same context. Builders that depend on background work turn the event loop in
 * waitUntil for at most about five seconds, so a QApplication has to exist. The caller owns the
 * dialog it gets back.
 */
#include "DialogCatalogue.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <functional>

#include "bots/BotOptionsFields.h"
#include "files/FileIo.h"
#include "files/GamePaths.h"
#include "game/GameSettingsProfile.h"
#include "net/ServerAddress.h"
#include "setups/SetupStore.h"
#include "support/BrowserStandIns.h"
#include "support/SampleMap.h"
#include "support/StatusReplies.h"
#include "support/StatusResponder.h"
#include "ui/bots/CBotOptionsDlg.h"
#include "ui/browser/CServersDlg.h"
#include "net/Friends.h"
#include "ui/browser/CFriendsDlg.h"
#include "ui/browser/CSourcesDlg.h"
#include "ui/browser/ServerBrowserEngine.h"
#include "ui/editor/CEditorDlg.h"
#include "ui/engine/EngineOutputWindow.h"
#include "ui/game/CGameSettingsDlg.h"
#include "ui/game/EngineChoice.h"
#include "ui/join/JoinDialogs.h"
#include "ui/main/CAboutDlg.h"
#include "ui/main/CHelpDlg.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/main/FolderBrowser.h"
#include "ui/main/WizardPages.h"
#include "ui/quickgame/CQuickGameDlg.h"
#include "ui/roster/CAddBotDlg.h"
#include "ui/roster/CBotSetupDlg.h"
#include "ui/roster/CGenerateBotDlg.h"
#include "ui/rcon/CRconDlg.h"
#include "ui/setups/CSetupNameDlg.h"

// The previous directory is read in the initializer list, before the body changes it. mkpath makes
// the whole chain of folders at once, which the file writes below need.
SampleSetup::SampleSetup() : previousDirectory_(QDir::currentPath()) {
  QDir(scratch_.path()).mkpath("quake2/yir/yirl");
  quakeFolder_ = QDir(scratch_.path()).filePath("quake2").toStdString();
  yirl::writeFileAtomically(quakeFolder_ + "/yir/bots.cfg",
                            "[BOTS]\n"
                            "Ranger           male/grunt                3  2  4  1  7\n"
                            "Vixen            female/athena             4  5  3  2  9\n");
  yirl::writeFileAtomically(quakeFolder_ + "/yir/autoexec.cfg", "set cl_run 1\nbind mouse2 +forward\n");
  yirl::writeFileAtomically(quakeFolder_ + "/quake2.exe", "MZ");  // the game a launch starts on Windows
  // From here on relative paths land in the scratch folder. The paths written above and below are
  // built from scratch_.path(), so they do not depend on this step.
  QDir::setCurrent(scratch_.path());
  profile_ = std::make_unique<yirl::Profile>(QDir(scratch_.path()).filePath("yirl.ini").toStdString());
  profile_->WriteProfileString("Setup", "ClientName", "Ranger");
  profile_->WriteProfileString("Setup", "Q2PATH", quakeFolder_);

  const QString home = QDir(scratch_.path()).filePath("home/ranger");
  // Both game folders get a baseq2 with an empty pak0.pak: enough for a check that the file
  // exists, but with no maps to read.
  for (const char* game : {".local/share/Steam/steamapps/common/Quake 2", "GOG Games/Quake II"}) {
    QDir(home).mkpath(QString(game) + "/baseq2");
    yirl::writeFileAtomically(QDir(home).filePath(QString(game) + "/baseq2/pak0.pak").toStdString(), "");
  }
  const QString path = QDir(scratch_.path()).filePath("usr/games");
  QDir().mkpath(path);
  // One engine sits in the game folder and the other in usr/games, the only directory given as the
  // PATH below. A search of just one of these places therefore finds one engine, not two.
  for (const QString& engine : {QString::fromStdString(quakeFolder_) + "/yquake2", path + "/q2pro"}) {
    yirl::writeFileAtomically(engine.toStdString(), "#!/bin/sh\n");
    // setPermissions replaces the whole set of permissions, so reading and writing are named again
    // beside the execute bit. Without that bit a Unix system does not count the file as a program.
    QFile(engine).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  places_ = yirl::SystemPlaces{home.toStdString(), path.toStdString(), {}, ""};
}

// The body runs before the members are destroyed, so the process has left the scratch folder by
// the time QTemporaryDir removes it; Windows refuses to delete a current directory. The profile,
// declared after scratch_, also goes before the folder does.
SampleSetup::~SampleSetup() { QDir::setCurrent(previousDirectory_); }

namespace {

// Runs the event loop until `done` or `ms` have passed, waiting for events
// as the program's loop does (processEvents with a time limit would spin).
void waitUntil(const std::function<bool()>& done, int ms) {
  // A condition that already holds returns at once, without handling any event. Callers must
  // therefore have started their work before they wait, or the wait ends too early.
  if (done()) return;
  QEventLoop loop;
  QTimer poll;
  QElapsedTimer waited;
  waited.start();
  // The condition is tested on each 5 ms tick, so a limit of 5000 ends at the first tick at or
  // after 5000 ms. Nothing tells the caller which of the two ended the wait: after a timeout it
  // goes on with the dialog as it stands. Capturing by reference works because exec() keeps this
  // frame alive.
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done() || waited.elapsed() >= ms) loop.quit();
  });
  poll.start(5);
  loop.exec();
  QCoreApplication::processEvents();  // what the last change posted: the layout it asked for
}

// The three fields are filled before OnInitDialog runs, and the dialog is returned without being
// shown. The name falls back to "player" when the profile has none.
std::unique_ptr<QDialog> openMainDialog(AppContext& context) {
  auto dialog = std::make_unique<CLauncherDlg>(context);
  dialog->Q2Path = QString::fromStdString(context.profile.GetProfileString("Setup", "Q2PATH", ""));
  dialog->MapEntry = QString::fromStdString(context.profile.GetProfileString("Map", "Q2MAP", ""));
  dialog->PlayerName = QString::fromStdString(context.profile.GetProfileString("Setup", "ClientName", "player"));
  dialog->OnInitDialog();
  return dialog;
}

// The game settings after "Query" asked a server on this machine (on
// Quake II's own port when it is free) and showed its answer.
std::unique_ptr<QDialog> openAnsweredQuery(AppContext& context) {
  // The responder lives only until this function returns, so the wait below has to happen here.
  // The returned dialog keeps the answer on show, but a second query would find no server.
  const StatusResponder server(replies::kThreePlayers, yirl::kQuake2DefaultPort);
  context.profile.WriteProfileInt("Game Options", "IPConnect", 1);
  for (const auto& [key, part] : {std::pair{"IP1", "127"}, {"IP2", "0"}, {"IP3", "0"}, {"IP4", "1"}})
    context.profile.WriteProfileString("Game Options", key, part);
  // The port is written only when the responder had to take another one; otherwise the profile's
  // Port entry stays as it was.
  if (server.port() != yirl::kQuake2DefaultPort)
    context.profile.WriteProfileString("Game Options", "Port", std::to_string(server.port()));
  // The settings are loaded from the profile at this point, so the address has to be written
  // before it.
  auto dialog = std::make_unique<CGameSettingsDlg>(yirl::loadGameSettings(context.profile), context.platform);
  dialog->show();
  // findChild goes by object name and type and gives null when nothing matches, so renaming a
  // widget in the dialog breaks the builder here.
  dialog->findChild<QPushButton*>("queryButton")->click();
  const QLabel* answer = dialog->findChild<QLabel*>("queryAnswerLabel");
  // The label has to read "Asking..." as soon as click() returns; with any other text the wait
  // would end before the answer came.
  waitUntil([&] { return !answer->text().startsWith("Asking"); }, 5000);
  return dialog;
}

// "YIRL Servers" after a refresh over a master on this machine that lists
// five servers (one of them of another game), the first server selected.
std::unique_ptr<QDialog> openServerList(AppContext& context) {
  auto dialog = std::make_unique<CServersDlg>(context);
  // Builds a Quake II status reply: four 0xFF bytes and "print", one line of backslash-separated
  // keys and values, then a line for each player. Text in extra goes on the end of the key line,
  // so it must start with a backslash and come in pairs.
  const auto server = [&](const char* name, const char* map, const char* game, int players, const char* extra) {
    std::string reply = std::string("\xFF\xFF\xFF\xFFprint\n\\hostname\\") + name + "\\mapname\\" + map +
                        "\\maxclients\\16\\game\\" + game + "\\dmflags\\1040\\timelimit\\20\\fraglimit\\50" + extra +
                        "\n";
    static const char* const bots[] = {"Ranger", "Vixen",   "Major",    "Sarge",
                                       "Grunt",  "Hellrot", "Stiletto", "Bitterman"};
    // Each line is score, ping and quoted name. Player 0 gets 25 and 30, player 2 gets 19 and 44,
    // player 7 gets 4 and 79. Beyond eight players the names repeat, and from the tenth on the
    // scores turn negative.
    for (int i = 0; i < players; ++i)
      reply += std::to_string(25 - 3 * i) + " " + std::to_string(30 + 7 * i) + " \"" + bots[i % 8] + "\"\n";
    return new QuakeServerStandIn(reply, "", QuakeServerStandIn::Manner::Answers, 0);
  };
  std::vector<yirl::ServerAddress> listed;
  // Braces evaluate their elements from left to right, so the servers are created and listed in
  // the order written. They are raw pointers until the loop body gives each one a parent.
  for (QuakeServerStandIn* standIn :
       {server("YIR Bot Arena", "q2dm1", "yir", 6, ""), server("Capture the Flag Nights", "q2ctf1", "yir", 3, ""),
        server("Bots vs Humans", "fragland", "yir", 8, ""),
        server("Private Practice", "q2dm8", "yir", 1, "\\needpass\\1"),
        server("Vanilla Deathmatch", "q2dm3", "", 4, "")}) {
    standIn->setParent(dialog.get());
    listed.push_back(standIn->address());
  }
  auto* master = new MasterStandIn(listed);
  master->setParent(dialog.get());
  context.profile.WriteProfileString("Server Browser", "Masters", master->address().text());
  context.profile.WriteProfileString("Server Browser", "LanAddresses", "");
  // Showing the dialog is what sets the refresh going, as nothing else here asks for one. The
  // master's address must be in the profile by then, and the engine must be running when show()
  // returns.
  dialog->show();
  waitUntil([&] { return !dialog->engine().running(); }, 5000);
  // Rows exist only once the refresh has brought servers in. Row 0 is the top row of the view, and
  // selecting it does nothing if the list is still empty.
  dialog->findChild<QTableView*>("serverList")->selectRow(0);
  return dialog;
}

// A CTF game with a bot on each side and the internet tuning on.
std::unique_ptr<QDialog> openBotOptions(AppContext& context) {
  yirl::Profile& profile = context.profile;
  profile.WriteProfileInt("Players", "Mode", 2);
  // Each side is stored as a total and names under the keys 1, 2 and so on. A bot added here needs
  // both its numbered key and a higher total.
  profile.WriteProfileInt("PlayersCTFRED", "total", 1);
  profile.WriteProfileString("PlayersCTFRED", "1", "Ranger");
  profile.WriteProfileInt("PlayersCTFBLUE", "total", 1);
  profile.WriteProfileString("PlayersCTFBLUE", "1", "Vixen");
  profile.WriteProfileString("PlayersCTF", "Choose Team", "Red");
  profile.WriteProfileInt("Internet Bot Options", "HandicapEnable", 1);
  profile.WriteProfileInt("Internet Bot Options", "Handicap", 2);
  auto dialog = std::make_unique<CBotOptionsDlg>(context);
  dialog->setFields(yirl::loadBotOptionsFields(profile));
  return dialog;
}

// The main dialog with two saved setups, the first of them chosen in the list.
std::unique_ptr<QDialog> openMainWithSetups(AppContext& context) {
  yirl::Profile& profile = context.profile;
  const yirl::SetupStore setups(yirl::setupsFolderFor(profile.path()));
  // A snapshot takes the profile as it is at that moment, so the map is changed between the two
  // saves. The second map stays in the profile, and openMainDialog therefore puts "(D_M) Q2DM1" in
  // the map field.
  profile.WriteProfileString("Map", "Q2MAP", "(CTF) Q2CTF1");
  setups.save("CTF 4 on 4, hard bots", yirl::takeSetupSnapshot(profile));
  profile.WriteProfileString("Map", "Q2MAP", "(D_M) Q2DM1");
  setups.save("Deathmatch free-for-all", yirl::takeSetupSnapshot(profile));
  return openMainDialog(context);
}

// The quick game over a pak with two maps of the sample's own making and
// a roster of eight bots, CTF on the first map with its picture drawn.
std::unique_ptr<QDialog> openQuickGame(AppContext& context) {
  // The files go into the folder the profile names, replacing the pak and the two-bot roster
  // there, and must be in place before the dialog looks for maps. Dialogs opened later on the same
  // setup see the eight bots as well.
  const std::string folder = context.profile.GetProfileString("Setup", "Q2PATH", "");
  QDir().mkpath(QString::fromStdString(folder + "/baseq2"));
  yirl::writeFileAtomically(
      folder + "/baseq2/pak0.pak",
      samplemap::pak({{"maps/q2ctf1.bsp", samplemap::twoBases(true)}, {"maps/q2dm1.bsp", samplemap::twoBases(false)}}));
  yirl::writeFileAtomically(folder + "/yir/bots.cfg",
                            "[BOTS]\n"
                            "Ranger           male/grunt                3  2  4  1  7\n"
                            "Vixen            female/athena             4  5  3  2  9\n"
                            "Major            male/major                3  3  3  3  5\n"
                            "Sarge            male/sarge                4  3  2  3  6\n"
                            "Grunt            male/grunt                2  2  3  2  4\n"
                            "Hellrot          cyborg/oni911             4  4  3  3  8\n"
                            "Stiletto         female/stiletto           3  4  4  2  7\n"
                            "Bitterman        male/cipher               2  3  3  4  3\n");
  auto dialog = std::make_unique<CQuickGameDlg>(context);
  dialog->show();
  const QLabel* picture = dialog->findChild<QLabel*>("pictureLabel");
  // The picture is tested only once the maps are found. Both are needed: stopping at the maps
  // alone could return a dialog whose picture is still blank.
  waitUntil([&] { return dialog->mapsFound() && !picture->pixmap().isNull(); }, 5000);
  return dialog;
}

// Gives dialogs with a default constructor the signature the table needs; the context is ignored.
template <typename Dialog>
std::unique_ptr<QDialog> openPlain(AppContext&) {
  return std::make_unique<Dialog>();
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to it stay
// valid. Names should be unique, because the lookup stops at the first match.
const std::vector<CatalogueEntry>& dialogCatalogue() {
  static const std::vector<CatalogueEntry> entries = {
      {"main", openMainDialog},
      {"setups", openMainWithSetups},
      {"setup-name",
       [](AppContext& context) {
         return std::make_unique<CSetupNameDlg>(context.platform, QStringLiteral("CTF night, hard bots"), nullptr);
       }},
      {"help", openPlain<CHelpDlg>},
      {"about", openPlain<CAboutDlg>},
      {"wizard-welcome", openPlain<CWizardWelcomeDlg>},
      {"wizard-name", openPlain<CWizardNameDlg>},
      {"wizard-folder",
       [](AppContext& context) {
         auto page = std::make_unique<CWizardFolderDlg>(nullptr, context);
         // The page searches for game folders on its own after construction; returning earlier
         // would give a page still looking.
         waitUntil([&] { return !page->looking(); }, 5000);
         return page;
       }},
      {"wizard-final",
       [](AppContext& context) {
         const std::string folder = context.profile.GetProfileString("Setup", "Q2PATH", "");
         return std::make_unique<CWizardFinalDlg>(nullptr, QString::fromStdString(yirl::folderHint(folder)));
       }},
      {"game",
       [](AppContext& context) {
         auto dialog = std::make_unique<CGameSettingsDlg>(yirl::loadGameSettings(context.profile), context.platform);
         // EngineChoice works on the dialog's own combo box and is parented to the dialog, so the
         // two go together. Index 1 is the second entry and is chosen only after EngineChoice has
         // been given the box.
         auto* engines = dialog->findChild<QComboBox*>(QStringLiteral("engineCombo"));
         (new EngineChoice(engines, context, dialog.get()))->setParent(dialog.get());
         engines->setCurrentIndex(1);
         return dialog;
       }},
      {"query", openAnsweredQuery},
      {"editor", [](AppContext& context) { return std::make_unique<CEditorDlg>(context, "\\yir\\autoexec.cfg"); }},
      {"botsetup", [](AppContext& context) { return std::make_unique<CBotSetupDlg>(context); }},
      {"addbot", [](AppContext& context) { return std::make_unique<CAddBotDlg>(context); }},
      {"generatebot", [](AppContext&) { return std::make_unique<CGenerateBotDlg>(yirl::SkillRange{}); }},
      {"botoptions", openBotOptions},
      {"quickgame", openQuickGame},
      {"engine-output",
       [](AppContext& context) {
         auto window = std::make_unique<EngineOutputWindow>(context.platform);
         window->watch(nullptr, true);  // with a dedicated server's console and players
         return window;
       }},
      {"join-password",
       [](AppContext& context) {
         return std::make_unique<JoinPasswordDlg>(context.platform, QStringLiteral("127.0.0.1:27911"));
       }},
      {"wait-slot",
       [](AppContext& context) {
         // Eight players of eight make the server full, the case this dialog waits on. The parsed
         // address is taken without a check, so the text has to remain a valid address.
         yirl::JoinChecks full;
         full.server.address = *yirl::parseServerAddress("127.0.0.1");
         full.server.players = 8;
         full.server.maxPlayers = 8;
         return std::make_unique<WaitForSlotDlg>(context.platform, full, yirl::KnownMaps{});
       }},
      {"servers", openServerList},
      {"rcon",
       [](AppContext& context) {
         return std::make_unique<CRconDlg>(context, *yirl::parseServerAddress("127.0.0.1:27910"));
       }},
      {"friends",
       [](AppContext& context) {
         // The names are added to the profile before the dialog is built from the same context.
         for (const char* name : {"Ranger", "Vixen", "[YIR]Stiletto"}) yirl::addFriend(context.profile, name);
         return std::make_unique<CFriendsDlg>(context);
       }},
      {"sources",
       [](AppContext& context) {
         // The states are fixed text passed straight in, so no source has to be asked: one
         // answered, one silent, one timed out and one from the local network.
         return std::make_unique<CSourcesDlg>(
             context, std::vector<ServerBrowserEngine::SourceState>{
                          {"master.q2servers.com:27900", "answered: 312 servers"},
                          {"master.quakeservers.net:27900", "did not answer"},
                          {"http://q2servers.com/?raw=2", "did not come within 10 seconds"},
                          {"LAN (255.255.255.255)", "3 found"}});
       }},
  };
  return entries;
}

std::vector<std::string> dialogNames() {
  std::vector<std::string> names;
  for (const CatalogueEntry& entry : dialogCatalogue()) names.push_back(entry.name);
  return names;
}

// The name must match exactly, including case. Opening can block while a builder waits and can
// change the context's profile. An unknown name gives an empty pointer, which the caller has to
// test for.
std::unique_ptr<QDialog> openCatalogueDialog(const std::string& name, AppContext& context) {
  for (const CatalogueEntry& entry : dialogCatalogue())
    if (entry.name == name) return entry.open(context);
  return nullptr;
}
