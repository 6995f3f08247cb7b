// The quick game as a player uses it: "&Quick Game..." in the main dialog,
// the mode, a map, the bots, Start; and the same game made through the map
// list, the bot options and the launch button, which must leave the same
// files and settings behind.
#include <sys/stat.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <filesystem>
#include <map>

#include "roster/RosterWriter.h"
#include "support/SampleMap.h"
#include "ui/app/CLauncherApp.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/main/MainDialogFixture.h"
#include "ui/quickgame/CQuickGameDlg.h"

namespace {

using Sections = std::map<std::string, std::map<std::string, std::string>>;

// The settings file's keys by section, names in upper case as the profile
// compares them; the order of lines is no part of what is stored.
Sections keysOf(const std::string& text) {
  Sections sections;
  std::string section;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
      section = QString::fromStdString(line.substr(1, line.size() - 2)).toUpper().toStdString();
    } else if (const size_t equals = line.find('='); equals != std::string::npos) {
      sections[section][QString::fromStdString(line.substr(0, equals)).toUpper().toStdString()] =
          line.substr(equals + 1);
    }
  }
  return sections;
}

struct GameFiles {
  std::string loaderCfg, batchFile;
  Sections settings;
};

// One row of the table: a game chosen in both ways.
struct Game {
  const char* mode;      // as the quick game's "Mode" lists it
  const char* map;       // as its map list shows it
  int botsPerTeam;
  const char* team;      // "" in DeathMatch
  bool raiseLimits;      // the quick game's offer taken, the same limit picked in the bot options
  const char* maxClients;  // "Max Number of Clients" stored afterwards
};

}  // namespace

class QuickGame : public MainDialogFixture {
 protected:
  void SetUp() override {
    std::filesystem::current_path(dir.path());  // the roster's working copy goes here
    storeFinishedSetup();
    engine = dir.write("engines/quake2", "#!/bin/sh\n");
    chmod(engine.c_str(), 0755);
    profile.WriteProfileString("Setup", "Engine", engine);
    std::string records = "[BOTS]\n";
    int skill = 0;
    for (const char* name : {"Vixen", "Grunt", "Blade", "Hawk", "Ivy", "Jinx", "Kane", "Lynx"}) {
      const int a = 2 + skill % 3, b = 2 + (skill / 3) % 3;
      records += yirl::writtenBotLine({name, "male", "grunt", a, b, 3, a, 5}) + "\n";
      ++skill;
    }
    dir.write("Quake2/yir/bots.cfg", records);
    dir.write("Quake2/baseq2/pak0.pak", samplemap::pak({{"maps/q2ctf1.bsp", samplemap::twoBases(true)},
                                                        {"maps/q2dm1.bsp", samplemap::twoBases(false)}}));
    dir.write("Quake2/baseq2/maps/fragland.bsp", samplemap::twoBases(false));
    initialSettings = dir.read("config/yirl.ini");
  }
  void TearDown() override { std::filesystem::current_path(previousDirectory); }

  // Back to the settings and files before the first game.
  void startAgain() {
    dir.write("config/yirl.ini", initialSettings);
    for (const char* made : {"Quake2/yir/loader.cfg", "Quake2/yir/yirl/cmd.BAT", "Quake2/yir/yirl/cmd.sh"})
      std::filesystem::remove(dir.file(made));
    platform.messages.clear();
    platform.starts.clear();
  }
  GameFiles filesLeft() {
    GameFiles files{dir.read("Quake2/yir/loader.cfg"), dir.read("Quake2/yir/yirl/cmd.BAT"),
                    keysOf(dir.read("config/yirl.ini"))};
    files.settings.erase("QUICK GAME");  // the quick game's own memory
    return files;
  }

