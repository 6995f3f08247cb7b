// One refresh of the server browser on the network: one UDP socket that
// sends what the core QueryScheduler hands out and passes back what comes
// in, the masters' host names looked up, the HTTP lists fetched with a time
// and a size limit, and the LAN asked. Everything runs on the event loop;
// nothing blocks.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

#include "net/BrowserSettings.h"
#include "net/QueryScheduler.h"

class HttpDownload;
struct HttpReply;
class NetworkLibrary;
class UdpChannel;

class ServerBrowserEngine : public QObject {
  Q_OBJECT

 public:
  static constexpr int kHttpTimeoutMs = 10000;
  static constexpr qint64 kHttpMaxBytes = 1024 * 1024;
  static constexpr int kReceiveBufferBytes = 4 * 1024 * 1024;
  static constexpr int kHttpMaxRedirects = 3;

  struct Sources {
    yirl::BrowserSettings settings;
    std::vector<yirl::ServerAddress> favourites;
    std::vector<yirl::ServerAddress> recent;
  };

  explicit ServerBrowserEngine(QObject* parent = nullptr);
  ~ServerBrowserEngine() override;

  // How long an HTTP list may take and how large it may be (the defaults
  // above); for tests.
  void setHttpLimits(int timeoutMs, qint64 maxBytes) {
    httpTimeoutMs_ = timeoutMs;
    httpMaxBytes_ = maxBytes;
  }

  // Forgets the last refresh and starts a new one.
  void refresh(const Sources& sources);
  // Ends the refresh: nothing more is sent, later answers are dropped.
  void stop();
  // Asks one server of the list again, during a refresh or after it.
  void refreshServer(std::size_t index);
  bool running() const { return running_; }
  // The UDP port the last refresh sends from and hears answers on (0 before
  // the first).
  quint16 localPort() const;

  const yirl::QueryScheduler& scheduler() const { return *scheduler_; }

  // What each master and list of the last refresh did, in the settings'
  // order, and the LAN last: "asking", "answered: 12 servers", "did not
  // answer", "could not be found" and so on.
  struct SourceState {
    QString name;
    QString state;
  };
  std::vector<SourceState> sourceStates() const;
  // One line per master or list that gave nothing, named as the settings name it.
  const QStringList& problems() const { return problems_; }

 signals:
  // Servers from `first` on are new.
  void serversAdded(int first);
  // What the list shows of this server changed.
  void serverChanged(int index);
  void progressChanged();
  void problemsChanged();
  void finished();

 private:
  void lookUpMaster(const yirl::MasterSource& master, std::size_t listSource);
  void fetchList(const yirl::MasterSource& list, std::size_t listSource);
  // What went wrong, or nothing when the list gave servers.
  QString listFetched(const HttpReply& reply, std::size_t listSource);
  void readDatagrams();
  void pump();
  void reportProblem(const QString& problem);
  void addServers(const std::vector<yirl::ServerAddress>& servers, unsigned source);
  void checkFinished();
  std::int64_t nowMs() const { return clock_.elapsed(); }

  std::unique_ptr<yirl::QueryScheduler> scheduler_;
  NetworkLibrary* network_ = nullptr;  // loaded at the first refresh
  std::unique_ptr<UdpChannel> socket_;
  std::vector<std::unique_ptr<HttpDownload>> downloads_;  // the lists of this refresh
  QTimer wake_;
  QElapsedTimer clock_;
  QStringList problems_;
  struct ListSource {
    QString name;
    bool http = false;
    std::size_t index = 0;  // the scheduler's list source
    QString failure{};      // why it gave nothing
    std::size_t listed = 0;  // an HTTP list's servers
    bool fetched = false;
  };
  std::vector<ListSource> listSources_;
  std::vector<yirl::ServerAddress> lanAddresses_;
  int pendingLookups_ = 0;  // host names and HTTP lists still to come
  int generation_ = 0;      // a refresh's number, so late answers of an old one are dropped
  std::size_t reportedServers_ = 0;
  bool running_ = false;
  int httpTimeoutMs_ = kHttpTimeoutMs;
  qint64 httpMaxBytes_ = kHttpMaxBytes;
};
