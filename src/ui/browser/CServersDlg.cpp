/*
 * Shows game servers in a filtered, sorted list with the players and rules of the selected one,
 * and passes the chosen address on through joinRequested. A refresh empties the model, loads
 * favourites, recent plays and friends from the profile and starts the engine, whose signals then
 * feed the scheduler's entries into the model. Three numberings meet here: a view row goes through
 * the filter's mapToSource to a model row, and serverIndex turns that into a position in the
 * scheduler's list. Rows move with sorting and filtering, so a selection is remembered by address.
 * Changes to filters, favourites or friends end in showDetails and showProgress, which bring the
 * buttons, tables and counts up to date.
 */
#include "ui/browser/CServersDlg.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <climits>
#include <utility>

#include "net/Friends.h"
#include "net/JoinChecks.h"
#include "net/BrowserSettings.h"
#include "net/ServerProfile.h"
#include "net/ServerSummary.h"
#include "ui/browser/CFriendsDlg.h"
#include "ui/browser/CSourcesDlg.h"
#include "ui/browser/ServerBrowserEngine.h"
#include "ui/browser/ServerListModel.h"
#include "ui/platform/BackgroundScan.h"
#include "ui/platform/OneLineEdits.h"
#include "ui/rcon/CRconDlg.h"
#include "ui_CServersDlg.h"

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// "1,000": the grouping the window's texts are written with.
QString count(std::size_t number) {
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(static_cast<qulonglong>(number));
}

