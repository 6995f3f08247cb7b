// "YIRL Servers" opened from the main dialog over loopback stand-ins, and
// used with clicks and keys.
#include "ui/browser/CServersDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QSpinBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <memory>

#include "net/BrowserSettings.h"
#include "net/Friends.h"
#include "net/ServerProfile.h"
#include "net/ServerSummary.h"
#include "support/BrowserStandIns.h"
#include "support/StartedEngine.h"
#include "support/StatusReplies.h"
#include "ui/app/CLauncherApp.h"
#include "ui/browser/ServerBrowserEngine.h"
#include "ui/main/CLauncherDlg.h"
#include "ui/main/MainDialogFixture.h"

using Manner = QuakeServerStandIn::Manner;

namespace {

// Builds the reply of a Quake II server to a status query: four 0xFF bytes, "print", one line of
// backslash-separated rules, then one line per player. maxclients is fixed at 8, so asking for 10
// players gives a server that shows "10 / 8" and counts as full. extra goes in at the end of the
// rules line, so it has to be written as "\key\value" pairs.
std::string status(const std::string& name, const std::string& map, const std::string& game, int players,
                   const std::string& extra = "") {
  std::string reply = "\xFF\xFF\xFF\xFFprint\n\\hostname\\" + name + "\\mapname\\" + map + "\\maxclients\\8\\game\\" +
                      game + "\\dmflags\\264\\timelimit\\15\\fraglimit\\30" + extra + "\n";
  // Score falls and ping rises with i, and names count from zero: two players give `10 40 "Bot0"`
  // and `9 41 "Bot1"`. The same names turn up on several servers, so Bot1 is on any server with
  // two or more players and Bot9 only on one with ten. The friend and player search tests count on
  // this.
  for (int i = 0; i < players; ++i)
    reply += std::to_string(10 - i) + " " + std::to_string(40 + i) + " \"Bot" + std::to_string(i) + "\"\n";
  return reply;
}

}  // namespace

// Gives each test its own loopback servers, a master that names them, and a profile that points at
// that master. A test usually calls open(), waits with waitForTheEnd() and then reads the list
// through column() or rowNamed(). The usual counts come from here: seven servers are named, the
// silent one gives no answer, which leaves six, and the YIR filter takes away Base Game, which
// leaves five.
class ServersWindow : public MainDialogFixture {
 protected:
  // Four YIR servers of 0, 1, 2 and 10 players, one of another game, one behind a password, one silent.
  QuakeServerStandIn empty{status("Empty Arena", "q2dm1", "yir", 0), ""};
  // The map of this server is the one SetUp() writes into the Quake II folder, while "strange" on
  // the next server is not written there. The "map here" column is tested on that difference.
  QuakeServerStandIn one{status("Lone Wolf", "mymap", "yir", 1), ""};
  QuakeServerStandIn two{status("Duel Pit", "strange", "yir", 2), ""};
  QuakeServerStandIn ten{status("Crowded", "q2dm2", "yir", 10), ""};
  QuakeServerStandIn other{status("Base Game", "base1", "", 3), ""};
  QuakeServerStandIn locked{status("Locked Room", "q2dm3", "yir", 1, "\\needpass\\1"), ""};
  // This server is named by the master like the others but stays mute, so a full refresh has to
  // give up on it before it can end.
  QuakeServerStandIn silent{status("Silent", "q2dm1", "yir", 1), "", Manner::NeverAnswers};
  std::unique_ptr<MasterStandIn> master;
  // Members are destroyed in reverse order, so this dialog, and the servers window it has as a
  // child, go first, while the master and the servers they talk to are still there.
  std::unique_ptr<CLauncherDlg> mainDialog;

  // Runs before each test. The master is made here because it takes the addresses of the servers
  // above, which must exist by then. The profile has to be filled before a window is opened, so a
  // test that wants other sources writes over these settings before it calls open().
  void SetUp() override {
    storeFinishedSetup();
    // The file holds plain text and the window still says "Yes" for this map, so its name in the
    // maps folder is what counts, not its content.
    dir.write("Quake2/baseq2/maps/mymap.bsp", "not much of a map");
    master = std::make_unique<MasterStandIn>(
        std::vector<yirl::ServerAddress>{empty.address(), one.address(), two.address(), ten.address(), other.address(),
                                         locked.address(), silent.address()});
    profile.WriteProfileString("Server Browser", "Masters", master->address().text());
    profile.WriteProfileString("Server Browser", "LanAddresses", "");
  }

