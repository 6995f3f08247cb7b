// The server list as the window shows it: one row per server that has
// answered (its status, or at first its LAN answer), in the columns of
// yirl::ServerColumn; and the filter and order the player chose on top.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <vector>

#include "net/ServerProfile.h"
#include "net/ServerSummary.h"

class ServerListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  void clear();
  // Servers of the scheduler from `first` on are new.
  void addServers(const std::vector<yirl::ServerEntry>& servers, int first);
  void updateServer(const std::vector<yirl::ServerEntry>& servers, int index);
  void setKnownMaps(yirl::KnownMaps maps, const std::vector<yirl::ServerEntry>& servers);
  // The player's favourites, as the profile holds them now (a server added
  // or removed during a refresh counts at once).
  void setFavourites(std::vector<yirl::ServerAddress> favourites);
  // The player's friends, as the profile holds them now.
  void setFriends(std::vector<std::string> friends);
  // The servers joined lately, and when: for the servers added from now on
  // (a refresh clears the list and sets them first).
  void setRecent(std::vector<yirl::RecentServer> recent);

  const yirl::ServerSummary& summary(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  // The scheduler's index of the server on a row.
  int serverIndex(int row) const { return row; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  yirl::ServerSummary summarize(const yirl::ServerEntry& server) const;

  std::vector<yirl::ServerSummary> rows_;  // one per server of the scheduler, in its order
  yirl::KnownMaps knownMaps_;
  std::vector<yirl::ServerAddress> favourites_;
  std::vector<std::string> friends_;
  std::vector<yirl::RecentServer> recent_;
};

class ServerListFilter : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit ServerListFilter(ServerListModel* source, QObject* parent = nullptr);
  void setFilters(const yirl::BrowserFilters& filters);
  const yirl::BrowserFilters& filters() const { return filters_; }

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  ServerListModel* source_;
  yirl::BrowserFilters filters_;
};