// The item has no parent; the table takes ownership when it is handed over with setItem.
QTableWidgetItem* cell(const QString& text, bool number = false) {
  auto* item = new QTableWidgetItem(text);
  if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

CServersDlg::CServersDlg(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), ui_(std::make_unique<Ui::CServersDlg>()) {
  ui_->setupUi(this);
  keepTextEditsOneLine(*this);
  engine_ = new ServerBrowserEngine(this);
  model_ = new ServerListModel(this);
  filter_ = new ServerListFilter(model_, this);
  // When a filter, a new answer or a removed favourite hides the selected
  // server, nothing stays selected: the view would choose the next row,
  // which the player never chose, and Enter would join it. Connected before
  // the view's own handlers, so this runs first.
  connect(filter_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { chosen_ = selectedServer(); });
  // Comparing addresses keeps the choice when other rows go and the selected one only moves up.
  // clear() drops the current row along with the selection, so the keyboard does not stay on a row
  // nobody chose.
  connect(filter_, &QAbstractItemModel::rowsRemoved, this, [this] {
    if (selectedServer() != chosen_) ui_->serverList->selectionModel()->clear();
  });
  ui_->serverList->setModel(filter_);
  ui_->serverList->sortByColumn(static_cast<int>(yirl::ServerColumn::Ping), Qt::AscendingOrder);
  QHeaderView* header = ui_->serverList->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setSectionResizeMode(static_cast<int>(yirl::ServerColumn::Name), QHeaderView::Stretch);
  // The short columns as wide as their caption or a long value (and the
  // sort mark), so the name has the room.
  const struct {
    yirl::ServerColumn column;
    const char* longValue;
  } widths[] = {{yirl::ServerColumn::Map, "q2dm1-longer"},
                {yirl::ServerColumn::Players, "10 / 16"},
                {yirl::ServerColumn::Friends, "Ranger"},
                {yirl::ServerColumn::Ping, "999"},
                {yirl::ServerColumn::Game, "baseq2"},
                {yirl::ServerColumn::MapHere, "No"},
                {yirl::ServerColumn::Password, "No"},
                {yirl::ServerColumn::Address, "255.255.255.255:27910"},
                {yirl::ServerColumn::Played, "2027-12-31 23:59"}};
  // Room for the sort arrow with a header margin on either side of it.
  const int sortMark =
      style()->pixelMetric(QStyle::PM_HeaderMarkSize) + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin);
  for (const auto& [column, longValue] : widths) {
    const int section = static_cast<int>(column);
    const QString caption = model_->headerData(section, Qt::Horizontal).toString();
    // The caption is measured in the header's font and the value in the dialog's. With a caption
    // of 60 pixels, a mark of 20 and a value of 90, the column gets max(80, 106) = 106.
    header->resizeSection(section, std::max(header->fontMetrics().horizontalAdvance(caption) + sortMark,
                                            fontMetrics().horizontalAdvance(QString::fromLatin1(longValue)) + 16));
  }

  // Rows as tall as a line of text: a long list shows more of itself.
  for (QTableView* table : {static_cast<QTableView*>(ui_->serverList), static_cast<QTableView*>(ui_->playersTable),
                            static_cast<QTableView*>(ui_->rulesTable)})
    table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

  // The stored values go into the widgets before their change signals are connected; otherwise
  // filling them in would run the filter and write the settings back once per widget.
  const yirl::BrowserFilters stored = yirl::loadBrowserSettings(context_.profile).filters;
  ui_->yirOnlyCheck->setChecked(stored.yirOnly);
  ui_->hideEmptyCheck->setChecked(stored.hideEmpty);
  ui_->hideFullCheck->setChecked(stored.hideFull);
  ui_->hidePasswordCheck->setChecked(stored.hidePassword);
  ui_->favouritesOnlyCheck->setChecked(stored.favouritesOnly);
  ui_->friendsOnlyCheck->setChecked(stored.friendsOnly);
  ui_->recentOnlyCheck->setChecked(stored.recentOnly);
  ui_->maxPingSpin->setValue(stored.maxPingMs);
  ui_->modeCombo->setCurrentIndex(static_cast<int>(stored.mode));
  ui_->filterEdit->setText(fromStd(stored.text));
  filter_->setFilters(stored);
  ui_->serverList->setColumnHidden(static_cast<int>(yirl::ServerColumn::Played), !stored.recentOnly);

  for (QCheckBox* box : {ui_->yirOnlyCheck, ui_->hideEmptyCheck, ui_->hideFullCheck, ui_->hidePasswordCheck,
                         ui_->favouritesOnlyCheck, ui_->friendsOnlyCheck, ui_->recentOnlyCheck})
    connect(box, &QCheckBox::toggled, this, [this] {
      // filtersChanged has to come first: storeFilters writes what filter_ holds, not what the
      // widgets show.
      filtersChanged();
      storeFilters();
    });
  // A typed filter is stored once the typing pauses, not at every key.
  storeFilterText_.setSingleShot(true);
  storeFilterText_.setInterval(500);
  connect(&storeFilterText_, &QTimer::timeout, this, &CServersDlg::storeFilters);
  connect(ui_->filterEdit, &QLineEdit::textChanged, this, [this] {
    filtersChanged();
    // Starting a running timer begins its wait again, so keys at 0, 200 and 400 ms lead to one
    // store at 900 ms.
    storeFilterText_.start();
  });
  // The player's name filters at once but, unlike the text and the ping, does not start the store
  // timer.
  connect(ui_->playerEdit, &QLineEdit::textChanged, this, &CServersDlg::filtersChanged);
  // Typed ping digits are stored once the typing pauses, as the text is.
  connect(ui_->maxPingSpin, &QSpinBox::valueChanged, this, [this] {
    filtersChanged();
    storeFilterText_.start();
  });
  connect(ui_->modeCombo, &QComboBox::currentIndexChanged, this, [this] {
    filtersChanged();
    storeFilters();
  });

  autoRefresh_.setSingleShot(true);
  connect(&autoRefresh_, &QTimer::timeout, this, &CServersDlg::OnAutoRefresh);
  // Set before the connection below, so that loading the value does not store it again.
  ui_->autoRefreshSpin->setValue(yirl::loadBrowserSettings(context_.profile).autoRefreshMinutes);
  connect(ui_->autoRefreshSpin, &QSpinBox::valueChanged, this, [this](int minutes) {
    if (!yirl::storeAutoRefreshMinutes(context_.profile, minutes))
      context_.platform.showPlain(this, QStringLiteral("YIRL could not store the auto-refresh in its settings."));
    autoRefreshChanged();
  });

  connect(engine_, &ServerBrowserEngine::serversAdded, this,
          [this](int first) { model_->addServers(engine_->scheduler().servers(), first); });
  connect(engine_, &ServerBrowserEngine::serverChanged, this, [this](int index) {
    // The model is updated first, because tellFriendsCameOn and showDetails both read the server's
    // summary from it.
    model_->updateServer(engine_->scheduler().servers(), index);
    if (automaticRefresh_) tellFriendsCameOn(index);
    if (selectedServer() == engine_->scheduler().servers()[static_cast<std::size_t>(index)].address) showDetails();
  });
  connect(engine_, &ServerBrowserEngine::progressChanged, this, &CServersDlg::showProgress);
  connect(engine_, &ServerBrowserEngine::problemsChanged, this, &CServersDlg::showProblems);
  connect(engine_, &ServerBrowserEngine::finished, this, [this] {
    // Only the end of a full refresh renews the list's age. Asking a single server again leaves
    // the others as old as they were, and OnRefreshServer does not set the flag.
    if (std::exchange(refreshingAll_, false)) listAge_.start();
    automaticRefresh_ = false;
    autoRefreshChanged();
    showProgress();
  });
  // Connected after setModel, which gives the view a new selection model; a connection made
  // earlier would stay with the old one.
  connect(ui_->serverList->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CServersDlg::showDetails);
  // The row the keyboard is on is the chosen one: focus coming to the list
  // puts it on the first row without choosing it, and Enter would join
  // nothing while a row looks focused.
  connect(ui_->serverList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            QItemSelectionModel* selection = ui_->serverList->selectionModel();
            // The current row is invalid when the selection model is cleared, and there is nothing
            // to select then. Whole rows are selected because selectedRows leaves out a row with
            // only some of its cells selected.
            if (current.isValid() && !selection->isRowSelected(current.row(), current.parent()))
              selection->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
          });
  connect(ui_->serverList, &QAbstractItemView::doubleClicked, this, &CServersDlg::OnJoin);

  connect(ui_->joinButton, &QPushButton::clicked, this, &CServersDlg::OnJoin);
  connect(ui_->favouriteButton, &QPushButton::clicked, this, &CServersDlg::OnAddFavourite);
  connect(ui_->copyAddressButton, &QPushButton::clicked, this, &CServersDlg::OnCopyAddress);
  connect(ui_->sourcesButton, &QPushButton::clicked, this, &CServersDlg::OnSources);
  connect(ui_->friendsButton, &QPushButton::clicked, this, &CServersDlg::OnFriends);
  connect(ui_->refreshButton, &QPushButton::clicked, this, &CServersDlg::OnRefresh);
  connect(ui_->stopButton, &QPushButton::clicked, this, &CServersDlg::OnStop);
  connect(ui_->closeButton, &QPushButton::clicked, this, &QDialog::reject);
  auto* refreshKey = new QShortcut(QKeySequence::Refresh, this);
  connect(refreshKey, &QShortcut::activated, this, &CServersDlg::OnRefresh);

  // The selected server's actions, also on the list's context menu.
  ui_->serverList->setContextMenuPolicy(Qt::ActionsContextMenu);
  // Each action is also kept in serverActions_, which showDetails enables and disables with the
  // selection. The window-wide shortcut lets its key work while the focus is outside the list.
  const auto serverAction = [this](const QString& text, const QKeySequence& key, void (CServersDlg::*slot)()) {
    auto* action = new QAction(text, ui_->serverList);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, slot);
    ui_->serverList->addAction(action);
    serverActions_.append(action);
    return action;
  };
  serverAction(QStringLiteral("Join"), {}, &CServersDlg::OnJoin);
  serverAction(QStringLiteral("Refresh Server"), QKeySequence(Qt::SHIFT | Qt::Key_F5), &CServersDlg::OnRefreshServer);
  addFavouriteAction_ = serverAction(QStringLiteral("Add to Favourites"), {}, &CServersDlg::OnAddFavourite);
  removeFavouriteAction_ =
      serverAction(QStringLiteral("Remove from Favourites"), QKeySequence::Delete, &CServersDlg::OnRemoveFavourite);
  removeFavouriteAction_->setShortcutContext(Qt::WidgetShortcut);  // Delete in the filter box deletes text
  serverAction(QStringLiteral("Copy Address"), {}, &CServersDlg::OnCopyAddress);
  serverAction(QStringLiteral("RCON..."), {}, &CServersDlg::OnRemoteConsole);

  ui_->playersTable->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* addFriend = new QAction(QStringLiteral("Add to Friends"), ui_->playersTable);
  connect(addFriend, &QAction::triggered, this, &CServersDlg::OnAddPlayerToFriends);
  ui_->playersTable->addAction(addFriend);

  resize(1040, 640);
  // With no server selected yet, this disables the server buttons and actions, and showProgress
  // writes the text for an empty list.
  showDetails();
  showProgress();
}

