// The quick game as a player uses it: "&Quick Game..." in the main dialog,
// the mode, a map, the bots, Start; and the same game made through the map
// list, the bot options and the launch button, which must leave the same
// files and settings behind.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>

#include "quickgame/QuickGameChoice.h"
#include "roster/RosterWriter.h"
#include "setups/SetupStore.h"
#include "support/SampleMap.h"
#include "support/StartedEngine.h"
#include "ui/app/CLauncherApp.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/main/MainDialogFixture.h"
#include "ui/quickgame/CQuickGameDlg.h"

namespace {

using Sections = std::map<std::string, std::map<std::string, std::string>>;

// The settings file's keys by section, names in upper case as the profile
// compares them; the order of lines is no part of what is stored.
Sections keysOf(const std::string& text) {
  // Splits the text at line feeds and files each "name=value" under the last section heading. A
  // key that comes before the first heading lands in the section with the empty name.
  Sections sections;
  std::string section;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // The last line may lack a line feed. Its end is then the end of the text, and end + 1 lies
    // past it, which stops the loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    // Drops the carriage return of a CRLF line, without which "[Setup]\r" would not end in ']' and
    // each value would carry the extra character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
      section = QString::fromStdString(line.substr(1, line.size() - 2)).toUpper().toStdString();
    } else if (const size_t equals = line.find('='); equals != std::string::npos) {
      // Split at the first '=', so a value may itself hold one. Only the name is put in upper
      // case; the value keeps its letters, and a name that comes twice keeps the later value.
      sections[section][QString::fromStdString(line.substr(0, equals)).toUpper().toStdString()] =
          line.substr(equals + 1);
    }
  }
  return sections;
}

// What one game leaves on disk. The two files are compared byte for byte, the settings key by key.
struct GameFiles {
  std::string loaderCfg, batchFile;
  Sections settings;
};

// One row of the table: a game chosen in both ways.
struct Game {
  const char* mode;  // as the quick game's "Mode" lists it
  const char* map;   // as its map list shows it
  int botsPerTeam;
  const char* team;        // "" in DeathMatch
  bool raiseLimits;        // the quick game's offer taken, the same limit picked in the bot options
  // Kept as text, as the settings hold it. With 3 bots in DeathMatch and the player, 4 is enough;
  // CTF has 2 x 3 + 1 = 7 and raises the limit to 7; TeamPlay has 2 x 2 + 1 = 5 and stays at 4,
  // because its raiseLimits is false.
  const char* maxClients;  // "Max Number of Clients" stored afterwards
};

}  // namespace

// Each test gets a finished setup, an engine to start, a roster of eight bots, two maps in a pak
// and one as a loose file. The helpers queue handlers in platform.dialogs, and each dialog that
// opens takes the next one, so handlers must be pushed in the order the dialogs open and before
// the call that opens them.
class QuickGame : public MainDialogFixture {
 protected:
  void SetUp() override {
    std::filesystem::current_path(dir.path());  // the roster's working copy goes here
    storeFinishedSetup();
    engine = engineTheLaunchStarts(dir, profile);
    std::string records = "[BOTS]\n";
    int skill = 0;
    for (const char* name : {"Vixen", "Grunt", "Blade", "Hawk", "Ivy", "Jinx", "Kane", "Lynx"}) {
      // Gives the eight bots different pairs from 2 to 4: the first gets 2 and 2, the third 4 and
      // 2, the fourth 2 and 3, the eighth 3 and 4.
      const int a = 2 + skill % 3, b = 2 + (skill / 3) % 3;
      records += yirl::writtenBotLine({name, "male", "grunt", a, b, 3, a, 5}) + "\n";
      ++skill;
    }
    dir.write("Quake2/yir/bots.cfg", records);
    // The flag passed to twoBases decides whether the map counts as a CTF map or a deathmatch one.
    // Both of these are also among the launcher's built-in maps.
    dir.write("Quake2/baseq2/pak0.pak", samplemap::pak({{"maps/q2ctf1.bsp", samplemap::twoBases(true)},
                                                        {"maps/q2dm1.bsp", samplemap::twoBases(false)}}));
    // The one map here that is not built in, so it shows up only once the folder has been
    // searched.
    dir.write("Quake2/baseq2/maps/fragland.bsp", samplemap::twoBases(false));
    // Read last, so that startAgain returns to settings that already hold the finished setup and
    // the engine.
    initialSettings = dir.read("config/yirl.ini");
  }
  // The working directory belongs to the whole process, so the tests that follow would otherwise
  // run in this test's folder.
  void TearDown() override { std::filesystem::current_path(previousDirectory); }

