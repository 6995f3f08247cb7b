#include "ui/browser/ServerBrowserEngine.h"

#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QUdpSocket>
#include <QUrl>

#include "net/InfoReply.h"
#include "net/ServerLists.h"

using yirl::ServerAddress;

namespace {

std::optional<ServerAddress> toServerAddress(const QHostAddress& host, quint16 port) {
  bool isIpv4 = false;
  const quint32 ip = host.toIPv4Address(&isIpv4);
  if (!isIpv4) return std::nullopt;
  return ServerAddress{{static_cast<int>(ip >> 24), static_cast<int>(ip >> 16 & 0xFF), static_cast<int>(ip >> 8 & 0xFF),
                        static_cast<int>(ip & 0xFF)},
                       port};
}

QHostAddress toHostAddress(const ServerAddress& address) {
  return QHostAddress(static_cast<quint32>(address.parts[0]) << 24 | static_cast<quint32>(address.parts[1]) << 16 |
                      static_cast<quint32>(address.parts[2]) << 8 | static_cast<quint32>(address.parts[3]));
}

// The limited broadcast or a subnet's broadcast address of this computer:
// the servers' answers then come from their own addresses.
bool isBroadcast(const QHostAddress& address) {
  if (address == QHostAddress::Broadcast) return true;
  for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces())
    for (const QNetworkAddressEntry& entry : interface.addressEntries())
      if (entry.broadcast() == address) return true;
  return false;
}

}  // namespace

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

  if (socket_) socket_->deleteLater();
  socket_ = new QUdpSocket(this);
  connect(socket_, &QUdpSocket::readyRead, this, &ServerBrowserEngine::readDatagrams);
  if (!socket_->bind(QHostAddress::AnyIPv4, 0)) {
    reportProblem(tr("No UDP socket could be opened: %1").arg(socket_->errorString()));
    emit finished();
    return;
  }
  // Answers come in bursts as fast as the pace sends (hundreds at once on a
  // LAN); a small buffer would drop them and cost a retry a second later.
  socket_->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBufferBytes);
  running_ = true;
  clock_.start();

  for (const std::string& refused : sources.settings.masters.refused)
    reportProblem(tr("\"%1\" in the masters setting names no master.").arg(QString::fromStdString(refused)));
  for (const std::string& refused : sources.settings.lan.refused)
    reportProblem(tr("\"%1\" in the LAN addresses is no address.").arg(QString::fromStdString(refused)));

  addServers(sources.favourites, yirl::FromFavourites);
  addServers(sources.recent, yirl::FromRecent);
  for (const ServerAddress& lan : sources.settings.lan.addresses) {
    const bool anySender = isBroadcast(toHostAddress(lan));
    for (int port = yirl::kLanFirstPort; port <= yirl::kLanLastPort; ++port)
      scheduler_->browseLan({lan.parts, port}, anySender);
  }
  for (const yirl::MasterSource& master : sources.settings.masters.sources) {
    if (master.kind == yirl::MasterSource::Kind::Http)
      fetchList(master);
    else
      lookUpMaster(master);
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
  if (network_) {
    for (QNetworkReply* reply : network_->findChildren<QNetworkReply*>()) reply->abort();
  }
  running_ = false;
  emit progressChanged();
  emit finished();
}

quint16 ServerBrowserEngine::localPort() const { return socket_ ? socket_->localPort() : 0; }

void ServerBrowserEngine::lookUpMaster(const yirl::MasterSource& master) {
  const QString name = QString::fromStdString(master.name());
  const int port = master.port;
  const int generation = generation_;
  ++pendingLookups_;
  QHostInfo::lookupHost(QString::fromStdString(master.host), this,
                        [this, name, port, generation](const QHostInfo& info) {
                          if (generation != generation_) return;
                          --pendingLookups_;
                          std::optional<ServerAddress> address;
                          for (const QHostAddress& host : info.addresses())
                            if ((address = toServerAddress(host, static_cast<quint16>(port)))) break;
                          if (address)
                            scheduler_->askMaster(name.toStdString(), *address);
                          else
                            reportProblem(tr("The master %1 could not be found.").arg(name));
                          pump();
                        });
}

void ServerBrowserEngine::fetchList(const yirl::MasterSource& list) {
  if (!network_) network_ = new QNetworkAccessManager(this);
  const QString name = QString::fromStdString(list.url);
  QNetworkRequest request{QUrl(name)};
  request.setTransferTimeout(httpTimeoutMs_);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(3);
  QNetworkReply* reply = network_->get(request);
  const int generation = generation_;
  ++pendingLookups_;
  connect(reply, &QNetworkReply::downloadProgress, reply, [this, reply](qint64 received, qint64) {
    if (received <= httpMaxBytes_) return;
    reply->setProperty("tooLarge", true);
    reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, name, generation] {
    reply->deleteLater();
    if (generation != generation_) return;
    --pendingLookups_;
    listFetched(reply, name);
    pump();
  });
}

void ServerBrowserEngine::listFetched(QNetworkReply* reply, const QString& name) {
  if (reply->property("tooLarge").toBool()) {
    reportProblem(tr("The list %1 is larger than %2 KiB.").arg(name).arg(httpMaxBytes_ / 1024));
    return;
  }
  if (reply->error() == QNetworkReply::OperationCanceledError) {
    reportProblem(tr("The list %1 did not come within %2 seconds.").arg(name).arg(httpTimeoutMs_ / 1000.0));
    return;
  }
  if (reply->error() != QNetworkReply::NoError) {
    reportProblem(tr("The list %1 could not be fetched: %2").arg(name, reply->errorString()));
    return;
  }
  const QByteArray body = reply->read(httpMaxBytes_);
  const std::string url = name.toStdString();
  const yirl::ServerList list = yirl::parseHttpServerList(
      std::string_view(body.constData(), static_cast<std::size_t>(body.size())), yirl::httpListForm(url));
  if (list.servers.empty()) {
    reportProblem(tr("The list %1 named no servers.").arg(name));
    return;
  }
  addServers(list.servers, yirl::FromHttpList);
}

void ServerBrowserEngine::addServers(const std::vector<ServerAddress>& servers, unsigned source) {
  for (const ServerAddress& server : servers) scheduler_->addServer(server, source);
}

void ServerBrowserEngine::readDatagrams() {
  while (socket_ && socket_->hasPendingDatagrams()) {
    const QNetworkDatagram datagram = socket_->receiveDatagram();
    if (!running_) continue;
    const auto from = toServerAddress(datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()));
    if (!from) continue;
    const QByteArray& bytes = datagram.data();
    const yirl::Received received = scheduler_->receive(
        *from, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), nowMs());
    if (received.what == yirl::Received::What::ServerAnswered || received.what == yirl::Received::What::LanFound)
      emit serverChanged(static_cast<int>(received.index));
  }
  pump();
}

// Sends what is due, tells what changed and sleeps until the next send.
void ServerBrowserEngine::pump() {
  if (!running_) return;
  for (const yirl::OutgoingDatagram& datagram : scheduler_->takeDue(nowMs()))
    socket_->writeDatagram(datagram.bytes.data(), static_cast<qint64>(datagram.bytes.size()),
                           toHostAddress(datagram.to), static_cast<quint16>(datagram.to.port));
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