  // Works once for each main dialog, because the first check fails if the window was already made.
  // To bring back a hidden window, tests press Alt+S in the main dialog instead. The window is
  // found as a child of the dialog, so the dialog owns it and the caller must not delete the
  // pointer.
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
  // Runs the dialog without the application around it, so OnInitDialog() is called by hand before
  // the dialog is shown. The dialog is kept in the fixture because the returned window lives only
  // as long as its parent. The tests of a real launch go through CLauncherApp and use
  // openFromTheMainDialog() directly.
  CServersDlg* open() {
    mainDialog = std::make_unique<CLauncherDlg>(context);
    mainDialog->OnInitDialog();
    mainDialog->show();
    return openFromTheMainDialog(*mainDialog);
  }
  // Keeps the event loop turning while it waits, so sockets and timers go on working, and returns
  // false after 15 seconds. It returns true at once if no refresh is running, so tests that must
  // see one start check running() first.
  static bool waitForTheEnd(CServersDlg* servers) {
    return QTest::qWaitFor([&] { return !servers->engine().running(); }, 15000);
  }
  // A mnemonic clicks its button the way a click shows: a moment later.
  static void pressAlt(QWidget* window, Qt::Key key) {
    QTest::keyClick(window, key, Qt::AltModifier);
    // Qt holds a button down for 100 ms when its mnemonic is pressed, and clicks it only on
    // release. 150 ms outlasts that; checking sooner would see the state before the click.
    QTest::qWait(150);
  }
  static QTableView* list(CServersDlg* servers) { return child<QTableView>(*servers, "serverList"); }
  // Reads the model the view itself shows, so the texts come in the order on screen and without
  // the rows that the filters hide.
  static QStringList column(CServersDlg* servers, yirl::ServerColumn which) {
    QStringList texts;
    const QAbstractItemModel* model = list(servers)->model();
    for (int row = 0; row < model->rowCount(); ++row)
      texts << model->index(row, static_cast<int>(which)).data().toString();
    return texts;
  }
  // Gives -1 when the server is not in the list. An index made from row -1 is invalid and yields
  // empty data, so a missing server shows up as a failed comparison, not as a crash. The row holds
  // only until the next sort, filter or refresh.
  static int rowNamed(CServersDlg* servers, const QString& name) {
    return static_cast<int>(column(servers, yirl::ServerColumn::Name).indexOf(name));
  }
  // Selects with a real mouse click, so the window reacts as it does for a player. The ASSERT
  // leaves only this helper: when the server is not shown, the test is marked failed but goes on
  // after the call.
  static void select(CServersDlg* servers, const QString& name) {
    const int row = rowNamed(servers, name);
    ASSERT_GE(row, 0) << name.toStdString();
    QTableView* view = list(servers);
    // visualRect() is in the coordinates of the viewport, which is why the click goes to the
    // viewport and not to the view, whose origin lies outside the headers.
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
  // The model is read by its enum column here, while the header and accessible text below use the
  // plain number 2, which ties Players to the third column.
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
  // The cell shows "1 / 8", but the accessible role spells the same numbers out, so a change of
  // the display text must not leak into this one.
  EXPECT_EQ(model->index(lone, 2).data(Qt::AccessibleTextRole).toString(), "1 of 8 players")
      << "what a screen reader says of the cell";
}

TEST_F(ServersWindow, FiltersHideTheirServersAndAreKeptInTheProfile) {
  CServersDlg* servers = open();
  ASSERT_TRUE(waitForTheEnd(servers));
  // Unchecks the filter that is on by default, so Base Game joins the five others.
  QTest::mouseClick(child<QCheckBox>(*servers, "yirOnlyCheck"), Qt::LeftButton);
  EXPECT_EQ(column(servers, yirl::ServerColumn::Name).size(), 6);
  pressAlt(servers, Qt::Key_E);  // Hide empty
  pressAlt(servers, Qt::Key_U);  // Hide full
  pressAlt(servers, Qt::Key_P);  // Hide password
  // From the six, Hide empty takes Empty Arena, Hide full takes Crowded with its 10 of 8, and Hide
  // password takes Locked Room. Lone Wolf, Duel Pit and Base Game are left.
  EXPECT_EQ(column(servers, yirl::ServerColumn::Name).size(), 3)
      << column(servers, yirl::ServerColumn::Name).join(',').toStdString();
  pressAlt(servers, Qt::Key_L);
  // The text is no part of any server's name, so the one row left shows that the filter also looks
  // at the map, "mymap" on Lone Wolf.
  QTest::keyClicks(child<QLineEdit>(*servers, "filterEdit"), "MyMap");
  EXPECT_EQ(column(servers, yirl::ServerColumn::Name), QStringList{"Lone Wolf"}) << "the map, any case";
  servers->hide();  // the typed text is stored at once when the window goes
  EXPECT_EQ(stored("Server Browser", "YirOnly"), "0");
  EXPECT_EQ(stored("Server Browser", "HideEmpty"), "1");
  EXPECT_EQ(stored("Server Browser", "HideFull"), "1");
  EXPECT_EQ(stored("Server Browser", "HidePassword"), "1");
  EXPECT_EQ(stored("Server Browser", "FilterText"), "MyMap");

  // A second window built on the same context reads the settings back from the profile. It is
  // neither shown nor refreshed, as the state of its controls is enough.
  CServersDlg again(context);
  EXPECT_FALSE(child<QCheckBox>(again, "yirOnlyCheck")->isChecked());
  EXPECT_EQ(child<QLineEdit>(again, "filterEdit")->text(), "MyMap");
}

TEST_F(ServersWindow, AFilterThatHidesTheSelectedServerLeavesNothingSelected) {
  CServersDlg* servers = open();
  ASSERT_TRUE(waitForTheEnd(servers));
  select(servers, "Lone Wolf");
  QLineEdit* filter = child<QLineEdit>(*servers, "filterEdit");
  // Takes the names from the selection itself, not from a remembered row, as rows move when the
  // filter changes.
  const auto selected = [&] {
    QStringList names;
    for (const QModelIndex& row : list(servers)->selectionModel()->selectedRows())
      names << row.siblingAtColumn(static_cast<int>(yirl::ServerColumn::Name)).data().toString();
    return names;
  };
  QTest::keyClicks(filter, "Lone");
  EXPECT_EQ(selected(), QStringList{"Lone Wolf"}) << "still shown, still selected";
  // Clearing first shows Lone Wolf again, so it is the typing of "Duel" that hides the selected
  // row. Duel Pit is then the only row, and it must not inherit the selection.
  filter->clear();
  QTest::keyClicks(filter, "Duel");
  EXPECT_EQ(selected(), QStringList{});
  EXPECT_FALSE(child<QPushButton>(*servers, "joinButton")->isEnabled());
  // The spy has to be in place before the key is pressed, because it records only signals sent
  // after it was made.
  QSignalSpy joins(servers, &CServersDlg::joinRequested);
  QTest::keyClick(filter, Qt::Key_Return);
  EXPECT_EQ(joins.size(), 0) << "Enter joins no server the player did not choose";
}

TEST_F(ServersWindow, AListOverAMinuteOldIsRefreshedWhenTheWindowShowsAgainAndOneServerOnRequest) {
  CServersDlg* servers = open();
  ASSERT_TRUE(waitForTheEnd(servers));
  const auto playersOf = [&](const QString& name) {
    return list(servers)->model()->index(rowNamed(servers, name), static_cast<int>(yirl::ServerColumn::Players)).data();
  };
  ASSERT_EQ(playersOf("Duel Pit"), "2 / 8");
  // Changes only what the server will say when next asked. The list goes on showing "2 / 8" until
  // a refresh reaches this server, which is how the test tells a kept list from a new one.
  two.setStatus(status("Duel Pit", "strange", "yir", 1));  // a player left
  // Escape hides the window without destroying it, so the same pointer is good afterwards. The
  // main dialog has to be active before Alt+S, as a mnemonic works only in the active window.
  const auto reopen = [&] {
    QTest::keyClick(list(servers), Qt::Key_Escape);
    EXPECT_FALSE(servers->isVisible());
    mainDialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(mainDialog.get()));
    pressAlt(mainDialog.get(), Qt::Key_S);
    EXPECT_TRUE(QTest::qWaitForWindowActive(servers));
  };
  reopen();
  EXPECT_FALSE(servers->engine().running()) << "a fresh list is kept";
  EXPECT_EQ(master->queries(), 1);

