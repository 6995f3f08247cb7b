// "YIRL Servers" opened from the main dialog over loopback stand-ins, and
// used with clicks and keys.
#include "ui/browser/CServersDlg.h"

#include <sys/stat.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>
#include <memory>

#include "net/BrowserSettings.h"
#include "net/ServerProfile.h"
#include "net/ServerSummary.h"
#include "support/BrowserStandIns.h"
#include "support/StatusReplies.h"
#include "ui/app/CLauncherApp.h"
#include "ui/browser/ServerBrowserEngine.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/main/MainDialogFixture.h"

using Manner = QuakeServerStandIn::Manner;

namespace {

std::string status(const std::string& name, const std::string& map, const std::string& game, int players,
                   const std::string& extra = "") {
  std::string reply = "\xFF\xFF\xFF\xFFprint\n\\hostname\\" + name + "\\mapname\\" + map + "\\maxclients\\8\\game\\" +
                      game + "\\dmflags\\264\\timelimit\\15\\fraglimit\\30" + extra + "\n";
  for (int i = 0; i < players; ++i)
    reply += std::to_string(10 - i) + " " + std::to_string(40 + i) + " \"Bot" + std::to_string(i) + "\"\n";
  return reply;
}

}  // namespace

class ServersWindow : public MainDialogFixture {
 protected:
  // Four YIR servers of 0, 1, 2 and 10 players, one of another game, one behind a password, one silent.
  QuakeServerStandIn empty{status("Empty Arena", "q2dm1", "yir", 0), ""};
  QuakeServerStandIn one{status("Lone Wolf", "mymap", "yir", 1), ""};
  QuakeServerStandIn two{status("Duel Pit", "strange", "yir", 2), ""};
  QuakeServerStandIn ten{status("Crowded", "q2dm2", "yir", 10), ""};
  QuakeServerStandIn other{status("Base Game", "base1", "", 3), ""};
  QuakeServerStandIn locked{status("Locked Room", "q2dm3", "yir", 1, "\\needpass\\1"), ""};
  QuakeServerStandIn silent{status("Silent", "q2dm1", "yir", 1), "", Manner::NeverAnswers};
  std::unique_ptr<MasterStandIn> master;
  std::unique_ptr<CLauncherDlg> mainDialog;

  void SetUp() override {
    storeFinishedSetup();
    dir.write("Quake2/baseq2/maps/mymap.bsp", "not much of a map");
    master = std::make_unique<MasterStandIn>(
        std::vector<yirl::ServerAddress>{empty.address(), one.address(), two.address(), ten.address(), other.address(),
                                         locked.address(), silent.address()});
    profile.WriteProfileString("Server Browser", "Masters", master->address().text());
    profile.WriteProfileString("Server Browser", "LanAddresses", "");
  }

  CServersDlg* openFromTheMainDialog(CLauncherDlg& dialog) {
    EXPECT_EQ(dialog.findChild<CServersDlg*>(), nullptr) << "made only when first opened";
    QTest::mouseClick(child<QPushButton>(dialog, "findServersButton"), Qt::LeftButton);
    CServersDlg* servers = dialog.findChild<CServersDlg*>();
    EXPECT_NE(servers, nullptr);
    EXPECT_TRUE(servers->isVisible());
    EXPECT_EQ(servers->windowTitle(), "YIRL Servers");
    EXPECT_TRUE(QTest::qWaitForWindowActive(servers)) << "the window comes to the front";
    return servers;
  }
  CServersDlg* open() {
    mainDialog = std::make_unique<CLauncherDlg>(context);
    mainDialog->OnInitDialog();
    mainDialog->show();
    return openFromTheMainDialog(*mainDialog);
  }
  static bool waitForTheEnd(CServersDlg* servers) {
    return QTest::qWaitFor([&] { return !servers->engine().running(); }, 15000);
  }
  // A mnemonic clicks its button the way a click shows: a moment later.
  static void pressAlt(QWidget* window, Qt::Key key) {
    QTest::keyClick(window, key, Qt::AltModifier);
    QTest::qWait(150);
  }
  static QTableView* list(CServersDlg* servers) { return child<QTableView>(*servers, "serverList"); }
  static QStringList column(CServersDlg* servers, yirl::ServerColumn which) {
    QStringList texts;
    const QAbstractItemModel* model = list(servers)->model();
    for (int row = 0; row < model->rowCount(); ++row)
      texts << model->index(row, static_cast<int>(which)).data().toString();
    return texts;
  }
  static int rowNamed(CServersDlg* servers, const QString& name) {
    return static_cast<int>(column(servers, yirl::ServerColumn::Name).indexOf(name));
  }
  static void select(CServersDlg* servers, const QString& name) {
    const int row = rowNamed(servers, name);
    ASSERT_GE(row, 0) << name.toStdString();
    QTableView* view = list(servers);
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  }
};