// Defined here, where ui_CServersDlg.h has made the Ui class complete, as unique_ptr needs to
// delete it.
CServersDlg::~CServersDlg() = default;

void CServersDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A list left a while ago may be stale: a full server may have room now.
  const bool stale = listAge_.isValid() && listAge_.elapsed() >= listStaleAfterMs_ && !engine_->running();
  // The age is invalid until a full refresh has finished, so the first showing depends on
  // refreshedOnce_ alone. A running refresh is left to finish instead of being started over.
  if (!refreshedOnce_ || stale) {
    refreshedOnce_ = true;
    OnRefresh();
  }
  ui_->serverList->setFocus();
  autoRefreshChanged();
}

void CServersDlg::hideEvent(QHideEvent* event) {
  // A filter typed less than half a second before the window closes is still waiting for the
  // timer, so it is stored now.
  if (storeFilterText_.isActive()) {
    storeFilterText_.stop();
    storeFilters();
  }
  // A refresh under way goes on while the window is hidden. When it finishes, autoRefreshChanged
  // finds the window invisible and leaves the timer stopped.
  autoRefresh_.stop();
  QDialog::hideEvent(event);
}

void CServersDlg::OnRefresh() { startRefresh(false); }

// Checked again when the timer fires, so that an automatic refresh does not break into one already
// running.
void CServersDlg::OnAutoRefresh() {
  if (isVisible() && !engine_->running()) startRefresh(true);
}