  // Back to the settings and files before the first game.
  void startAgain() {
    // The roster is not put back: a test that changes bots.cfg keeps its change across this call.
    dir.write("config/yirl.ini", initialSettings);
    // Removing a file that does not exist is no error here, so the list can name files that only
    // one platform or one way of playing writes.
    for (const char* made : {"Quake2/yir/loader.cfg", "Quake2/yir/yirl/cmd.BAT", "Quake2/yir/yirl/cmd.sh"})
      std::filesystem::remove(dir.file(made));
    // Emptied so that a later check for exactly one start counts the next game alone.
    platform.messages.clear();
    platform.starts.clear();
  }
  GameFiles filesLeft() {
    GameFiles files{dir.read("Quake2/yir/loader.cfg"), dir.read("Quake2/yir/yirl/cmd.BAT"),
                    keysOf(dir.read("config/yirl.ini"))};
    // The full dialogs do not write this section, so leaving it in would make the two ways differ.
    // The name is in upper case because keysOf stores it so.
    files.settings.erase("QUICK GAME");  // the quick game's own memory
    return files;
  }

  // The teams the quick game shows, as "Red (you): A, B" lines, in its order.
  static std::vector<std::vector<std::string>> shownTeams(QDialog& quick) {
    std::vector<std::vector<std::string>> teams;
    for (const QString& line : child<QLabel>(quick, "chosenBotsLabel")->text().split(u'\n')) {
      std::vector<std::string> names;
      // Takes all that follows the first ": ", so "Red (you): Vixen, Blade" gives "Vixen, Blade"
      // and then the two names.
      const QString list = line.section(QStringLiteral(": "), 1);
      if (list != QStringLiteral("no bots"))
        for (const QString& name : list.split(QStringLiteral(", "))) names.push_back(name.toStdString());
      // A team without bots is still added, as an empty list, so that a team's position keeps
      // matching its container in the bot options.
      teams.push_back(names);
    }
    return teams;
  }
  static void chooseText(QComboBox* combo, const char* text) { choose(combo, combo->findText(text)); }
  static void clickMap(QDialog& quick, const char* name) {
    QListWidget* maps = child<QListWidget>(quick, "mapList");
    // MatchFixedString ignores case but needs the whole name, so "Q2DM1" cannot pick a longer
    // name. The assertion leaves only this helper: after a failure the test goes on with the map
    // it had.
    const QList<QListWidgetItem*> found = maps->findItems(name, Qt::MatchFixedString);
    ASSERT_EQ(found.size(), 1) << name;
    QTest::mouseClick(maps->viewport(), Qt::LeftButton, {}, maps->visualItemRect(found[0]).center());
  }
  static void typeInto(QSpinBox* spin, int value) {
    spin->setFocus(Qt::ShortcutFocusReason);
    // Selects the old number so that the digits replace it; otherwise they would be added to what
    // is there.
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(value));
  }

  // Plays `game` through the quick game; the teams it chose.
  std::vector<std::vector<std::string>> playQuickGame(const Game& game) {
    std::vector<std::vector<std::string>> teams;
    // Both handlers are queued before InitInstance, which runs the dialogs and returns only after
    // they have closed. That is also why they may hold references to locals of this method.
    platform.dialogs.push_back(clicking("quickGameButton"));
    platform.dialogs.push_back([&](QDialog& quick) {
      auto* window = dynamic_cast<CQuickGameDlg*>(&quick);
      EXPECT_NE(window, nullptr);
      quick.activateWindow();
      // The maps are searched for in the background. Before that ends, a map such as fragland is
      // not in the list and could not be clicked.
      EXPECT_TRUE(QTest::qWaitFor([&] { return window->mapsFound(); }));
      // The mode goes first because it refills the map list and picks a map of its own, which
      // would undo an earlier choice.
      chooseText(child<QComboBox>(quick, "modeCombo"), game.mode);
      clickMap(quick, game.map);
      typeInto(child<QSpinBox>(quick, "botsSpin"), game.botsPerTeam);
      if (*game.team) chooseText(child<QComboBox>(quick, "teamCombo"), game.team);
      // Comes after the bots are typed, because the offer to raise the limit depends on how many
      // players they make.
      if (game.raiseLimits) click(quick, "raiseLimitsButton");
      // Read after the last choice and before Start, so these are the bots the game is launched
      // with.
      teams = shownTeams(quick);
      click(quick, "startButton");
      return quick.result();
    });
    EXPECT_EQ(CLauncherApp(context).InitInstance(), 0);
    return teams;
  }

  // Makes this container the one that receives the bots double-clicked next, so it has to be
  // called before doubleClickBot for each team.
  static void clickInto(QDialog& options, const char* container) {
    QListWidget* target = child<QListWidget>(options, container);
    QTest::mouseClick(target->viewport(), Qt::LeftButton, {}, target->viewport()->rect().center());
  }
  static void doubleClickBot(QDialog& options, const std::string& name) {
    QListWidget* bots = child<QListWidget>(options, "botList");
    const QList<QListWidgetItem*> found = bots->findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    const QPoint at = bots->visualItemRect(found[0]).center();
    // A double click from a real mouse begins with a plain click, which selects the row.
    QTest::mouseClick(bots->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(bots->viewport(), Qt::LeftButton, {}, at);
  }

  // Plays the same game the long way: the map chosen (or added) in the map
  // list, the bots double-clicked into their containers, OK, Launch.
  void playThroughFullDialogs(const Game& game, const std::vector<std::vector<std::string>>& teams,
                              int playersAfterRaise) {
    // A std::string, so that the comparisons below look at the text and not at the address of the
    // literal.
    const std::string mode = game.mode;
    // Entry k takes the bots of line k in the quick game's list: for CTF the first line goes to
    // red and the second to blue.
    const char* const containers[] = {mode == "CTF"        ? "redContainer"
                                      : mode == "TeamPlay" ? "team1Container"
                                                           : "deathmatchContainer",
                                      mode == "CTF" ? "blueContainer" : "team2Container"};
    // Stored in platform.dialogs and run later, inside InitInstance. The game, the teams and the
    // mode are held by reference and live until that call has returned.
    const auto botOptions = [&, containers](QDialog& options) {
      options.activateWindow();
      EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &options; }));
      click(options, mode == "CTF"        ? "ctfModeButton"
                     : mode == "TeamPlay" ? "teamPlayModeButton"
                                          : "deathMatchModeButton");
      for (size_t k = 0; k < teams.size(); ++k) {
        clickInto(options, containers[k]);
        for (const std::string& bot : teams[k]) doubleClickBot(options, bot);
      }
      if (mode == "CTF") chooseText(child<QComboBox>(options, "ctfTeamList"), game.team);
      if (mode == "TeamPlay") chooseText(child<QComboBox>(options, "teamPlayTeamList"), game.team);
      // Picks the number the quick game's button arrives at: 3 bots a side make 6, and the player
      // makes 7.
      if (game.raiseLimits)
        chooseText(child<QComboBox>(options, "MaxClients"), std::to_string(playersAfterRaise).c_str());
      click(options, "okButton");
      return options.result();
    };
    platform.dialogs.push_back([&](QDialog& main) {
      QComboBox* maps = child<QComboBox>(main, "mapList");
      // Entries carry a prefix for their kind, as in "(D_M) castle", so the name is matched at the
      // end, whatever its case. A map not in the list gives -1.
      const int listed = maps->findText(game.map, Qt::MatchEndsWith);
      if (listed >= 0 && listed != maps->currentIndex()) {
        choose(maps, listed);  // a map of another kind opens the bot options at once
      } else if (listed >= 0) {
        // The map is already the current one, so choosing it would change nothing and open
        // nothing; the button opens the bot options instead.
        click(main, "botOptionsButton");
      } else {
        child<QLineEdit>(main, "newMapNameEdit")->setText(game.map);
        // Queued before the click, because the question is asked and answered while the click is
        // still running.
        platform.answers.push_back(false);  // "Is 'fragland' a CTF map?" No.
        click(main, "addMapButton");
        click(main, "botOptionsButton");
      }
      click(main, "launchButton");
      return main.result();
    });
    // Queued second although it runs within the main dialog's handler: the main dialog opens first
    // and takes its own handler, and the bot options open from inside that.
    platform.dialogs.push_back(botOptions);
    EXPECT_EQ(CLauncherApp(context).InitInstance(), 0);
    EXPECT_TRUE(platform.dialogs.empty());
  }

  // Clicks "&Quick Game..." in a main dialog and runs `use` while the
  // window is open and its maps are found; the window's result.
  int withQuickGame(const std::function<void(CQuickGameDlg&)>& use) {
    CLauncherDlg main(context);
    EXPECT_TRUE(main.OnInitDialog());
    main.show();
    // Stays -1 if the quick game never opens, which no dialog result of Accepted or Rejected can
    // be mistaken for.
    int result = -1;
    platform.dialogs.push_back([&](QDialog& shown) {
      auto* quick = dynamic_cast<CQuickGameDlg*>(&shown);
      EXPECT_NE(quick, nullptr);
      shown.activateWindow();
      EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &shown && quick->mapsFound(); }));
      use(*quick);
      // `use` may have closed the window itself, as with Escape; only a window still open is
      // cancelled.
      if (shown.isVisible()) click(shown, "cancelButton");
      result = shown.result();
      return result;
    });
    // Does not return until the quick game has closed, so `use` has run and `result` is set by the
    // next line.
    click(main, "quickGameButton");
    EXPECT_TRUE(platform.dialogs.empty()) << "the quick game did not open";
    return result;
  }
  // A warning shown after the window opened wraps to as many lines as it
  // needs, and the window makes room for them.
  static void expectWhole(QDialog& quick, const char* label) {
    const QLabel* warning = child<QLabel>(quick, label);
    // A label one line high whose text wraps to three lines at its present width fails here.
    EXPECT_GE(warning->height(), warning->heightForWidth(warning->width())) << label << " is cut off";
  }
  // Gives an empty string for a hidden label even if it still holds an old text, so comparing with
  // "" asks whether the player sees a warning.
  static QString shown(QDialog& quick, const char* label) {
    QLabel* widget = child<QLabel>(quick, label);
    return widget->isVisible() ? widget->text() : QString();
  }

  // Set when the fixture is constructed, before SetUp moves to the test's folder.
  std::filesystem::path previousDirectory = std::filesystem::current_path();
  std::string engine;
  std::string initialSettings;
};