  // The teams the quick game shows, as "Red (you): A, B" lines, in its order.
  static std::vector<std::vector<std::string>> shownTeams(QDialog& quick) {
    std::vector<std::vector<std::string>> teams;
    for (const QString& line : child<QLabel>(quick, "chosenBotsLabel")->text().split(u'\n')) {
      std::vector<std::string> names;
      const QString list = line.section(QStringLiteral(": "), 1);
      if (list != QStringLiteral("no bots"))
        for (const QString& name : list.split(QStringLiteral(", "))) names.push_back(name.toStdString());
      teams.push_back(names);
    }
    return teams;
  }
  static void chooseText(QComboBox* combo, const char* text) { choose(combo, combo->findText(text)); }
  static void clickMap(QDialog& quick, const char* name) {
    QListWidget* maps = child<QListWidget>(quick, "mapList");
    const QList<QListWidgetItem*> found = maps->findItems(name, Qt::MatchFixedString);
    ASSERT_EQ(found.size(), 1) << name;
    QTest::mouseClick(maps->viewport(), Qt::LeftButton, {}, maps->visualItemRect(found[0]).center());
  }
  static void typeInto(QSpinBox* spin, int value) {
    spin->setFocus(Qt::ShortcutFocusReason);
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(value));
  }

  // Plays `game` through the quick game; the teams it chose.
  std::vector<std::vector<std::string>> playQuickGame(const Game& game) {
    std::vector<std::vector<std::string>> teams;
    platform.dialogs.push_back(clicking("quickGameButton"));
    platform.dialogs.push_back([&](QDialog& quick) {
      auto* window = dynamic_cast<CQuickGameDlg*>(&quick);
      EXPECT_NE(window, nullptr);
      quick.activateWindow();
      EXPECT_TRUE(QTest::qWaitFor([&] { return window->mapsFound(); }));
      chooseText(child<QComboBox>(quick, "modeCombo"), game.mode);
      clickMap(quick, game.map);
      typeInto(child<QSpinBox>(quick, "botsSpin"), game.botsPerTeam);
      if (*game.team) chooseText(child<QComboBox>(quick, "teamCombo"), game.team);
      if (game.raiseLimits) click(quick, "raiseLimitsButton");
      teams = shownTeams(quick);
      click(quick, "startButton");
      return quick.result();
    });
    EXPECT_EQ(CLauncherApp(context).InitInstance(), 0);
    return teams;
  }

  static void clickInto(QDialog& options, const char* container) {
    QListWidget* target = child<QListWidget>(options, container);
    QTest::mouseClick(target->viewport(), Qt::LeftButton, {}, target->viewport()->rect().center());
  }
  static void doubleClickBot(QDialog& options, const std::string& name) {
    QListWidget* bots = child<QListWidget>(options, "botList");
    const QList<QListWidgetItem*> found = bots->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    const QPoint at = bots->visualItemRect(found[0]).center();
    QTest::mouseClick(bots->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(bots->viewport(), Qt::LeftButton, {}, at);
  }

  // Plays the same game the long way: the map chosen (or added) in the map
  // list, the bots double-clicked into their containers, OK, Launch.
  void playThroughFullDialogs(const Game& game, const std::vector<std::vector<std::string>>& teams,
                              int playersAfterRaise) {
    const std::string mode = game.mode;
    const char* const containers[] = {mode == "CTF" ? "redContainer" : mode == "TeamPlay" ? "team1Container"
                                                                                           : "deathmatchContainer",
                                      mode == "CTF" ? "blueContainer" : "team2Container"};
    const auto botOptions = [&, containers](QDialog& options) {
      options.activateWindow();
      EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &options; }));
      click(options, mode == "CTF" ? "ctfModeButton" : mode == "TeamPlay" ? "teamPlayModeButton"
                                                                          : "deathMatchModeButton");
      for (size_t k = 0; k < teams.size(); ++k) {
        clickInto(options, containers[k]);
        for (const std::string& bot : teams[k]) doubleClickBot(options, bot);
      }
      if (mode == "CTF") chooseText(child<QComboBox>(options, "ctfTeamList"), game.team);
      if (mode == "TeamPlay") chooseText(child<QComboBox>(options, "teamPlayTeamList"), game.team);
      if (game.raiseLimits)
        chooseText(child<QComboBox>(options, "MaxClients"), std::to_string(playersAfterRaise).c_str());
      click(options, "okButton");
      return options.result();
    };
    platform.dialogs.push_back([&](QDialog& main) {
      QComboBox* maps = child<QComboBox>(main, "mapList");
      const int listed = maps->findText(game.map, Qt::MatchEndsWith);
      if (listed >= 0 && listed != maps->currentIndex()) {
        choose(maps, listed);  // a map of another kind opens the bot options at once
      } else if (listed >= 0) {
        click(main, "botOptionsButton");
      } else {
        child<QLineEdit>(main, "newMapNameEdit")->setText(game.map);
        platform.answers.push_back(false);  // "Is 'fragland' a CTF map?" No.
        click(main, "addMapButton");
        click(main, "botOptionsButton");
      }
      click(main, "launchButton");
      return main.result();
    });
    platform.dialogs.push_back(botOptions);
    EXPECT_EQ(CLauncherApp(context).InitInstance(), 0);
    EXPECT_TRUE(platform.dialogs.empty());
  }

  std::filesystem::path previousDirectory = std::filesystem::current_path();
  std::string engine;
  std::string initialSettings;
};

TEST_F(QuickGame, StartWritesWhatTheMapListBotOptionsAndLaunchWrite) {
  const Game games[] = {
      {"DeathMatch", "fragland", 3, "", false, "4"},  // a map found in the folder, added to the list
      {"CTF", "Q2CTF1", 3, "Blue", true, "7"},
      {"TeamPlay", "Q2DM1", 2, "team2", false, "4"},
  };
  for (const Game& game : games) {
    SCOPED_TRACE(game.mode);
    startAgain();
    const auto teams = playQuickGame(game);
    ASSERT_EQ(platform.starts.size(), 1u) << "the quick game launched";
    EXPECT_TRUE(platform.messages.empty()) << platform.messages[0].text.toStdString();
    size_t bots = 0;
    for (const auto& team : teams) {
      EXPECT_GE(team.size() + 1, size_t(game.botsPerTeam)) << "teams differ by one at most, the player counted";
      bots += team.size();
    }
    EXPECT_EQ(bots, size_t(game.botsPerTeam) * teams.size());
    const GameFiles quick = filesLeft();

    startAgain();
    playThroughFullDialogs(game, teams, int(bots) + 1);
    ASSERT_EQ(platform.starts.size(), 1u) << "the full dialogs launched";
    const GameFiles full = filesLeft();

    EXPECT_EQ(quick.loaderCfg, full.loaderCfg);
    EXPECT_EQ(quick.batchFile, full.batchFile);
    EXPECT_EQ(quick.settings, full.settings);
    EXPECT_NE(quick.batchFile.find("+map " + QString(game.map).toUpper().toStdString()), std::string::npos);
    EXPECT_EQ(quick.settings.at("BOT OPTIONS").at("MAXCLIENTS"), game.maxClients);
  }
}