// Sets how many milliseconds count as a minute and restarts the countdown with it: at 60000 a
// setting of 5 waits 300000 ms, at 10 it waits 50 ms.
void CServersDlg::setAutoRefreshMinuteMs(int ms) {
  autoRefreshMinuteMs_ = ms;
  autoRefreshChanged();
}

// The next automatic refresh is due so many minutes after the last refresh
// ended; none while one runs or the window is hidden.
void CServersDlg::autoRefreshChanged() {
  const int minutes = ui_->autoRefreshSpin->value();
  // Zero minutes turns the automatic refresh off.
  if (minutes <= 0 || engine_->running() || !isVisible()) {
    autoRefresh_.stop();
    return;
  }
  // The product is formed in 64 bits and capped because QTimer takes an int: at 60000 ms a minute,
  // 35792 minutes would already pass INT_MAX.
  autoRefresh_.start(static_cast<int>(std::min<qint64>(qint64(minutes) * autoRefreshMinuteMs_, INT_MAX)));
}

// Announces friends who were not on this server before the automatic refresh. If Ann was there and
// now Ann and Bob are, only Bob is told. A server that had not answered before has no entry, so
// its friends count as newly come.
void CServersDlg::tellFriendsCameOn(int index) {
  if (index < 0 || index >= model_->rowCount()) return;
  const yirl::ServerSummary& server = model_->summary(index);
  const auto before = friendsBefore_.find(server.address.text());
  bool told = false;
  for (const std::string& name : server.friends) {
    if (before != friendsBefore_.end() && std::find(before->second.begin(), before->second.end(), name) != before->second.end())
      continue;
    friendsBefore_[server.address.text()].push_back(name);  // told once
    friendNotices_.append(QStringLiteral("%1 is playing on %2.")
                              .arg(fromStd(name), fromStd(server.name.empty() ? server.address.text() : server.name)));
    told = true;
  }
  if (!told) return;
  // Joined from all notices of this refresh, so a friend found on a second server is added to the
  // line and does not replace the first.
  notice_ = friendNotices_.join(' ');
  showProblems();
  // Asks for attention through the task bar or its like when the window is not the active one.
  QApplication::alert(this);
}