// The quick game plays first because it picks the bots; the full dialogs then repeat the game with
// those same names, so that any difference comes from the way and not from the choice.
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
    // The text after << is evaluated only when the check fails, so messages[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(platform.messages.empty()) << platform.messages[0].text.toStdString();
    size_t bots = 0;
    for (const auto& team : teams) {
      EXPECT_EQ(team.size(), size_t(game.botsPerTeam));
      bots += team.size();
    }
    EXPECT_EQ(bots, size_t(game.botsPerTeam) * teams.size());
    // Must be read before startAgain, which removes these files and puts the old settings back.
    const GameFiles quick = filesLeft();

    startAgain();
    playThroughFullDialogs(game, teams, int(bots) + 1);
    ASSERT_EQ(platform.starts.size(), 1u) << "the full dialogs launched";
    const GameFiles full = filesLeft();

    EXPECT_EQ(quick.loaderCfg, full.loaderCfg);
    EXPECT_EQ(quick.batchFile, full.batchFile);
    EXPECT_EQ(quick.settings, full.settings);
    // The command line carries the map in upper case, so "fragland" is looked for as "+map
    // FRAGLAND".
    EXPECT_NE(quick.batchFile.find("+map " + QString(game.map).toUpper().toStdString()), std::string::npos);
    EXPECT_EQ(quick.settings.at("BOT OPTIONS").at("MAXCLIENTS"), game.maxClients);
  }
}