TEST_F(ServersWindow, FillsFromTheMasterAndTellsWhatEachServerIs) {
  CServersDlg* servers = open();
  ASSERT_TRUE(waitForTheEnd(servers));
  EXPECT_EQ(child<QLabel>(*servers, "progressLabel")->text(), "6 of 7 servers answered, 5 shown")
      << "YIR servers only, at first";
  const QStringList names = column(servers, yirl::ServerColumn::Name);
  EXPECT_FALSE(names.contains("Base Game")) << "YIR servers only by default";
  EXPECT_FALSE(names.contains("Silent"));
  const int lone = rowNamed(servers, "Lone Wolf");
  ASSERT_GE(lone, 0);
  const QAbstractItemModel* model = list(servers)->model();
  const auto text = [&](int row, yirl::ServerColumn c) {
    return model->index(row, static_cast<int>(c)).data().toString();
  };
  EXPECT_EQ(text(lone, yirl::ServerColumn::Map), "mymap");
  EXPECT_EQ(text(lone, yirl::ServerColumn::Players), "1 / 8");
  EXPECT_EQ(text(lone, yirl::ServerColumn::Game), "yir");
  EXPECT_EQ(text(lone, yirl::ServerColumn::MapHere), "Yes") << "found in the Quake II folder";
  EXPECT_EQ(text(lone, yirl::ServerColumn::Address), QString::fromStdString(one.address().text()));
  EXPECT_EQ(text(rowNamed(servers, "Empty Arena"), yirl::ServerColumn::MapHere), "Yes") << "a built-in map";
  EXPECT_EQ(text(rowNamed(servers, "Duel Pit"), yirl::ServerColumn::MapHere), "No");
  EXPECT_EQ(text(rowNamed(servers, "Locked Room"), yirl::ServerColumn::Password), "Yes");
  EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Players");
  EXPECT_EQ(model->index(lone, 2).data(Qt::AccessibleTextRole).toString(), "1 of 8 players")
      << "what a screen reader says of the cell";
}

TEST_F(ServersWindow, FiltersHideTheirServersAndAreKeptInTheProfile) {
  CServersDlg* servers = open();
  ASSERT_TRUE(waitForTheEnd(servers));
  QTest::mouseClick(child<QCheckBox>(*servers, "yirOnlyCheck"), Qt::LeftButton);
  EXPECT_EQ(column(servers, yirl::ServerColumn::Name).size(), 6);
  pressAlt(servers, Qt::Key_E);  // Hide empty
  pressAlt(servers, Qt::Key_U);  // Hide full
  pressAlt(servers, Qt::Key_P);  // Hide password
  EXPECT_EQ(column(servers, yirl::ServerColumn::Name).size(), 3)
      << column(servers, yirl::ServerColumn::Name).join(',').toStdString();
  pressAlt(servers, Qt::Key_L);
  QTest::keyClicks(child<QLineEdit>(*servers, "filterEdit"), "MyMap");
  EXPECT_EQ(column(servers, yirl::ServerColumn::Name), QStringList{"Lone Wolf"}) << "the map, any case";
  servers->hide();  // the typed text is stored at once when the window goes
  EXPECT_EQ(stored("Server Browser", "YirOnly"), "0");
  EXPECT_EQ(stored("Server Browser", "HideEmpty"), "1");
  EXPECT_EQ(stored("Server Browser", "HideFull"), "1");
  EXPECT_EQ(stored("Server Browser", "HidePassword"), "1");
  EXPECT_EQ(stored("Server Browser", "FilterText"), "MyMap");

  CServersDlg again(context);
  EXPECT_FALSE(child<QCheckBox>(again, "yirOnlyCheck")->isChecked());
  EXPECT_EQ(child<QLineEdit>(again, "filterEdit")->text(), "MyMap");
}

