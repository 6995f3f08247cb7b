/*
 * Keeps one yirl::ServerSummary per server entry and serves it cell by cell to Qt views, with a
 * proxy on top that filters and sorts. Row numbers equal indexes in the caller's server vector, so
 * new rows go only at the end and rows leave only all together, through clear(). summarize()
 * builds a row from an entry plus the stored known maps, favourites, friends and recent servers;
 * the setters for these, setRecent() aside, also bring existing rows up to date. The proxy reads
 * the summaries straight from the model, not the cell texts of data().
 */
#include "ui/browser/ServerListModel.h"

#include <QApplication>
#include <QDateTime>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "net/Friends.h"
#include "ui/PlainToolTip.h"

namespace {

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

QString yesNo(bool value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); }

QString friendsText(const yirl::ServerSummary& row) {
  QStringList names;
  for (const std::string& name : row.friends) names << fromStd(name);
  return names.join(QStringLiteral(", "));
}

// A star before a favourite's name, drawn in the text colour.
QIcon favouriteMark() {
  // Drawn once, at the first call, and shared by all rows after that, since data() is asked for it
  // again and again. That first call needs a living QApplication, for its font and palette.
  static const QIcon mark = [] {
    const QFont font = QApplication::font();
    const int size = QFontMetrics(font).height();
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(font);
    painter.setPen(QApplication::palette().color(QPalette::Text));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(QChar(0x2605)));
    return QIcon(pixmap);
  }();
  return mark;
}

}  // namespace

void ServerListModel::clear() {
  beginResetModel();
  rows_.clear();
  endResetModel();
}

// `servers` is the whole list, not just the new part. The call counts only when `first` is exactly
// the next row and the list has grown: with 3 rows, first = 3 and 5 servers, rows 3 and 4 are
// added. A repeated or out-of-step call does nothing, so no entry is added twice.
void ServerListModel::addServers(const std::vector<yirl::ServerEntry>& servers, int first) {
  if (static_cast<std::size_t>(first) != rows_.size() || servers.size() <= rows_.size()) return;
  // Qt wants the last new row here, inclusive, hence the - 1, and rows_ must not change before
  // this call.
  beginInsertRows(QModelIndex(), first, static_cast<int>(servers.size()) - 1);
  for (std::size_t i = rows_.size(); i < servers.size(); ++i) rows_.push_back(summarize(servers[i]));
  endInsertRows();
}

void ServerListModel::updateServer(const std::vector<yirl::ServerEntry>& servers, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= rows_.size()) return;
  rows_[static_cast<std::size_t>(index)] = summarize(servers[static_cast<std::size_t>(index)]);
  emit dataChanged(this->index(index, 0), this->index(index, columnCount() - 1));
}