TEST_F(QuickGame, WarningsStandBesideWhatTheyConcernAndOnlyAMissingEngineBlocksStart) {
  // A CTF map by its contents but listed as deathmatch below, so the expected warning can come
  // only from looking into the file.
  dir.write("Quake2/baseq2/maps/castle.bsp", samplemap::twoBases(true));
  profile.WriteProfileInt("CUSTOMMAPS", "NOCUSTOMMAPS", 1);
  profile.WriteProfileString("CUSTOMMAPS", "NOCUSTOMMAPS1", "(D_M) castle");  // a CTF map added as deathmatch
  withQuickGame([&](CQuickGameDlg& quick) {
    // The first opening: CTF on Q2CTF1, 3 bots a side, "Max Number of Clients" 4.
    EXPECT_EQ(shown(quick, "playersWarningLabel"),
              "6 bots and you make 7 players, but \"Max Number of Clients\" is 4: not everyone can join.");
    EXPECT_TRUE(child<QPushButton>(quick, "raiseLimitsButton")->isVisible());
    EXPECT_EQ(shown(quick, "mapWarningLabel"), "");
    EXPECT_TRUE(child<QPushButton>(quick, "startButton")->isEnabled());
    const QRect bots = child<QWidget>(quick, "botsGroup")->geometry();
    // A widget's geometry is relative to its parent. The label's is moved by the group's corner to
    // bring both rectangles into the same coordinates.
    EXPECT_TRUE(bots.contains(child<QWidget>(quick, "playersWarningLabel")->geometry().translated(bots.topLeft())));
    click(quick, "raiseLimitsButton");
    EXPECT_EQ(shown(quick, "playersWarningLabel"), "");

    chooseText(child<QComboBox>(quick, "modeCombo"), "TeamPlay");
    clickMap(quick, "castle");
    EXPECT_EQ(shown(quick, "mapWarningLabel"), "castle is a CTF map, made for CTF rather than TeamPlay.");
    const QRect list = child<QWidget>(quick, "mapList")->geometry();
    const QRect warning = child<QWidget>(quick, "mapWarningLabel")->geometry();
    EXPECT_EQ(warning.left(), list.left());
    // QRect::bottom() is the last row inside the rectangle, so a label directly below the list
    // starts one pixel further down.
    EXPECT_GE(warning.top(), list.bottom()) << "right under the map list";
    clickMap(quick, "Q2DM2");
    EXPECT_EQ(shown(quick, "mapWarningLabel"),
              "Q2DM2 is not installed in the Quake II folder: the game cannot load it.");
    EXPECT_EQ(child<QLabel>(quick, "pictureLabel")->text(), "Q2DM2") << "its name only";
    EXPECT_TRUE(child<QPushButton>(quick, "startButton")->isEnabled()) << "a warning never blocks Start";
    EXPECT_EQ(shown(quick, "engineWarningLabel"), "");
  });
  EXPECT_EQ(stored("Players", "Mode"), "<missing>") << "Cancel stores nothing";

#ifdef _WIN32
  std::remove(engine.c_str());  // the folder's quake2.exe, which cmd.BAT starts
#else
  profile.WriteProfileString("Setup", "Engine", "");
#endif
  withQuickGame([&](CQuickGameDlg& quick) {
    EXPECT_NE(shown(quick, "engineWarningLabel"), "");
    EXPECT_FALSE(child<QPushButton>(quick, "startButton")->isEnabled()) << "nothing could start";
  });
}