TEST_F(ServersWindow, EveryColumnSortsAndNumbersSortAsNumbers) {
  CServersDlg* servers = open();
  ASSERT_TRUE(waitForTheEnd(servers));
  QHeaderView* header = list(servers)->horizontalHeader();
  const auto sortBy = [&](yirl::ServerColumn c) {
    const int section = static_cast<int>(c);
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2));
    return column(servers, c);
  };
  QStringList players = sortBy(yirl::ServerColumn::Players);
  if (players.first() != "0 / 8") players = sortBy(yirl::ServerColumn::Players);
  EXPECT_EQ(players, (QStringList{"0 / 8", "1 / 8", "1 / 8", "2 / 8", "10 / 8"})) << "10 after 2";
  EXPECT_EQ(sortBy(yirl::ServerColumn::Players).first(), "10 / 8") << "a second click turns the order";
  for (int c = 0; c < static_cast<int>(yirl::ServerColumn::Count); ++c) {
    const QStringList once = sortBy(static_cast<yirl::ServerColumn>(c));
    const QStringList twice = sortBy(static_cast<yirl::ServerColumn>(c));
    EXPECT_EQ(once.size(), 5);
    EXPECT_EQ(header->sortIndicatorSection(), c);
    if (QSet<QString>(once.begin(), once.end()).size() == once.size()) {
      QStringList reversed(twice.rbegin(), twice.rend());
      EXPECT_EQ(once, reversed) << "column " << c;
    }
  }
}

TEST_F(ServersWindow, SelectingShowsPlayersAndRulesAndTheButtonsCopyAndKeepIt) {
  CServersDlg* servers = open();
  ASSERT_TRUE(waitForTheEnd(servers));
  EXPECT_FALSE(child<QPushButton>(*servers, "joinButton")->isEnabled()) << "nothing selected yet";
  select(servers, "Duel Pit");
  const QTableWidget* players = child<QTableWidget>(*servers, "playersTable");
  ASSERT_EQ(players->rowCount(), 2);
  EXPECT_EQ(players->item(1, 0)->text(), "9");
  EXPECT_EQ(players->item(1, 1)->text(), "41");
  EXPECT_EQ(players->item(1, 2)->text(), "Bot1");
  const QTableWidget* rules = child<QTableWidget>(*servers, "rulesTable");
  ASSERT_GE(rules->rowCount(), 3);
  EXPECT_EQ(rules->item(0, 0)->text(), "Game settings");
  EXPECT_EQ(rules->item(0, 1)->text(), "Falling Damage, Allow Health, Allow Armour, No Friendly Fire");
  EXPECT_EQ(rules->item(1, 1)->text(), "15 minutes");
  EXPECT_EQ(rules->item(2, 1)->text(), "30 frags");

  pressAlt(servers, Qt::Key_C);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), two.address().text());
  pressAlt(servers, Qt::Key_F);
  EXPECT_EQ(yirl::loadFavouriteServers(profile), std::vector<yirl::ServerAddress>{two.address()});
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ServersWindow, StopEndsTheRefreshAndRefreshAsksAgain) {
  CServersDlg* servers = open();
  pressAlt(servers, Qt::Key_S);
  EXPECT_FALSE(servers->engine().running());
  EXPECT_FALSE(child<QPushButton>(*servers, "stopButton")->isEnabled());
  const int asked = one.statusQueries();
  pressAlt(servers, Qt::Key_R);
  EXPECT_TRUE(servers->engine().running());
  ASSERT_TRUE(waitForTheEnd(servers));
  EXPECT_GT(one.statusQueries(), asked);
  EXPECT_EQ(master->queries(), 2);
}

