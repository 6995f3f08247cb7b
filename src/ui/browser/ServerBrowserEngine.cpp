#include "ui/browser/ServerBrowserEngine.h"

#include "net/InfoReply.h"
#include "net/ServerLists.h"
#include "ui/platform/NetworkLibrary.h"
#include "ui/platform/UdpPeers.h"

using yirl::ServerAddress;

ServerBrowserEngine::ServerBrowserEngine(QObject* parent)
    : QObject(parent), scheduler_(std::make_unique<yirl::QueryScheduler>()) {
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, &ServerBrowserEngine::pump);
}

ServerBrowserEngine::~ServerBrowserEngine() = default;

void ServerBrowserEngine::refresh(const Sources& sources) {
  stop();
  ++generation_;
  problems_.clear();
  reportedServers_ = 0;
  pendingLookups_ = 0;
  yirl::SchedulerLimits limits;
  limits.packetsPerSecond = sources.settings.packetsPerSecond;
  scheduler_ = std::make_unique<yirl::QueryScheduler>(limits);

  downloads_.clear();
  socket_.reset();
  QString error;
  if (!network_) network_ = networkLibrary(&error);
  if (!network_) {
    reportProblem(error);
    emit finished();
    return;
  }
  UdpChannel::Callbacks callbacks;
  callbacks.readyRead = [this] { readDatagrams(); };
  socket_ = network_->openUdp(this, std::move(callbacks));
  if (!socket_->bindAnyIpv4()) {
    reportProblem(tr("No UDP socket could be opened: %1").arg(socket_->errorString()));
    emit finished();
    return;
  }
  // Answers come in bursts as fast as the pace sends (hundreds at once on a
  // LAN); a small buffer would drop them and cost a retry a second later.
  socket_->setReceiveBufferBytes(kReceiveBufferBytes);
  running_ = true;
  clock_.start();

  for (const std::string& refused : sources.settings.masters.refused)
    reportProblem(tr("\"%1\" in the masters setting names no master.").arg(QString::fromStdString(refused)));
  for (const std::string& refused : sources.settings.lan.refused)
    reportProblem(tr("\"%1\" in the LAN addresses is no address.").arg(QString::fromStdString(refused)));

  addServers(sources.favourites, yirl::FromFavourites);
  addServers(sources.recent, yirl::FromRecent);
  for (const ServerAddress& lan : sources.settings.lan.addresses) {
    // To the limited broadcast or a subnet's broadcast address of this
    // computer, the servers' answers come from their own addresses.
    const bool anySender = network_->isBroadcastAddress(ipv4Of(lan));
    for (int port = yirl::kLanFirstPort; port <= yirl::kLanLastPort; ++port)
      scheduler_->browseLan({lan.parts, port}, anySender);
  }
  // Every list source first, so that each knows its share of the cap.
  std::vector<std::size_t> listSources;
  for (std::size_t i = 0; i < sources.settings.masters.sources.size(); ++i)
    listSources.push_back(scheduler_->addListSource());
  for (std::size_t i = 0; i < sources.settings.masters.sources.size(); ++i) {
    const yirl::MasterSource& master = sources.settings.masters.sources[i];
    if (master.kind == yirl::MasterSource::Kind::Http)
      fetchList(master, listSources[i]);
    else
      lookUpMaster(master, listSources[i]);
  }
  emit progressChanged();
  pump();
}

void ServerBrowserEngine::stop() {
  wake_.stop();
  if (!running_) return;
  scheduler_->stop();
  ++generation_;  // host names and lists still on their way are dropped
  pendingLookups_ = 0;
  downloads_.clear();
  running_ = false;
  emit progressChanged();
  emit finished();
}

void ServerBrowserEngine::refreshServer(std::size_t index) {
  if (!socket_ || !scheduler_->askAgain(index)) return;
  running_ = true;
  pump();
}

quint16 ServerBrowserEngine::localPort() const { return socket_ ? socket_->localPort() : 0; }

void ServerBrowserEngine::lookUpMaster(const yirl::MasterSource& master, std::size_t listSource) {
  const QString name = QString::fromStdString(master.name());
  const int port = master.port;
  const int generation = generation_;
  ++pendingLookups_;
  network_->lookUpHost(QString::fromStdString(master.host), this,
                       [this, name, port, generation, listSource](const std::vector<quint32>& addresses) {
                         if (generation != generation_) return;
                         --pendingLookups_;
                         if (!addresses.empty()) {
                           scheduler_->askMaster(name.toStdString(),
                                                 serverAddressOf(addresses.front(), static_cast<quint16>(port)),
                                                 listSource);
                         } else {
                           scheduler_->closeListSource(listSource);
                           reportProblem(tr("The master %1 could not be found.").arg(name));
                         }
                         pump();
                       });
}