// As on a first start: the maps are looked for after the window opened, and
// neither the map chosen nor an engine is there (on Linux; on Windows
// cmd.BAT starts the game folder's quake2.exe).
TEST_F(QuickGame, WarningsThatComeOnceTheMapsAreFoundHaveRoomInTheWindow) {
  // Takes Q2CTF1, the map of the first opening, out of the game folder, which is what brings up
  // the map warning.
  std::filesystem::remove(dir.file("Quake2/baseq2/pak0.pak"));
  profile.WriteProfileString("Setup", "Engine", dir.file("engines/none"));
  withQuickGame([&](CQuickGameDlg& quick) {
    EXPECT_NE(shown(quick, "mapWarningLabel"), "");
    // Which of the four warnings show depends on the platform, so only the visible ones are
    // measured.
    for (const char* warning : {"mapWarningLabel", "engineWarningLabel", "missingBotsLabel", "playersWarningLabel"})
      if (!shown(quick, warning).isEmpty()) expectWhole(quick, warning);
    EXPECT_GE(child<QWidget>(quick, "mapWarningLabel")->geometry().top(),
              child<QWidget>(quick, "mapList")->geometry().bottom());
  });
}

TEST_F(QuickGame, AnInstalledMapShowsItsPictureAndItsRowAnIcon) {
  withQuickGame([&](CQuickGameDlg& quick) {
    QLabel* picture = child<QLabel>(quick, "pictureLabel");
    // The picture can arrive later than the list of maps, so having found the maps is not enough
    // to look at it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picture->pixmap().isNull(); }));
    const QImage drawn = picture->pixmap().toImage();
    EXPECT_EQ(drawn.size(), QSize(CQuickGameDlg::kPictureSide, CQuickGameDlg::kPictureSide));
    // The blue flag stands at the map's east end, in the blue of its mark.
    const QColor east = drawn.pixelColor(CQuickGameDlg::kPictureSide - 12, CQuickGameDlg::kPictureSide / 2);
    EXPECT_GT(east.blue(), 150);
    EXPECT_LT(east.red(), 100);
    QListWidget* maps = child<QListWidget>(quick, "mapList");
    EXPECT_FALSE(maps->findItems("Q2CTF1", Qt::MatchExactly)[0]->icon().isNull());
    EXPECT_TRUE(maps->findItems("Q2CTF2", Qt::MatchExactly)[0]->icon().isNull()) << "not installed";
  });
}