TEST_F(ServersWindow, TabReachesTheListAndEnterJoinsWhatTheLaunchButtonWouldLaunch) {
  const std::string engine = dir.write("engines/quake2", "#!/bin/sh\n");
  chmod(engine.c_str(), 0755);
  profile.WriteProfileString("Setup", "Engine", engine);
  platform.dialogs.push_back([this](QDialog& dialog) {
    CServersDlg* servers = openFromTheMainDialog(static_cast<CLauncherDlg&>(dialog));
    EXPECT_TRUE(waitForTheEnd(servers));
    pressAlt(servers, Qt::Key_Y);  // every server
    select(servers, "Lone Wolf");
    // Tab goes round to the list again; Enter there joins.
    QWidget* start = QApplication::focusWidget();
    for (int i = 0; i < 30 && QApplication::focusWidget() != list(servers); ++i)
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : start, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), list(servers));
    EXPECT_EQ(list(servers)->selectionModel()->selectedRows().size(), 1);
    QTest::keyClick(list(servers), Qt::Key_Return);
    return dialog.result();
  });
  EXPECT_EQ(CLauncherApp(context).InitInstance(), 0);
  for (const auto& message : platform.messages) ADD_FAILURE() << message.text.toStdString();
  ASSERT_EQ(platform.starts.size(), 1u);
  const QStringList expected{"+set", "game", "yir", "+connect", QString::fromStdString(one.address().text())};
  EXPECT_EQ(platform.engines[0].arguments, expected);
  EXPECT_NE(one.address().port, yirl::kQuake2DefaultPort);
  EXPECT_EQ(stored("Game Options", "IPConnect"), "1");
  EXPECT_EQ(stored("Game Options", "IPConnect4"), "127.0.0.1");
  EXPECT_EQ(stored("Game Options", "Port"), std::to_string(one.address().port));
  EXPECT_EQ(yirl::loadRecentServers(profile), std::vector<yirl::ServerAddress>{one.address()});
}

TEST_F(ServersWindow, AMasterThatDoesNotAnswerIsNamedAndTheOthersStillCount) {
  MasterStandIn silentMaster({}, true);
  profile.WriteProfileString("Server Browser", "Masters",
                             master->address().text() + "," + silentMaster.address().text());
  CServersDlg* servers = open();
  ASSERT_TRUE(waitForTheEnd(servers));
  EXPECT_EQ(child<QLabel>(*servers, "problemsLabel")->text().toStdString(),
            "The master " + silentMaster.address().text() + " did not answer.");
  EXPECT_EQ(silentMaster.queries(), 3) << "asked with two retries";
  EXPECT_EQ(child<QLabel>(*servers, "progressLabel")->text(), "6 of 7 servers answered, 5 shown");
}

// Every action of the window is a key away: the list (Alt+V), Refresh (F5),
// Close (Escape), the window again from the main dialog (Alt+S), Join (Alt+J).
TEST_F(ServersWindow, KeysReachTheListRefreshCloseAndJoin) {
  const std::string engine = dir.write("engines/quake2", "#!/bin/sh\n");
  chmod(engine.c_str(), 0755);
  profile.WriteProfileString("Setup", "Engine", engine);
  platform.dialogs.push_back([&](QDialog& dialog) {
    CServersDlg* servers = openFromTheMainDialog(static_cast<CLauncherDlg&>(dialog));
    EXPECT_TRUE(waitForTheEnd(servers));
    pressAlt(servers, Qt::Key_L);  // the filter, and back to the list
    pressAlt(servers, Qt::Key_V);
    EXPECT_EQ(QApplication::focusWidget(), list(servers));
    const auto selectedRow = [&] {
      const QModelIndexList rows = list(servers)->selectionModel()->selectedRows();
      return rows.size() == 1 ? rows[0].row() : -1;
    };
    EXPECT_EQ(selectedRow(), 0) << "the row the focus lands on is chosen";
    EXPECT_TRUE(child<QPushButton>(*servers, "joinButton")->isEnabled());
    QTest::keyClick(list(servers), Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 1);
    const int asked = master->queries();
    QTest::keyClick(servers, Qt::Key_F5);
    EXPECT_TRUE(servers->engine().running());
    EXPECT_TRUE(waitForTheEnd(servers));
    EXPECT_EQ(master->queries(), asked + 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(servers->isVisible());
    EXPECT_TRUE(dialog.isVisible());
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    pressAlt(&dialog, Qt::Key_S);
    EXPECT_TRUE(servers->isVisible()) << "Find Servers... brings the window back";
    EXPECT_TRUE(QTest::qWaitForWindowActive(servers));
    pressAlt(servers, Qt::Key_V);
    QTest::keyClick(list(servers), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(selectedRow(), 4) << "the last of the five";
    QTest::keyClick(list(servers), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(list(servers), "Lone");  // typing a name goes to its row
    EXPECT_EQ(selectedRow(), rowNamed(servers, "Lone Wolf"));
    pressAlt(servers, Qt::Key_J);
    return dialog.result();
  });
  EXPECT_EQ(CLauncherApp(context).InitInstance(), 0);
  for (const auto& message : platform.messages) ADD_FAILURE() << message.text.toStdString();
  ASSERT_EQ(platform.starts.size(), 1u);
  EXPECT_EQ(platform.engines[0].arguments.last().toStdString(), one.address().text());
}