  select(servers, "Duel Pit");
  // Noted just before the refresh, so the check below counts exactly one query whatever the first
  // refresh needed.
  const int asked = two.statusQueries();
  QTest::keyClick(list(servers), Qt::Key_F5, Qt::ShiftModifier);  // Refresh Server
  ASSERT_TRUE(waitForTheEnd(servers));
  EXPECT_EQ(playersOf("Duel Pit"), "1 / 8");
  EXPECT_EQ(two.statusQueries(), asked + 1);
  EXPECT_EQ(master->queries(), 1) << "only that server was asked";
  // Asking one server leaves the totals of the whole list as they were, rather than turning them
  // into "1 of 1".
  EXPECT_EQ(child<QLabel>(*servers, "progressLabel")->text(), "6 of 7 servers answered, 5 shown");

  two.setStatus(status("Duel Pit", "strange", "yir", 0));
  // With a limit of zero any list counts as stale, so the next showing starts a full refresh and
  // the master is asked a second time.
  servers->setListStaleAfterMs(0);  // as if a minute went by
  reopen();
  EXPECT_TRUE(servers->engine().running());
  ASSERT_TRUE(waitForTheEnd(servers));
  EXPECT_EQ(master->queries(), 2);
  EXPECT_EQ(playersOf("Duel Pit"), "0 / 8");
}

TEST_F(ServersWindow, TheNameHasTheRoomAndACutNameItsWholeTextInATooltip) {
  CServersDlg* servers = open();
  ASSERT_TRUE(waitForTheEnd(servers));
  QHeaderView* header = list(servers)->horizontalHeader();
  const auto width = [&](yirl::ServerColumn c) { return header->sectionSize(static_cast<int>(c)); };
  EXPECT_GT(width(yirl::ServerColumn::Name), header->width() / 3);
  for (const yirl::ServerColumn narrow : {yirl::ServerColumn::MapHere, yirl::ServerColumn::Password}) {
    const QString caption = list(servers)->model()->headerData(static_cast<int>(narrow), Qt::Horizontal).toString();
    // The caption's own width plus 32 pixels is the most these columns may take, so that the room
    // they save goes to the name.
    EXPECT_LE(width(narrow), header->fontMetrics().horizontalAdvance(caption) + 32) << caption.toStdString();
  }
  const QModelIndex name = list(servers)->model()->index(rowNamed(servers, "Lone Wolf"), 0);
  // The column is not narrowed here, so the tooltip is expected to carry the whole text even when
  // the cell can show it.
  EXPECT_EQ(name.data(Qt::ToolTipRole).toString(), "Lone Wolf");
  EXPECT_EQ(name.siblingAtColumn(static_cast<int>(yirl::ServerColumn::Map)).data(Qt::ToolTipRole).toString(), "mymap");
}