TEST_F(QuickGame, EscapeChangesNothingAndTheLastGameOpensAgain) {
  // Compared as raw text and not through keysOf, so even a rewrite with the same keys in another
  // order would be noticed.
  const std::string before = dir.read("config/yirl.ini");
  withQuickGame([&](CQuickGameDlg& quick) {
    chooseText(child<QComboBox>(quick, "modeCombo"), "DeathMatch");
    typeInto(child<QSpinBox>(quick, "botsSpin"), 5);
    QTest::keyClick(&quick, Qt::Key_Escape);
    EXPECT_FALSE(quick.isVisible());
  });
  EXPECT_EQ(dir.read("config/yirl.ini"), before);
  EXPECT_FALSE(std::filesystem::exists(dir.file("Quake2/yir/loader.cfg")));

  // Two bots in each of two teams and the player make 5 against a limit of 4; the offer is not
  // taken and the game starts all the same.
  playQuickGame({"TeamPlay", "Q2DM1", 2, "team2", false, "4"});
  withQuickGame([&](CQuickGameDlg& quick) {
    EXPECT_EQ(child<QComboBox>(quick, "modeCombo")->currentText(), "TeamPlay");
    EXPECT_EQ(child<QListWidget>(quick, "mapList")->currentItem()->text(), "Q2DM1");
    EXPECT_EQ(child<QSpinBox>(quick, "botsSpin")->value(), 2);
    EXPECT_EQ(child<QComboBox>(quick, "teamCombo")->currentText(), "team2");
  });
}

TEST_F(QuickGame, SaveAsSetupKeepsTheGameAmongTheSavedSetups) {
  withQuickGame([&](CQuickGameDlg& quick) {
    chooseText(child<QComboBox>(quick, "modeCombo"), "DeathMatch");
    clickMap(quick, "fragland");
    // Queued from inside the quick game, since the name dialog opens during the click below.
    // Queued before withQuickGame, it would have been handed to the quick game's own window.
    platform.dialogs.push_back([](QDialog& name) {
      child<QLineEdit>(name, "nameEdit")->setText("Fragland four");
      name.accept();
      return int(QDialog::Accepted);
    });
    click(quick, "saveSetupButton");
  });
  const auto setup = yirl::readSetupFileAt(
      yirl::SetupStore(yirl::setupsFolderFor(profile.path())).pathOf("Fragland four"), "Fragland four");
  ASSERT_TRUE(setup.snapshot) << setup.message;
  EXPECT_NE(setup.bytes.find("Q2MAP=(D_M) FRAGLAND"), std::string::npos);
  EXPECT_NE(setup.bytes.find("[PlayersDM]"), std::string::npos);
  // The test types no number of bots, so this is the 3 of a first opening.
  EXPECT_NE(setup.bytes.find("total=3"), std::string::npos);
}