// Rows are built again from their entries, because the known maps are an input of
// summarizeServer(). The loop stops at the end of the shorter list.
void ServerListModel::setKnownMaps(yirl::KnownMaps maps, const std::vector<yirl::ServerEntry>& servers) {
  knownMaps_ = std::move(maps);
  for (std::size_t i = 0; i < rows_.size() && i < servers.size(); ++i) {
    rows_[i] = summarize(servers[i]);
  }
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// A row holds its own address, so the mark can be worked out without the server entries. The
// dataChanged signal also makes the proxy filter and sort the changed rows again.
void ServerListModel::setFavourites(std::vector<yirl::ServerAddress> favourites) {
  favourites_ = std::move(favourites);
  for (yirl::ServerSummary& row : rows_)
    row.favourite = std::find(favourites_.begin(), favourites_.end(), row.address) != favourites_.end();
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ServerListModel::setFriends(std::vector<std::string> friends) {
  friends_ = std::move(friends);
  for (yirl::ServerSummary& row : rows_) row.friends = yirl::friendsAmong(row.playerNames, friends_);
  if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ServerListModel::setRecent(std::vector<yirl::RecentServer> recent) {
  recent_ = std::move(recent);
}

// The order counts: summarizeServer() fills the row first, playerNames included, and the friends
// are then picked out of those names.
yirl::ServerSummary ServerListModel::summarize(const yirl::ServerEntry& server) const {
  yirl::ServerSummary summary = yirl::summarizeServer(server, knownMaps_);
  const auto recent = std::find_if(recent_.begin(), recent_.end(),
                                   [&](const yirl::RecentServer& r) { return r.address == server.address; });
  summary.recent = recent != recent_.end();
  if (summary.recent) summary.joinedAt = recent->joinedAt;
  summary.favourite = std::find(favourites_.begin(), favourites_.end(), server.address) != favourites_.end();
  summary.friends = yirl::friendsAmong(summary.playerNames, friends_);
  return summary;
}

int ServerListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ServerListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(yirl::ServerColumn::Count);
}

QVariant ServerListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const yirl::ServerSummary& row = rows_[static_cast<std::size_t>(index.row())];
  const auto column = static_cast<yirl::ServerColumn>(index.column());
  if (role == Qt::TextAlignmentRole) {
    if (column == yirl::ServerColumn::Players || column == yirl::ServerColumn::Ping)
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
  }
  if (role == Qt::DecorationRole) {
    if (column == yirl::ServerColumn::Name && row.favourite) return favouriteMark();
    return {};
  }
  if (role == Qt::ToolTipRole) {  // the whole text of a cell that may be cut
    if (column == yirl::ServerColumn::Name) return plainToolTip(fromStd(row.name));
    if (column == yirl::ServerColumn::Map) return plainToolTip(fromStd(row.map));
    if (column == yirl::ServerColumn::Friends && !row.friends.empty()) return plainToolTip(friendsText(row));
    return {};
  }
  // Accessible text shares the switch with the display text and differs only where a bare mark or
  // number would say too little when read aloud.
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  switch (column) {
    case yirl::ServerColumn::Name:
      if (role == Qt::AccessibleTextRole && row.favourite)
        return QStringLiteral("%1, favourite").arg(fromStd(row.name));
      return fromStd(row.name);
    case yirl::ServerColumn::Map:
      return fromStd(row.map);
    case yirl::ServerColumn::Players:
      if (role == Qt::AccessibleTextRole)
        return QStringLiteral("%1 of %2 players").arg(row.players).arg(row.maxPlayers);
      return QStringLiteral("%1 / %2").arg(row.players).arg(row.maxPlayers);
    case yirl::ServerColumn::Friends:
      return friendsText(row);
    case yirl::ServerColumn::Ping:
      // noAnswer wins over any stored ping. Below zero no ping is known: the cell stays blank,
      // while a screen reader gets "no ping yet". A ping of 42 shows as "42" and is read as "42
      // ms".
      if (row.noAnswer) return QStringLiteral("no answer");
      if (row.pingMs < 0) return role == Qt::AccessibleTextRole ? QStringLiteral("no ping yet") : QString();
      return role == Qt::AccessibleTextRole ? QStringLiteral("%1 ms").arg(row.pingMs) : QString::number(row.pingMs);
    case yirl::ServerColumn::Game:
      return fromStd(row.game);
    case yirl::ServerColumn::MapHere:
      return yesNo(row.mapHere);
    case yirl::ServerColumn::Password:
      return yesNo(row.password);
    case yirl::ServerColumn::Address:
      return fromStd(row.address.text());
    case yirl::ServerColumn::Played:
      // A server not joined lately gives an empty cell, a recent one without a time gives
      // "earlier", and one with a time gives that moment in local time.
      if (!row.recent) return QString();
      if (!row.joinedAt) return QStringLiteral("earlier");
      return QDateTime::fromSecsSinceEpoch(*row.joinedAt).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    case yirl::ServerColumn::Count:
      break;
  }
  return {};
}

QVariant ServerListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  // Looked up by section number, so the titles must stand in the order of yirl::ServerColumn; a
  // new column needs its title at the same place.
  static const char* const titles[] = {"Name", "Map", "Players", "Friends", "Ping", "Game", "Map here", "Password", "Address", "Played"};
  if (section < 0 || section >= static_cast<int>(std::size(titles))) return {};
  return QString::fromLatin1(titles[section]);
}

ServerListFilter::ServerListFilter(ServerListModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), source_(source) {
  setSourceModel(source);
  setDynamicSortFilter(true);
}

void ServerListFilter::setFilters(const yirl::BrowserFilters& filters) {
  if (filters == filters_) return;
  filters_ = filters;
  invalidateFilter();
}

bool ServerListFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  const yirl::ServerSummary& row = source_->summary(sourceRow);
  // A server that never said a word has nothing to show, unless it is a
  // favourite, or a recent server under "recently played".
  if (!row.answered && !row.favourite && !(row.recent && filters_.recentOnly) && row.name.empty() && row.map.empty() &&
      row.maxPlayers == 0)
    return false;
  return yirl::passesFilters(row, filters_);
}

bool ServerListFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  // Qt hands over source indexes, so their rows fit summary() directly. Qt itself turns the order
  // round for a descending sort.
  return yirl::compareServers(source_->summary(left.row()), source_->summary(right.row()),
                              static_cast<yirl::ServerColumn>(left.column())) < 0;
}
