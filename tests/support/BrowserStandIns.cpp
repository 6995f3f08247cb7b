#include "support/BrowserStandIns.h"

#include <QNetworkDatagram>
#include <algorithm>
#include <QTcpSocket>
#include <QTimer>

namespace {

yirl::ServerAddress loopback(quint16 port) { return {{127, 0, 0, 1}, port}; }

}  // namespace

// When `port` is already taken the system picks another, so callers must read the real one from
// address() rather than assume the port they passed.
QuakeServerStandIn::QuakeServerStandIn(std::string status, std::string info, Manner manner, int lateMs, quint16 port)
    : status_(std::move(status)), info_(std::move(info)), manner_(manner), lateMs_(lateMs) {
  if (!socket_.bind(QHostAddress::LocalHost, port)) socket_.bind(QHostAddress::LocalHost, 0);
  otherPort_.bind(QHostAddress::LocalHost, 0);
  connect(&socket_, &QUdpSocket::readyRead, this, &QuakeServerStandIn::answer);
}

yirl::ServerAddress QuakeServerStandIn::address() const { return loopback(socket_.localPort()); }

int QuakeServerStandIn::infoQueriesFrom(quint16 senderPort) const {
  return static_cast<int>(std::count(infoSenders_.begin(), infoSenders_.end(), senderPort));
}

void QuakeServerStandIn::answer() {
  while (socket_.hasPendingDatagrams()) {
    const QNetworkDatagram query = socket_.receiveDatagram();
    std::string reply;
    if (query.data().startsWith("\xFF\xFF\xFF\xFFstatus")) {
      ++statusQueries_;
      reply = status_;
    } else if (query.data() == "\xFF\xFF\xFF\xFFinfo 34") {
      if (query.senderAddress().isLoopback()) infoSenders_.push_back(static_cast<quint16>(query.senderPort()));
      reply = info_;
    }
    // The queries were counted above, so a silent server still shows what it was asked. An unknown
    // query leaves the reply empty and ends here too.
    if (reply.empty() || manner_ == Manner::NeverAnswers) continue;
    const QHostAddress to = query.senderAddress();
    const quint16 port = static_cast<quint16>(query.senderPort());
    const QByteArray bytes = QByteArray::fromStdString(reply);
    switch (manner_) {
      case Manner::Answers:
        socket_.writeDatagram(bytes, to, port);
        break;
      case Manner::AnswersLate:
        QTimer::singleShot(lateMs_, this, [this, bytes, to, port] { socket_.writeDatagram(bytes, to, port); });
        break;
      case Manner::AnswersFromAnotherPort:
        otherPort_.writeDatagram(bytes, to, port);
        break;
      case Manner::NeverAnswers:
        break;
    }
  }
}

std::string serverRecords(const std::vector<yirl::ServerAddress>& servers) {
  std::string records;
  for (const yirl::ServerAddress& server : servers) {
    // Four address bytes, then the port with its high byte first: port 27910 (0x6D06) goes out as
    // 6D 06.
    for (const int part : server.parts) records += static_cast<char>(part);
    records += static_cast<char>(server.port >> 8);
    records += static_cast<char>(server.port & 0xFF);
  }
  return records;
}

MasterStandIn::MasterStandIn(std::vector<yirl::ServerAddress> servers, bool silent, int copies)
    : servers_(std::move(servers)), silent_(silent), copies_(copies) {
  socket_.bind(QHostAddress::LocalHost, 0);
  connect(&socket_, &QUdpSocket::readyRead, this, &MasterStandIn::answer);
}

yirl::ServerAddress MasterStandIn::address() const { return loopback(socket_.localPort()); }

void MasterStandIn::answer() {
  while (socket_.hasPendingDatagrams()) {
    const QNetworkDatagram query = socket_.receiveDatagram();
    // The explicit length 7 keeps the closing zero byte in the comparison; a plain literal would
    // end before it.
    if (query.data() != QByteArray("query\n\0", 7)) continue;
    ++queries_;
    if (silent_) continue;
    constexpr std::size_t kPerDatagram = 1000;
    // Testing `first == 0` makes an empty list still send one datagram with the header alone.
    // 2,500 servers take three datagrams per copy, with 1,000, 1,000 and 500 records.
    for (int copy = 0; copy < copies_; ++copy)
      for (std::size_t first = 0; first == 0 || first < servers_.size(); first += kPerDatagram) {
        const std::vector<yirl::ServerAddress> part(
            servers_.begin() + static_cast<std::ptrdiff_t>(first),
            servers_.begin() + static_cast<std::ptrdiff_t>(std::min(servers_.size(), first + kPerDatagram)));
        const std::string reply = "\xFF\xFF\xFF\xFFservers " + serverRecords(part);
        socket_.writeDatagram(QByteArray::fromStdString(reply), query.senderAddress(),
                              static_cast<quint16>(query.senderPort()));
      }
  }
}

HttpListStandIn::HttpListStandIn(std::string body, int byteEveryMs)
    : body_(std::move(body)), byteEveryMs_(byteEveryMs) {
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* client = server_.nextPendingConnection()) {
      client->setParent(this);
      connect(client, &QTcpSocket::readyRead, client, [this, client] {
        // One request can raise readyRead several times: the reply waits for a whole first line,
        // and the property keeps later chunks from being counted or answered again.
        if (!client->canReadLine() || !client->property("answered").isNull()) return;
        ++requests_;
        client->setProperty("answered", true);
        if (body_.empty()) return;  // holds the line: the browser's time limit ends it
        const QByteArray body = QByteArray::fromStdString(body_);
        client->write(
            "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n"
            "Content-Length: " +
            QByteArray::number(body.size()) + "\r\n\r\n");
        if (byteEveryMs_ == 0) {
          client->write(body);
          client->disconnectFromHost();
          return;
        }
        // As the client's child, the timer is destroyed with the connection. Content-Length has
        // already announced the whole body, so the reader knows that more is to come.
        auto* trickle = new QTimer(client);
        connect(trickle, &QTimer::timeout, client, [client, body, sent = qsizetype{0}]() mutable {
          client->write(body.mid(sent++, 1));
          if (sent == body.size()) client->disconnectFromHost();
        });
        trickle->start(byteEveryMs_);
      });
    }
  });
}

QString HttpListStandIn::url(const QString& pathAndQuery) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(pathAndQuery);
}