void ServerBrowserEngine::fetchList(const yirl::MasterSource& list, std::size_t listSource) {
  const QString name = QString::fromStdString(list.url);
  const int generation = generation_;
  ++pendingLookups_;
  downloads_.push_back(network_->download(this, name, {httpTimeoutMs_, httpMaxBytes_, kHttpMaxRedirects},
                                          [this, name, generation, listSource](const HttpReply& reply) {
                                            if (generation != generation_) return;
                                            --pendingLookups_;
                                            listFetched(reply, name, listSource);
                                            scheduler_->closeListSource(listSource);
                                            pump();
                                          }));
}

void ServerBrowserEngine::listFetched(const HttpReply& reply, const QString& name, std::size_t listSource) {
  switch (reply.outcome) {
    case HttpReply::Outcome::TooLarge:
      reportProblem(tr("The list %1 is larger than %2 KiB.").arg(name).arg(httpMaxBytes_ / 1024));
      return;
    case HttpReply::Outcome::TimedOut:
      reportProblem(tr("The list %1 did not come within %2 seconds.").arg(name).arg(httpTimeoutMs_ / 1000.0));
      return;
    case HttpReply::Outcome::Failed:
      reportProblem(tr("The list %1 could not be fetched: %2").arg(name, reply.error));
      return;
    case HttpReply::Outcome::Fetched:
      break;
  }
  const QByteArray& body = reply.body;
  const std::string url = name.toStdString();
  // The body is bounded, so is the list; the scheduler keeps its share.
  const yirl::ServerList list =
      yirl::parseHttpServerList(std::string_view(body.constData(), static_cast<std::size_t>(body.size())),
                                yirl::httpListForm(url), static_cast<std::size_t>(body.size()));
  if (list.servers.empty()) {
    reportProblem(tr("The list %1 named no servers.").arg(name));
    return;
  }
  scheduler_->addListed(listSource, list.servers, yirl::FromHttpList);
}

void ServerBrowserEngine::addServers(const std::vector<ServerAddress>& servers, unsigned source) {
  for (const ServerAddress& server : servers) scheduler_->addServer(server, source);
}

void ServerBrowserEngine::readDatagrams() {
  while (socket_ && socket_->hasPendingDatagrams()) {
    const ReceivedDatagram datagram = socket_->receive();
    if (!running_ || !datagram.from) continue;
    const ServerAddress from = serverAddressOf(datagram.from->ipv4, datagram.from->port);
    const QByteArray& bytes = datagram.bytes;
    const yirl::Received received =
        scheduler_->receive(from, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), nowMs());
    if (received.what == yirl::Received::What::ServerAnswered || received.what == yirl::Received::What::LanFound)
      emit serverChanged(static_cast<int>(received.index));
  }
  pump();
}

// Sends what is due, tells what changed and sleeps until the next send.
void ServerBrowserEngine::pump() {
  if (!running_) return;
  for (const yirl::OutgoingDatagram& datagram : scheduler_->takeDue(nowMs()))
    socket_->writeTo(QByteArray(datagram.bytes.data(), static_cast<qsizetype>(datagram.bytes.size())),
                     udpPeerOf(datagram.to));
  for (const std::size_t index : scheduler_->takeUnanswered()) emit serverChanged(static_cast<int>(index));
  const auto& servers = scheduler_->servers();
  if (servers.size() > reportedServers_) {
    const int first = static_cast<int>(reportedServers_);
    reportedServers_ = servers.size();
    emit serversAdded(first);
  }
  for (const yirl::MasterEntry& master : scheduler_->masters())
    if (master.state == yirl::MasterEntry::State::NoAnswer) {
      const QString problem = tr("The master %1 did not answer.").arg(QString::fromStdString(master.name));
      if (!problems_.contains(problem)) reportProblem(problem);
    }
  emit progressChanged();
  checkFinished();
  if (!running_) return;
  if (const auto wake = scheduler_->nextWakeMs(nowMs()))
    wake_.start(static_cast<int>(std::max<std::int64_t>(0, *wake - nowMs())));
}

void ServerBrowserEngine::checkFinished() {
  if (scheduler_->finished() && pendingLookups_ == 0) {
    running_ = false;
    wake_.stop();
    emit finished();
  }
}

void ServerBrowserEngine::reportProblem(const QString& problem) {
  problems_.append(problem);
  emit problemsChanged();
}