// The order matters: the friends seen so far are read from the model before it is cleared, and the
// model gets its recent, favourite and friend lists before the engine starts to add servers.
void CServersDlg::startRefresh(bool automatic) {
  automaticRefresh_ = automatic;
  friendsBefore_.clear();
  friendNotices_.clear();
  // Only servers that answered are remembered. A manual refresh remembers none, since it announces
  // no friends.
  if (automatic)
    for (int row = 0; row < model_->rowCount(); ++row)
      if (model_->summary(row).answered) friendsBefore_[model_->summary(row).address.text()] = model_->summary(row).friends;
  // The countdown begins again when the engine reports that it has finished.
  autoRefresh_.stop();
  ServerBrowserEngine::Sources sources;
  sources.settings = yirl::loadBrowserSettings(context_.profile);
  sources.favourites = yirl::loadFavouriteServers(context_.profile);
  const std::vector<yirl::RecentServer> recent = yirl::loadRecentPlays(context_.profile);
  for (const yirl::RecentServer& server : recent) sources.recent.push_back(server.address);
  if (!automatic) notice_.clear();  // a friend's notice stays until one asks again
  model_->clear();
  model_->setRecent(recent);
  model_->setFavourites(sources.favourites);
  model_->setFriends(yirl::loadFriends(context_.profile));
  // Set before the engine starts, so that a finish signalled from within refresh would already
  // count as a full one.
  refreshingAll_ = true;
  engine_->refresh(sources);
  lookForMaps();
  showProgress();
  showProblems();
}

void CServersDlg::OnStop() { engine_->stop(); }

// Asks only the selected server again and leaves the model's other rows alone. automaticRefresh_
// is not set, so friends found this way raise no notice.
void CServersDlg::OnRefreshServer() {
  const QModelIndexList rows = ui_->serverList->selectionModel()->selectedRows();
  if (rows.isEmpty()) return;
  engine_->refreshServer(static_cast<std::size_t>(model_->serverIndex(filter_->mapToSource(rows.first()).row())));
  showProgress();
}

// The maps the player has, found off the interface thread: reading every
// pak of a large installation takes a while.
void CServersDlg::lookForMaps() {
  if (lookedForMaps_) return;
  // Set before the work, so later refreshes in this window do not start a second scan.
  lookedForMaps_ = true;
  model_->setKnownMaps(yirl::knownMaps(""), engine_->scheduler().servers());  // the built-in ones
  const std::string folder = context_.profile.GetProfileString("Setup", "Q2PATH", "");
  if (folder.empty()) return;
  // The first function runs off the interface thread, so it carries copies of the scan and the
  // folder and touches nothing of the window. Model and widgets change only in the second one,
  // which receives the result.
  scanInBackground<yirl::KnownMaps>(
      this, [scan = context_.scans.knownMaps, folder] { return scan(folder); },
      [this](yirl::KnownMaps found) {
        // The server list is read when the scan ends, so servers added while it ran are matched
        // against the maps too.
        model_->setKnownMaps(std::move(found), engine_->scheduler().servers());
        showDetails();
      });
}

void CServersDlg::showProgress() {
  const yirl::QueryScheduler& scheduler = engine_->scheduler();
  const std::size_t total = scheduler.servers().size();
  // At least 1, because a QProgressBar whose minimum and maximum are both 0 shows a busy
  // animation.
  ui_->progressBar->setMaximum(static_cast<int>(std::max<std::size_t>(total, 1)));
  // While running, the bar counts the servers that are closed, such as 30 of 120. Once the engine
  // stops it jumps to the total, even if the player stopped it early.
  ui_->progressBar->setValue(static_cast<int>(engine_->running() ? scheduler.serversClosed() : total));
  QString text = QStringLiteral("%1 of %2 servers answered").arg(count(scheduler.serversAnswered()), count(total));
  const int shown = filter_->rowCount();
  // The shown count appears only when it differs from the answers: with 80 answers and 45 rows
  // left by the filters the text adds "45 shown", with 80 rows it adds nothing.
  if (static_cast<std::size_t>(shown) != scheduler.serversAnswered())
    text += QStringLiteral(", %1 shown").arg(count(static_cast<std::size_t>(shown)));
  if (const std::size_t leftOut = scheduler.serversLeftOut(); leftOut >= yirl::QueryScheduler::kMaxLeftOutCounted)
    text += QStringLiteral(", over %1 left out").arg(count(leftOut));
  else if (leftOut > 0)
    text += QStringLiteral(", %1 left out").arg(count(leftOut));
  ui_->progressLabel->setText(text);
  ui_->progressBar->setAccessibleDescription(text);
  ui_->stopButton->setEnabled(engine_->running());
}

// The window's own notice comes below the engine's problems. It stays through automatic refreshes
// until another notice replaces it or a manual refresh clears it.
void CServersDlg::showProblems() {
  QStringList lines = engine_->problems();
  if (!notice_.isEmpty()) lines.append(notice_);
  ui_->problemsLabel->setText(lines.join('\n'));
}