TEST_F(ServersWindow, FavouritesAreMarkedListedWhenDownFilteredAndRemovedWithTheDeleteKey) {
  // Both favourites are stored before the window opens, as it is the opening refresh that has to
  // list them. One answers and one does not, which are the two cases the test compares.
  ASSERT_TRUE(yirl::addFavouriteServer(profile, two.address()));
  ASSERT_TRUE(yirl::addFavouriteServer(profile, silent.address()));
  CServersDlg* servers = open();
  ASSERT_TRUE(waitForTheEnd(servers));
  const QAbstractItemModel* model = list(servers)->model();
  const auto cellOf = [&](int row, yirl::ServerColumn c) { return model->index(row, static_cast<int>(c)); };
  // Looked up by address, since a server that did not answer has told no name.
  const int down = static_cast<int>(
      column(servers, yirl::ServerColumn::Address).indexOf(QString::fromStdString(silent.address().text())));
  ASSERT_GE(down, 0) << "a favourite that does not answer is listed";
  EXPECT_EQ(cellOf(down, yirl::ServerColumn::Ping).data().toString(), "no answer");
  EXPECT_FALSE(cellOf(down, yirl::ServerColumn::Name).data(Qt::DecorationRole).isNull()) << "marked";
  const int duel = rowNamed(servers, "Duel Pit");
  EXPECT_FALSE(cellOf(duel, yirl::ServerColumn::Name).data(Qt::DecorationRole).isNull());
  EXPECT_EQ(cellOf(duel, yirl::ServerColumn::Name).data(Qt::AccessibleTextRole).toString(), "Duel Pit, favourite");
  EXPECT_TRUE(cellOf(rowNamed(servers, "Lone Wolf"), yirl::ServerColumn::Name).data(Qt::DecorationRole).isNull());

  pressAlt(servers, Qt::Key_I);  // Favourites only
  EXPECT_EQ(column(servers, yirl::ServerColumn::Name), (QStringList{"Duel Pit", ""}));
  select(servers, "Duel Pit");
  EXPECT_FALSE(child<QPushButton>(*servers, "favouriteButton")->isEnabled()) << "a favourite already";
  QStringList menu;
  // The menu of the list is made of the view's own actions. Disabled ones are left out, which is
  // why adding to the favourites is missing for a server that is one already.
  for (const QAction* action : list(servers)->actions())
    if (action->isEnabled()) menu << action->text();
  EXPECT_EQ(menu, (QStringList{"Join", "Refresh Server", "Remove from Favourites", "Copy Address", "RCON..."}));
  // With "Favourites only" on, taking the mark away also takes the row out of the list. If the
  // selection moved to the next row, a second Delete would remove a favourite the player did not
  // choose.
  QTest::keyClick(list(servers), Qt::Key_Delete);
  EXPECT_EQ(yirl::loadFavouriteServers(profile), std::vector<yirl::ServerAddress>{silent.address()});
  EXPECT_EQ(column(servers, yirl::ServerColumn::Name), QStringList{""});
  EXPECT_TRUE(list(servers)->selectionModel()->selectedRows().isEmpty()) << "the selection does not jump";
  EXPECT_EQ(child<QLabel>(*servers, "problemsLabel")->text().toStdString(),
            two.address().text() + " is no longer a favourite.");
  EXPECT_TRUE(platform.messages.empty());
  servers->hide();
  EXPECT_EQ(stored("Server Browser", "FavouritesOnly"), "1");
}

TEST_F(ServersWindow, EveryColumnSortsAndNumbersSortAsNumbers) {
  CServersDlg* servers = open();
  ASSERT_TRUE(waitForTheEnd(servers));
  QHeaderView* header = list(servers)->horizontalHeader();
  // Clicks the middle of a column header and returns that column in its new order. The middle
  // keeps clear of the edges, where a press would resize the section, and the viewport position
  // takes sideways scrolling into account.
  const auto sortBy = [&](yirl::ServerColumn c) {
    const int section = static_cast<int>(c);
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2));
    return column(servers, c);
  };
  QStringList players = sortBy(yirl::ServerColumn::Players);
  // The first click may sort either way, so a second one is made if the lowest does not come
  // first. Sorted as text, "10 / 8" would stand before "2 / 8"; sorted as numbers it comes last.
  if (players.first() != "0 / 8") players = sortBy(yirl::ServerColumn::Players);
  EXPECT_EQ(players, (QStringList{"0 / 8", "1 / 8", "1 / 8", "2 / 8", "10 / 8"})) << "10 after 2";
  EXPECT_EQ(sortBy(yirl::ServerColumn::Players).first(), "10 / 8") << "a second click turns the order";
  for (int c = 0; c < static_cast<int>(yirl::ServerColumn::Count); ++c) {
    if (list(servers)->isColumnHidden(c)) continue;  // "Played", shown under "Recently played"
    const QStringList once = sortBy(static_cast<yirl::ServerColumn>(c));
    const QStringList twice = sortBy(static_cast<yirl::ServerColumn>(c));
    EXPECT_EQ(once.size(), 5);
    EXPECT_EQ(header->sortIndicatorSection(), c);
    // The reversal is compared only where the five texts all differ. Players has "1 / 8" twice, so
    // its set holds four and it is passed over here; its order is checked above.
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
  // The second line of the reply, `9 41 "Bot1"`, fills the second row as score, ping and name.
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
  // The favourite is in the profile as soon as the button is clicked, without the window having to
  // close first.
  pressAlt(servers, Qt::Key_F);
  EXPECT_EQ(yirl::loadFavouriteServers(profile), std::vector<yirl::ServerAddress>{two.address()});
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ServersWindow, StopEndsTheRefreshAndRefreshAsksAgain) {
  CServersDlg* servers = open();
  // There is no wait for the end before this, because Stop can be tested only while the opening
  // refresh still runs.
  pressAlt(servers, Qt::Key_S);
  EXPECT_FALSE(servers->engine().running());
  EXPECT_FALSE(child<QPushButton>(*servers, "stopButton")->isEnabled());
  const int asked = one.statusQueries();
  pressAlt(servers, Qt::Key_R);
  // Checked after the wait inside pressAlt(), so it holds only because the refresh takes longer
  // than what is left of that wait.
  EXPECT_TRUE(servers->engine().running());
  ASSERT_TRUE(waitForTheEnd(servers));
  EXPECT_GT(one.statusQueries(), asked);
  // One query belongs to the opening refresh that was stopped and one to Refresh, so a stopped
  // refresh still counts at the master.
  EXPECT_EQ(master->queries(), 2);
}

