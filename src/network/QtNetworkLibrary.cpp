// The yirl-network library: NetworkLibrary (ui/platform/NetworkLibrary.h)
// made with Qt Network. The program loads it at the first use of the
// network, so this is the one place that links Qt Network.
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUdpSocket>
#include <QUrl>

#include "ui/platform/NetworkLibrary.h"

namespace {

QHostAddress toHostAddress(quint32 ipv4) { return QHostAddress(ipv4); }

std::optional<quint32> toIpv4(const QHostAddress& host) {
  bool isIpv4 = false;
  const quint32 ipv4 = host.toIPv4Address(&isIpv4);
  if (!isIpv4) return std::nullopt;
  return ipv4;
}

class QtUdpChannel final : public UdpChannel {
 public:
  QtUdpChannel(QObject* owner, Callbacks callbacks) : socket_(new QUdpSocket(owner)) {
    // The callbacks live in the connections, which Qt keeps while one of
    // them runs: this channel may be destroyed from inside one.
    QUdpSocket* socket = socket_;
    if (callbacks.connected) QObject::connect(socket, &QUdpSocket::connected, socket, callbacks.connected);
    if (callbacks.readyRead) QObject::connect(socket, &QUdpSocket::readyRead, socket, callbacks.readyRead);
    if (callbacks.failed)
      QObject::connect(socket, &QUdpSocket::errorOccurred, socket,
                       [socket, failed = callbacks.failed] { failed(socket->errorString()); });
  }
  ~QtUdpChannel() override {
    if (!socket_) return;
    // Nothing the socket still signals reaches its user; it goes once the
    // signal that may be running now has returned.
    socket_->disconnect();
    socket_->deleteLater();
  }

  bool bindAnyIpv4() override { return socket_ && socket_->bind(QHostAddress::AnyIPv4, 0); }
  void setReceiveBufferBytes(int bytes) override {
    if (socket_) socket_->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, bytes);
  }
  void connectTo(UdpPeer peer) override {
    if (socket_) socket_->connectToHost(toHostAddress(peer.ipv4), peer.port);
  }
  void write(const QByteArray& bytes) override {
    if (socket_) socket_->write(bytes);
  }
  void writeTo(const QByteArray& bytes, UdpPeer to) override {
    if (socket_) socket_->writeDatagram(bytes, toHostAddress(to.ipv4), to.port);
  }
  bool hasPendingDatagrams() const override { return socket_ && socket_->hasPendingDatagrams(); }
  ReceivedDatagram receive() override {
    ReceivedDatagram received;
    if (!socket_) return received;
    const QNetworkDatagram datagram = socket_->receiveDatagram();
    received.valid = datagram.isValid();
    received.bytes = datagram.data();
    if (const auto from = toIpv4(datagram.senderAddress()))
      received.from = UdpPeer{*from, static_cast<quint16>(datagram.senderPort())};
    return received;
  }
  QString errorString() const override {
    return socket_ ? socket_->errorString() : QStringLiteral("The socket was closed.");
  }
  quint16 localPort() const override { return socket_ ? socket_->localPort() : 0; }

 private:
  QPointer<QUdpSocket> socket_;  // its owner may end first
};

class QtHttpDownload final : public HttpDownload {
 public:
  QtHttpDownload(QNetworkAccessManager& network, const QString& url, HttpLimits limits,
                 std::function<void(const HttpReply&)> done) {
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits.maxRedirects);
    QNetworkReply* reply = network.get(request);
    reply_ = reply;
    // A deadline for the whole download: Qt's transfer timeout starts again
    // at every byte, so a list that trickles in would never end.
    QTimer::singleShot(limits.timeoutMs, reply, [reply] { reply->abort(); });
    const qint64 maxBytes = limits.maxBytes;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64) {
      if (received <= maxBytes) return;
      reply->setProperty("tooLarge", true);
      reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, maxBytes, done = std::move(done)] {
      reply->deleteLater();
      done(replyOf(*reply, maxBytes));
    });
  }
  ~QtHttpDownload() override {
    if (!reply_) return;
    reply_->disconnect();
    reply_->abort();
    reply_->deleteLater();
  }

 private:
  static HttpReply replyOf(QNetworkReply& reply, qint64 maxBytes) {
    HttpReply result;
    if (reply.property("tooLarge").toBool()) {
      result.outcome = HttpReply::Outcome::TooLarge;
    } else if (reply.error() == QNetworkReply::OperationCanceledError) {
      result.outcome = HttpReply::Outcome::TimedOut;  // only the deadline aborts it
    } else if (reply.error() != QNetworkReply::NoError) {
      result.outcome = HttpReply::Outcome::Failed;
      result.error = reply.errorString();
    } else {
      result.outcome = HttpReply::Outcome::Fetched;
      result.body = reply.read(maxBytes);
    }
    return result;
  }

  QPointer<QNetworkReply> reply_;
};

class QtNetworkLibrary final : public NetworkLibrary {
 public:
  std::unique_ptr<UdpChannel> openUdp(QObject* owner, UdpChannel::Callbacks callbacks) override {
    return std::make_unique<QtUdpChannel>(owner, std::move(callbacks));
  }

  void lookUpHost(const QString& name, QObject* context,
                  std::function<void(const std::vector<quint32>& ipv4)> done) override {
    QHostInfo::lookupHost(name, context, [done = std::move(done)](const QHostInfo& info) {
      std::vector<quint32> addresses;
      for (const QHostAddress& host : info.addresses())
        if (const auto ipv4 = toIpv4(host)) addresses.push_back(*ipv4);
      done(addresses);
    });
  }

  std::unique_ptr<HttpDownload> download(QObject* owner, const QString& url, HttpLimits limits,
                                         std::function<void(const HttpReply&)> done) override {
    // One access manager per owner, made at its first download: it keeps
    // the connections to a list's server between downloads.
    auto* network = owner->findChild<QNetworkAccessManager*>(QString(), Qt::FindDirectChildrenOnly);
    if (!network) network = new QNetworkAccessManager(owner);
    return std::make_unique<QtHttpDownload>(*network, url, limits, std::move(done));
  }

  bool isBroadcastAddress(quint32 ipv4) override {
    const QHostAddress address(ipv4);
    if (address == QHostAddress::Broadcast) return true;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces())
      for (const QNetworkAddressEntry& entry : interface.addressEntries())
        if (entry.broadcast() == address) return true;
    return false;
  }
};

}  // namespace

extern "C" Q_DECL_EXPORT NetworkLibrary* yirlNetworkLibrary(int interfaceVersion) {
  if (interfaceVersion != kNetworkLibraryInterface) return nullptr;
  static QtNetworkLibrary library;
  return &library;
}