// Every step counted from the main dialog, for a player whose last game
// was something else: "CTF on Q2CTF1 with 3 bots a side".
TEST_F(QuickGame, CtfOnQ2Ctf1WithThreeBotsASideInFiveClicksOrSixKeys) {
  const yirl::QuickGameChoice deathmatch{yirl::kModeDeathMatch, "Q2DM1", 4, 2, 4, ""};
  int clicks = 0;
  // Stored before the window opens, so that it starts in DeathMatch with 4 bots and needs both a
  // change of mode and one step down.
  yirl::storeQuickGameChoice(profile, deathmatch);
  platform.dialogs.push_back([&](QDialog& main) {
    click(main, "quickGameButton");
    // Counted by hand beside each simulated click: 1 for the button, 2 for the mode, 1 for the
    // arrow and 1 for Start make 5.
    ++clicks;
    return main.result();
  });
  platform.dialogs.push_back([&](QDialog& quick) {
    quick.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dynamic_cast<CQuickGameDlg&>(quick).mapsFound(); }));
    QComboBox* mode = child<QComboBox>(quick, "modeCombo");
    choose(mode, 1);  // a click to open the list, one on "CTF"
    clicks += 2;
    EXPECT_EQ(mode->currentText(), "CTF");
    EXPECT_EQ(child<QListWidget>(quick, "mapList")->currentItem()->text(), "Q2CTF1") << "the first CTF map";
    QSpinBox* bots = child<QSpinBox>(quick, "botsSpin");
    EXPECT_EQ(bots->value(), 4) << "the last game's count";
    // The arrows of a spin box are drawn by the style and are no widgets of their own, so the
    // style is asked where the lower one lies.
    QStyleOptionSpinBox arrows;
    arrows.initFrom(bots);
    arrows.subControls = QStyle::SC_SpinBoxDown;
    const QRect down = bots->style()->subControlRect(QStyle::CC_SpinBox, &arrows, QStyle::SC_SpinBoxDown, bots);
    QTest::mouseClick(bots, Qt::LeftButton, {}, down.center());
    ++clicks;
    EXPECT_EQ(bots->value(), 3);
    click(quick, "startButton");
    ++clicks;
    return quick.result();
  });
  EXPECT_EQ(CLauncherApp(context).InitInstance(), 0);
  EXPECT_EQ(clicks, 5);
  ASSERT_EQ(platform.starts.size(), 1u);
  // The space after the name keeps a longer map name from matching.
  EXPECT_NE(dir.read("Quake2/yir/yirl/cmd.BAT").find("+map Q2CTF1 "), std::string::npos);
  // The two totals are strings joined together: "3" and "3" give "33", which is 3 bots on each
  // side and not a sum.
  EXPECT_EQ(stored("PlayersCTFRED", "total") + stored("PlayersCTFBLUE", "total"), "33");

  // The keyboard: Alt+Q, Alt+M, C, Alt+B, 3, Enter.
  startAgain();
  // Needed again because startAgain put back settings from before the first store.
  yirl::storeQuickGameChoice(profile, deathmatch);
  int keys = 0;
  platform.dialogs.push_back([&](QDialog& main) {
    main.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }));
    // The key press returns before the quick game has opened. The wait below ends once the last
    // queued handler has been taken.
    QTest::keyClick(&main, Qt::Key_Q, Qt::AltModifier);
    ++keys;
    // A mnemonic presses its button as a click shows: a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return platform.dialogs.empty(); }));
    return main.result();
  });
  platform.dialogs.push_back([&](QDialog& quick) {
    quick.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return QApplication::activeWindow() == &quick && dynamic_cast<CQuickGameDlg&>(quick).mapsFound(); }));
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
      // The focus is looked up anew for each key, so the letter after Alt+M goes to the widget
      // that Alt+M moved to.
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &quick, key, modifiers);
      ++keys;
    };
    press(Qt::Key_M, Qt::AltModifier);
    press(Qt::Key_C);
    press(Qt::Key_B, Qt::AltModifier);
    // Nothing selects the old number here: Alt+B has to leave it selected, or the 3 would join the
    // 4 and not replace it.
    press(Qt::Key_3);
    press(Qt::Key_Return);
    return quick.result();
  });
  EXPECT_EQ(CLauncherApp(context).InitInstance(), 0);
  EXPECT_EQ(keys, 6);
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_NE(dir.read("Quake2/yir/yirl/cmd.BAT").find("+map Q2CTF1 "), std::string::npos);
  EXPECT_EQ(stored("PlayersCTFRED", "total") + stored("PlayersCTFBLUE", "total"), "33");
}