TEST_F(ServersWindow, TabReachesTheListAndEnterJoinsWhatTheLaunchButtonWouldLaunch) {
  engineTheLaunchStarts(dir, profile);
  // Dialogs are driven by a queue of handlers. This one is queued before InitInstance() and runs
  // inside it, when the main dialog is shown, which is what makes the cast to CLauncherDlg valid.
  // What it returns is the dialog's result, and the application goes on from there to the launch.
  platform.dialogs.push_back([this](QDialog& dialog) {
    CServersDlg* servers = openFromTheMainDialog(static_cast<CLauncherDlg&>(dialog));
    EXPECT_TRUE(waitForTheEnd(servers));
    pressAlt(servers, Qt::Key_Y);  // every server
    select(servers, "Lone Wolf");
    // Tab goes round to the list again; Enter there joins.
    QWidget* start = QApplication::focusWidget();
    // The limit of 30 presses turns a list that Tab cannot reach into a failed check instead of an
    // endless loop. The starting widget stands in while nothing has the focus.
    for (int i = 0; i < 30 && QApplication::focusWidget() != list(servers); ++i)
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : start, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), list(servers));
    EXPECT_EQ(list(servers)->selectionModel()->selectedRows().size(), 1);
    QTest::keyClick(list(servers), Qt::Key_Return);
    return dialog.result();
  });
  EXPECT_EQ(CLauncherApp(context).InitInstance(), 0);
  // An unexpected message box becomes a failure that shows its text, which explains a missing
  // start better than the count below would.
  for (const auto& message : platform.messages) ADD_FAILURE() << message.text.toStdString();
  // An ASSERT, because the next lines read the first engine and must not run when nothing was
  // started.
  ASSERT_EQ(platform.starts.size(), 1u);
  const QStringList expected{"+set", "game", "yir", "+connect", QString::fromStdString(one.address().text())};
  EXPECT_EQ(platform.engines[0].arguments, expected);
  EXPECT_NE(one.address().port, yirl::kQuake2DefaultPort);
  // stored() gives "<missing>" for a key that is not there. A joined address goes on the command
  // line only, so a later plain launch does not connect to it again.
  EXPECT_EQ(stored("Game Options", "IPConnect"), "<missing>") << "the join connects this once";
  EXPECT_EQ(yirl::loadRecentServers(profile), std::vector<yirl::ServerAddress>{one.address()});
}

TEST_F(ServersWindow, AMasterThatDoesNotAnswerIsNamedAndTheOthersStillCount) {
  // The second argument keeps this master mute, though it still counts its queries.
  MasterStandIn silentMaster({}, true);
  profile.WriteProfileString("Server Browser", "Masters",
                             master->address().text() + "," + silentMaster.address().text());
  CServersDlg* servers = open();
  ASSERT_TRUE(waitForTheEnd(servers));
  EXPECT_EQ(child<QLabel>(*servers, "problemsLabel")->text().toStdString(),
            "The master " + silentMaster.address().text() + " did not answer.");
  // One first query and two retries make three. The seven servers come from the other master, so
  // the totals below are the usual ones.
  EXPECT_EQ(silentMaster.queries(), 3) << "asked with two retries";
  EXPECT_EQ(child<QLabel>(*servers, "progressLabel")->text(), "6 of 7 servers answered, 5 shown");
}