// Empty when nothing is selected. The address is returned as a copy, so callers can keep it while
// the rows change.
std::optional<yirl::ServerAddress> CServersDlg::selectedServer() const {
  const QModelIndexList rows = ui_->serverList->selectionModel()->selectedRows();
  if (rows.isEmpty()) return std::nullopt;
  return model_->summary(filter_->mapToSource(rows.first()).row()).address;
}

// Both tables are emptied first, so a server without a status, or no selection at all, does not
// leave the previous server's players and rules on show.
void CServersDlg::showDetails() {
  ui_->playersTable->setRowCount(0);
  ui_->rulesTable->setRowCount(0);
  const QModelIndexList rows = ui_->serverList->selectionModel()->selectedRows();
  const bool selected = !rows.isEmpty();
  ui_->joinButton->setEnabled(selected);
  ui_->favouriteButton->setEnabled(selected);
  ui_->copyAddressButton->setEnabled(selected);
  for (QAction* action : serverActions_) action->setEnabled(selected);
  if (!selected) return;
  const bool favourite = model_->summary(filter_->mapToSource(rows.first()).row()).favourite;
  // This refines the general enabling above and must follow it: a favourite can only be removed,
  // any other server only added.
  ui_->favouriteButton->setEnabled(!favourite);
  addFavouriteAction_->setEnabled(!favourite);
  removeFavouriteAction_->setEnabled(favourite);
  const int index = model_->serverIndex(filter_->mapToSource(rows.first()).row());
  const yirl::ServerEntry& server = engine_->scheduler().servers()[static_cast<std::size_t>(index)];
  // There is no status to show for this server, but it can still be joined, copied or made a
  // favourite.
  if (!server.status) return;
  const yirl::ServerStatus& status = *server.status;
  ui_->playersTable->setRowCount(static_cast<int>(status.players.size()));
  for (int row = 0; row < ui_->playersTable->rowCount(); ++row) {
    const yirl::ServerPlayer& player = status.players[static_cast<std::size_t>(row)];
    ui_->playersTable->setItem(row, 0, cell(QString::number(player.score), true));
    ui_->playersTable->setItem(row, 1, cell(QString::number(player.ping), true));
    ui_->playersTable->setItem(row, 2, cell(fromStd(yirl::readableQuakeText(player.name))));
  }
  // The settings worked out from the status come first, followed by the server's own key and value
  // pairs.
  std::vector<std::pair<std::string, std::string>> rules = yirl::ruleSettings(status);
  for (const auto& [key, value] : status.info) rules.emplace_back(key, value);
  ui_->rulesTable->setRowCount(static_cast<int>(rules.size()));
  for (int row = 0; row < ui_->rulesTable->rowCount(); ++row) {
    const auto& [key, value] = rules[static_cast<std::size_t>(row)];
    ui_->rulesTable->setItem(row, 0, cell(fromStd(yirl::readableQuakeText(key))));
    ui_->rulesTable->setItem(row, 1, cell(fromStd(yirl::readableQuakeText(value))));
  }
  // Done once the texts are in, since the row heights depend on them.
  ui_->rulesTable->resizeRowsToContents();
}

// Builds the whole filter anew from the widgets, so any of them can call this without saying what
// changed. The details follow because the new filter may have hidden the selected server.
void CServersDlg::filtersChanged() {
  yirl::BrowserFilters filters;
  filters.yirOnly = ui_->yirOnlyCheck->isChecked();
  filters.hideEmpty = ui_->hideEmptyCheck->isChecked();
  filters.hideFull = ui_->hideFullCheck->isChecked();
  filters.hidePassword = ui_->hidePasswordCheck->isChecked();
  filters.favouritesOnly = ui_->favouritesOnlyCheck->isChecked();
  filters.friendsOnly = ui_->friendsOnlyCheck->isChecked();
  filters.recentOnly = ui_->recentOnlyCheck->isChecked();
  // When each was joined matters under "Recently played" only; elsewhere
  // the name has the room.
  ui_->serverList->setColumnHidden(static_cast<int>(yirl::ServerColumn::Played), !filters.recentOnly);
  filters.player = ui_->playerEdit->text().toStdString();
  filters.maxPingMs = ui_->maxPingSpin->value();
  // The position in the combo box is used as the enum's value, so its entries must stay in the
  // order of GameMode.
  filters.mode = static_cast<yirl::GameMode>(ui_->modeCombo->currentIndex());
  filters.text = ui_->filterEdit->text().toStdString();
  filter_->setFilters(filters);
  showDetails();
  showProgress();
}