// Looking through the folder and its paks happens off the interface
// thread: while it lasts (a 2 GiB pak, a slow disk) the window shows the
// built-in maps and takes choices, and the maps come when it is done.
TEST_F(QuickGame, TheWindowAnswersWhileTheMapsAreLookedFor) {
  auto release = std::make_shared<std::promise<void>>();
  // A shared_future can be copied, which the lambda below needs in order to be stored in a
  // std::function; a plain future cannot.
  std::shared_future<void> released = release->get_future().share();
  const auto real = context.scans.mapFiles;
  // Put in place before the dialogs exist. It holds copies, as it runs on another thread and must
  // not depend on this test's locals.
  context.scans.mapFiles = [real, released](const std::string& folder) {
    // Holds up the search until the handler below lets it go. If the search ran on the interface
    // thread, the window could never reach that handler's release.
    released.wait();
    return real(folder);
  };
  CLauncherDlg main(context);
  ASSERT_TRUE(main.OnInitDialog());
  main.show();
  // Does not go through withQuickGame, which waits for the maps first and would wait in vain while
  // the search is held.
  platform.dialogs.push_back([&](QDialog& shown) {
    auto& quick = dynamic_cast<CQuickGameDlg&>(shown);
    EXPECT_FALSE(quick.mapsFound());
    EXPECT_EQ(child<QListWidget>(shown, "mapList")->count(), 5) << "the built-in CTF maps";
    EXPECT_EQ(child<QLabel>(shown, "mapWarningLabel")->text(), "Looking for the maps of the Quake II folder...");
    chooseText(child<QComboBox>(shown, "modeCombo"), "DeathMatch");
    EXPECT_EQ(child<QListWidget>(shown, "mapList")->count(), 8);
    // May be called only once: a second set_value on the same promise throws.
    release->set_value();
    EXPECT_TRUE(QTest::qWaitFor([&] { return quick.mapsFound(); }));
    // The 8 built-in maps and fragland make 9; Q2DM1 from the pak is built in already and adds no
    // row.
    EXPECT_EQ(child<QListWidget>(shown, "mapList")->count(), 9) << "and fragland, found in the folder";
    EXPECT_EQ(child<QComboBox>(shown, "modeCombo")->currentText(), "DeathMatch") << "the choice kept";
    return int(QDialog::Rejected);
  });
  click(main, "quickGameButton");
  EXPECT_TRUE(platform.dialogs.empty());
}

TEST_F(QuickGame, GenerateMissingBotsAddsBotsOfTheChosenSkillToTheRoster) {
  // Replaces the roster of eight with a single bot that fits the range 3 to 4. Three a side need
  // 6, so 5 are lacking.
  dir.write("Quake2/yir/bots.cfg", "[BOTS]\n" + yirl::writtenBotLine({"Vixen", "male", "grunt", 3, 3, 3, 3, 5}) + "\n");
  withQuickGame([&](CQuickGameDlg& quick) {
    typeInto(child<QSpinBox>(quick, "skillFromSpin"), 3);
    typeInto(child<QSpinBox>(quick, "skillToSpin"), 4);
    EXPECT_EQ(shown(quick, "missingBotsLabel"), "The roster lacks 5 bots of skill 3 to 4.");
    click(quick, "generateBotsButton");
    EXPECT_EQ(shown(quick, "missingBotsLabel"), "");
    EXPECT_FALSE(child<QPushButton>(quick, "generateBotsButton")->isVisible());
    const auto teams = shownTeams(quick);
    ASSERT_EQ(teams.size(), 2u);
    EXPECT_EQ(teams[0].size() + teams[1].size(), 6u);
  });
  const std::string roster = dir.read("Quake2/yir/bots.cfg");
  // One line feed for the header, one for Vixen and five for the new bots make 7.
  EXPECT_EQ(std::count(roster.begin(), roster.end(), '\n'), 7) << "the header, Vixen and five new bots";
  EXPECT_EQ(stored("Players", "Mode"), "<missing>") << "a roster change, nothing of the game stored";
}