// Every action of the window is a key away: the list (Alt+V), Refresh (F5),
// Close (Escape), the window again from the main dialog (Alt+S), Join (Alt+J).
TEST_F(ServersWindow, KeysReachTheListRefreshCloseAndJoin) {
  engineTheLaunchStarts(dir, profile);
  platform.dialogs.push_back([&](QDialog& dialog) {
    CServersDlg* servers = openFromTheMainDialog(static_cast<CLauncherDlg&>(dialog));
    EXPECT_TRUE(waitForTheEnd(servers));
    // Moves the focus away first, so that Alt+V really has to bring it to the list.
    pressAlt(servers, Qt::Key_L);  // the filter, and back to the list
    pressAlt(servers, Qt::Key_V);
    EXPECT_EQ(QApplication::focusWidget(), list(servers));
    // Gives -1 for no row and for several, so each check also proves that exactly one row is
    // selected.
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
    // Escape goes to the widget with the focus and must close only this window. The main dialog
    // beneath has to stay open, since the steps below return through it.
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
    // Ctrl+End leaves the current cell in the last column, and a Qt table view searches typed text
    // in the column of the current cell. Ctrl+Home brings it back to the first column, where the
    // names are. "Lone" needs its third letter, because Locked Room also begins with "Lo".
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

TEST_F(ServersWindow, SourcesAreEditedInTheWindowShowWhatEachDidAndTheDefaultsComeBack) {
  // Answers over HTTP with a page that holds no address, so the source is reached and still yields
  // nothing. It shares the setting with the master, the two separated by a comma.
  HttpListStandIn junkList("<html>no servers here</html>");
  MasterStandIn otherMaster({two.address()});
  const QString listUrl = junkList.url("/q2servers?raw=1");
  profile.WriteProfileString("Server Browser", "Masters", master->address().text() + "," + listUrl.toStdString());
  CServersDlg* servers = open();
  ASSERT_TRUE(waitForTheEnd(servers));
  // Queued before Alt+O, as the Sources dialog opens, is used and closes while that key press is
  // being handled. The references it captures are valid because the whole exchange happens inside
  // this test.
  platform.dialogs.push_back([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Sources");
    QApplication::setActiveWindow(&dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const auto* states = child<QTableWidget>(dialog, "sourceStates");
    EXPECT_EQ(states->rowCount(), 2);
    const auto text = [&](int row, int column) {
      return states->item(row, column) ? states->item(row, column)->text().toStdString() : std::string("<none>");
    };
    EXPECT_EQ(text(0, 0), master->address().text());
    // Counts the addresses the master named, not the servers that answered, so the silent one is
    // among the seven.
    EXPECT_EQ(text(0, 1), "answered: 7 servers");
    EXPECT_EQ(text(1, 0), listUrl.toStdString());
    EXPECT_EQ(text(1, 1), "named no servers");

    auto* masters = child<QLineEdit>(dialog, "mastersEdit");
    auto* lan = child<QLineEdit>(dialog, "lanEdit");
    EXPECT_EQ(QApplication::focusWidget(), masters) << "the first field has the focus";
    masters->selectAll();
    // One good and one bad entry typed together. The bad one refuses the whole line: the dialog
    // stays open and the profile keeps both old sources, without the good address.
    QTest::keyClicks(masters, "bad host, " + QString::fromStdString(otherMaster.address().text()));
    QTest::keyClick(masters, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "a refused entry keeps the dialog open";
    EXPECT_EQ(platform.messages.size(), 1u);
    // The check above does not stop the handler, so the empty case is caught here before back() is
    // used.
    EXPECT_EQ(platform.messages.empty() ? QString() : platform.messages.back().text, "\"bad host\" in \"Masters and lists\" names no master or list.");
    EXPECT_EQ(stored("Server Browser", "Masters"), master->address().text() + "," + listUrl.toStdString());

    pressAlt(&dialog, Qt::Key_D);  // Restore Defaults
    EXPECT_EQ(masters->text().toStdString(), yirl::kDefaultMasters);
    EXPECT_EQ(lan->text().toStdString(), yirl::kDefaultLanAddresses);
    masters->setFocus();
    // The restored defaults are selected so that typing replaces them. Otherwise the new address
    // would be added to their text.
    masters->selectAll();
    QTest::keyClicks(masters, QString::fromStdString(otherMaster.address().text()));
    pressAlt(&dialog, Qt::Key_L);
    EXPECT_EQ(QApplication::focusWidget(), lan);
    lan->clear();
    QTest::keyClick(lan, Qt::Key_Return);
    return dialog.result();
  });
  pressAlt(servers, Qt::Key_O);
  // A handler leaves the queue when its dialog is shown, so an empty queue proves that the dialog
  // really opened.
  EXPECT_TRUE(platform.dialogs.empty()) << "Alt+O opens the sources";
  EXPECT_EQ(stored("Server Browser", "Masters"), otherMaster.address().text());
  EXPECT_EQ(stored("Server Browser", "LanAddresses"), "");
  EXPECT_TRUE(servers->engine().running()) << "a refresh over the new sources";
  ASSERT_TRUE(waitForTheEnd(servers));
  // The new master names only Duel Pit, and the servers of the old sources are gone from the list
  // rather than kept beside it.
  EXPECT_EQ(column(servers, yirl::ServerColumn::Name), QStringList{"Duel Pit"});
  EXPECT_EQ(otherMaster.queries(), 1);
}

TEST_F(ServersWindow, FriendsAreKeptShownAndFilteredAndAPlayerIsFoundOnEveryServer) {
  CServersDlg* servers = open();
  ASSERT_TRUE(waitForTheEnd(servers));
  platform.dialogs.push_back([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Friends");
    QApplication::setActiveWindow(&dialog);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* name = child<QLineEdit>(dialog, "friendNameEdit");
    auto* friends = child<QListWidget>(dialog, "friendsList");
    EXPECT_EQ(QApplication::focusWidget(), name);
    // The blanks around the name are dropped but its small letter is kept. It matches the player
    // "Bot1" all the same, as friends are compared without regard to case.
    QTest::keyClicks(name, " bot1 ");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter adds the name and the dialog stays";
    QTest::keyClicks(name, "   ");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(platform.messages.size(), 1u) << "a blank name is told";
    // Empties the field of the refused blanks, so that the next name is typed cleanly.
    name->clear();
    for (const char* typed : {"Bot9", "Nobody"}) {
      QTest::keyClicks(name, typed);
      pressAlt(&dialog, Qt::Key_A);
    }
    EXPECT_EQ(friends->count(), 3);
    // The third row is Nobody, after bot1 and Bot9.
    friends->setCurrentRow(2);
    pressAlt(&dialog, Qt::Key_R);  // Nobody goes
    QStringList names;
    for (int row = 0; row < friends->count(); ++row) names << friends->item(row)->text();
    EXPECT_EQ(names, (QStringList{"bot1", "Bot9"}));
    // Escape closes the dialog but does not undo it: the names added before are in the profile
    // afterwards.
    QTest::keyClick(friends, Qt::Key_Escape);
    return dialog.result();
  });
  pressAlt(servers, Qt::Key_N);
  EXPECT_TRUE(platform.dialogs.empty()) << "Alt+N opens the friends";
  // The dialog took the activation, and the mnemonics below reach the servers window only once it
  // is active again.
  QApplication::setActiveWindow(servers);
  EXPECT_TRUE(QTest::qWaitForWindowActive(servers));
  EXPECT_EQ(yirl::loadFriends(profile), (std::vector<std::string>{"bot1", "Bot9"}));
  const auto friendsOn = [&](const QString& server) {
    return list(servers)->model()->index(rowNamed(servers, server), static_cast<int>(yirl::ServerColumn::Friends)).data();
  };
  EXPECT_EQ(friendsOn("Duel Pit"), "bot1") << "the friend as the friends list names them";
  // Duel Pit has Bot0 and Bot1, so one friend; Crowded has Bot0 to Bot9, so both; Lone Wolf has
  // only Bot0, who is not a friend yet.
  EXPECT_EQ(friendsOn("Crowded"), "bot1, Bot9");
  EXPECT_EQ(friendsOn("Lone Wolf"), "");

  pressAlt(servers, Qt::Key_D);  // Friends only
  QStringList shown = column(servers, yirl::ServerColumn::Name);
  // Sorted because only the set of servers matters here, not the order the list happens to be in.
  shown.sort();
  EXPECT_EQ(shown, (QStringList{"Crowded", "Duel Pit"}));
  EXPECT_EQ(stored("Server Browser", "FriendsOnly"), "1");
  // The same key turns the filter off again. With it on, the player search below would cover only
  // servers with friends.
  pressAlt(servers, Qt::Key_D);

  pressAlt(servers, Qt::Key_A);  // the player search
  EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(*servers, "playerEdit"));
  QTest::keyClicks(QApplication::focusWidget(), "BOT9");
  EXPECT_EQ(column(servers, yirl::ServerColumn::Name), QStringList{"Crowded"}) << "any case, on every server";
  child<QLineEdit>(*servers, "playerEdit")->clear();
  EXPECT_EQ(column(servers, yirl::ServerColumn::Name).size(), 5);

  // A player on the selected server made a friend from the players table.
  select(servers, "Lone Wolf");
  auto* players = child<QTableWidget>(*servers, "playersTable");
  ASSERT_EQ(players->rowCount(), 1);
  // The action works on the selected player, so the row is chosen before it is triggered.
  players->selectRow(0);
  const QList<QAction*> actions = players->actions();
  ASSERT_EQ(actions.size(), 1);
  EXPECT_EQ(actions[0]->text(), "Add to Friends");
  actions[0]->trigger();
  EXPECT_EQ(yirl::loadFriends(profile), (std::vector<std::string>{"bot1", "Bot9", "Bot0"}));
  EXPECT_EQ(friendsOn("Lone Wolf"), "Bot0");
  // The single message is still the one about the blank name; adding a friend from the table
  // brings no other.
  EXPECT_TRUE(platform.messages.size() == 1u);
}

TEST_F(ServersWindow, PingAndModeFiltersAndAnAutoRefreshThatTellsOfAFriendComingOn) {
  // Answers after 300 ms, which puts its ping over the limit of 100 set below and also stretches
  // each refresh of this test to at least that long.
  QuakeServerStandIn far{status("Far Away", "q2dm1", "yir", 1), "", Manner::AnswersLate, 300};
  ten.setStatus(status("Crowded", "q2dm2", "yir", 10, "\\ctf\\1"));
  // Names three servers only and replaces the fixture's master in the profile, so the query counts
  // below belong to this test's own refreshes.
  MasterStandIn few({one.address(), ten.address(), far.address()});
  profile.WriteProfileString("Server Browser", "Masters", few.address().text());
  profile.WriteProfileString("Friends", "Friend1", "Bot1");
  CServersDlg* servers = open();
  ASSERT_TRUE(waitForTheEnd(servers));
  const auto shown = [&] {
    QStringList names = column(servers, yirl::ServerColumn::Name);
    names.sort();
    return names;
  };
  ASSERT_EQ(shown(), (QStringList{"Crowded", "Far Away", "Lone Wolf"}));

  pressAlt(servers, Qt::Key_G);  // Max ping
  auto* maxPing = child<QSpinBox>(*servers, "maxPingSpin");
  EXPECT_EQ(QApplication::focusWidget(), maxPing);
  // The spin box shows "any" in place of 0, which means no limit.
  EXPECT_EQ(maxPing->text(), "any");
  QTest::keyClicks(maxPing, "100");
  EXPECT_EQ(shown(), (QStringList{"Crowded", "Lone Wolf"})) << "300 ms is over 100";

  pressAlt(servers, Qt::Key_M);  // Mode
  auto* mode = child<QComboBox>(*servers, "modeCombo");
  EXPECT_EQ(QApplication::focusWidget(), mode);
  QTest::keyClick(mode, Qt::Key_Down);
  EXPECT_EQ(mode->currentText(), "Deathmatch");
  // Far Away is still hidden by the ping limit, so of the two servers without a mode rule only
  // Lone Wolf is shown.
  EXPECT_EQ(shown(), QStringList{"Lone Wolf"});
  QTest::keyClick(mode, Qt::Key_Down);
  EXPECT_EQ(shown(), QStringList{"Crowded"}) << "its rules set ctf";
  QTest::keyClick(mode, Qt::Key_Down);
  EXPECT_EQ(shown(), QStringList{}) << "TeamPlay: no server makes teams";
  QTest::keyClick(mode, Qt::Key_Home);
  maxPing->setFocus();
  // Selected first so that "0" replaces the old number; typed behind it, it would give a different
  // limit.
  maxPing->selectAll();
  QTest::keyClicks(maxPing, "0");
  EXPECT_EQ(maxPing->value(), 0);
  EXPECT_EQ(shown().size(), 3) << "back to any ping, any mode";

  // Bot1 plays on Crowded from the start; now comes on Lone Wolf too.
  EXPECT_EQ(child<QLabel>(*servers, "problemsLabel")->text(), "");
  // A second player on Lone Wolf is Bot1, the friend. The list on screen does not know it until
  // the next refresh.
  one.setStatus(status("Lone Wolf", "mymap", "yir", 2));
  auto* every = child<QSpinBox>(*servers, "autoRefreshSpin");
  EXPECT_EQ(every->text(), "off") << "off by default";
  // Shrinks the minute to 100 ms so the test need not wait. It is set before the spin box turns
  // the refresh on, so the first interval is already the short one.
  servers->setAutoRefreshMinuteMs(100);
  pressAlt(servers, Qt::Key_H);
  EXPECT_EQ(QApplication::focusWidget(), every);
  QTest::keyClick(every, Qt::Key_Up);
  EXPECT_EQ(every->text(), "every 1 min");
  EXPECT_EQ(stored("Server Browser", "AutoRefreshMinutes"), "1");
  // The first query came from opening the window, so the second can only be the automatic one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return few.queries() == 2; }, 5000)) << "refreshed by itself";
  ASSERT_TRUE(waitForTheEnd(servers));
  EXPECT_EQ(child<QLabel>(*servers, "problemsLabel")->text(), "Bot1 is playing on Lone Wolf.")
      << "told of the server the friend came on, not of the one they stayed on";
  // Far Away holds a refresh up for 300 ms, three times the interval, so a minute counted from its
  // start would be over already. That no third query was sent shows that the count begins at the
  // end.
  EXPECT_EQ(few.queries(), 2) << "the next one is a minute after this one ended";
  ASSERT_TRUE(QTest::qWaitFor([&] { return few.queries() == 3; }, 5000));
  ASSERT_TRUE(waitForTheEnd(servers));
  EXPECT_EQ(child<QLabel>(*servers, "problemsLabel")->text(), "Bot1 is playing on Lone Wolf.")
      << "the notice stays through refreshes that bring no one new";

  QTest::keyClick(every, Qt::Key_Down);
  ASSERT_EQ(every->text(), "off");
  // Three intervals of 100 ms, time enough for a timer left running to ask again.
  QTest::qWait(300);
  EXPECT_EQ(few.queries(), 3) << "off means off";
  servers->hide();
  EXPECT_EQ(stored("Server Browser", "MaxPing"), "0");
  EXPECT_EQ(stored("Server Browser", "GameMode"), "0");
  EXPECT_EQ(stored("Server Browser", "AutoRefreshMinutes"), "0");
}

TEST_F(ServersWindow, RecentlyPlayedShowsTheServersJoinedLatelyWithWhenEvenThoseDown) {
  const qint64 yesterday = QDateTime::currentSecsSinceEpoch() - 86'400;
  // Each recent server is a numbered pair, ServerN with its time in PlayedN as seconds. The third
  // has no time, which the list must bear and show as "earlier".
  profile.WriteProfileString("Recent Servers", "Server1", two.address().text());
  profile.WriteProfileString("Recent Servers", "Played1", std::to_string(yesterday));
  profile.WriteProfileString("Recent Servers", "Server2", silent.address().text());
  profile.WriteProfileString("Recent Servers", "Played2", std::to_string(yesterday - 3600));
  profile.WriteProfileString("Recent Servers", "Server3", one.address().text());  // kept before the times were
  CServersDlg* servers = open();
  ASSERT_TRUE(waitForTheEnd(servers));
  const int everything = static_cast<int>(column(servers, yirl::ServerColumn::Name).size());
  EXPECT_EQ(everything, 5) << "a recent server that is down is not listed among all";
  const int played = static_cast<int>(yirl::ServerColumn::Played);
  EXPECT_TRUE(list(servers)->isColumnHidden(played)) << "the name has the room";

  pressAlt(servers, Qt::Key_T);  // Recently played
  EXPECT_TRUE(child<QCheckBox>(*servers, "recentOnlyCheck")->isChecked());
  EXPECT_FALSE(list(servers)->isColumnHidden(played));
  QHeaderView* header = list(servers)->horizontalHeader();
  // The column has to be visible before its header can be clicked, so this comes after the filter
  // that reveals it.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(static_cast<int>(yirl::ServerColumn::Played)) + 5, 5));
  // Duel Pit was played a day ago, the silent server an hour before that, and Lone Wolf has no
  // time and so goes last. The rows are compared by address because the silent server has told no
  // name.
  EXPECT_EQ(column(servers, yirl::ServerColumn::Address),
            (QStringList{QString::fromStdString(two.address().text()), QString::fromStdString(silent.address().text()),
                         QString::fromStdString(one.address().text())}))
      << "the last joined first";
  // Formats the expected time in local time, like the column, so the test does not depend on the
  // time zone it runs in.
  const auto at = [](qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
  };
  EXPECT_EQ(column(servers, yirl::ServerColumn::Played), (QStringList{at(yesterday), at(yesterday - 3600), "earlier"}));
  EXPECT_EQ(column(servers, yirl::ServerColumn::Ping)[1], "no answer");
  EXPECT_EQ(column(servers, yirl::ServerColumn::Name)[0], "Duel Pit");
  servers->hide();
  EXPECT_EQ(stored("Server Browser", "RecentOnly"), "1");
}