void CServersDlg::storeFilters() {
  if (!yirl::storeBrowserFilters(context_.profile, filter_->filters()))
    context_.platform.showPlain(this, QStringLiteral("YIRL could not store the filters in its settings."));
}

// Does nothing without a selection, which matters for a double click or Enter when no row is
// chosen. Starting the game is left to whoever receives the signal.
void CServersDlg::OnJoin() {
  if (const std::optional<yirl::ServerAddress> server = selectedServer()) emit joinRequested(*server);
}

void CServersDlg::OnAddFavourite() {
  const std::optional<yirl::ServerAddress> server = selectedServer();
  if (!server) return;
  if (!yirl::addFavouriteServer(context_.profile, *server)) {
    context_.platform.showPlain(
        this, QStringLiteral("YIRL could not store %1 among the favourites.").arg(fromStd(server->text())));
    return;
  }
  // Set before favouritesChanged, whose showProblems puts it on the screen.
  notice_ = QStringLiteral("%1 is a favourite: every refresh asks it.").arg(fromStd(server->text()));
  favouritesChanged();
}

void CServersDlg::OnRemoveFavourite() {
  const std::optional<yirl::ServerAddress> server = selectedServer();
  if (!server) return;
  if (!yirl::removeFavouriteServer(context_.profile, *server)) {
    context_.platform.showPlain(
        this, QStringLiteral("YIRL could not remove %1 from the favourites.").arg(fromStd(server->text())));
    return;
  }
  notice_ = QStringLiteral("%1 is no longer a favourite.").arg(fromStd(server->text()));
  favouritesChanged();
}

// Reads the favourites back from the profile. With "favourites only" on, a removed one can leave
// the list, so the details and the shown count are renewed after the model.
void CServersDlg::favouritesChanged() {
  model_->setFavourites(yirl::loadFavouriteServers(context_.profile));
  showProblems();
  showDetails();
  showProgress();
}

void CServersDlg::OnRemoteConsole() {
  if (const std::optional<yirl::ServerAddress> server = selectedServer()) openRemoteConsole(context_, this, *server);
}

void CServersDlg::OnCopyAddress() {
  const std::optional<yirl::ServerAddress> server = selectedServer();
  if (!server) return;
  QGuiApplication::clipboard()->setText(fromStd(server->text()));
  notice_ = QStringLiteral("Copied %1.").arg(fromStd(server->text()));
  showProblems();
}

void CServersDlg::OnSources() {
  CSourcesDlg sources(context_, engine_->sourceStates(), this);
  // Accepting the dialog asks all servers again, because startRefresh reads the browser settings
  // afresh; cancelling keeps the present list.
  if (context_.platform.runDialog(sources) == QDialog::Accepted) OnRefresh();
}

// The dialog's result is ignored: it stores each change at once and its Close button rejects, so
// the friends are reread in any case.
void CServersDlg::OnFriends() {
  CFriendsDlg friends(context_, this);
  context_.platform.runDialog(friends);
  friendsChanged();
}

void CServersDlg::OnAddPlayerToFriends() {
  // Column 2 holds the player's name as showDetails wrote it, already turned into readable text,
  // and that form is what gets stored.
  const QModelIndexList rows = ui_->playersTable->selectionModel()->selectedRows(2);
  if (rows.isEmpty()) return;
  const QString name = rows.first().data().toString();
  if (!yirl::addFriend(context_.profile, name.toStdString())) {
    context_.platform.showPlain(this, QStringLiteral("YIRL could not add \"%1\" to the friends.").arg(name));
    return;
  }
  notice_ = QStringLiteral("%1 is a friend.").arg(name);
  friendsChanged();
}

// Marks the servers in the present list with the new friends without asking them again. A friends
// filter may then show or hide rows, so details and counts are renewed too.
void CServersDlg::friendsChanged() {
  model_->setFriends(yirl::loadFriends(context_.profile));
  showProblems();
  showDetails();
  showProgress();
}
