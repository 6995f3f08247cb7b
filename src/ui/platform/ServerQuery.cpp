#include "ui/platform/ServerQuery.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include "net/ServerStatus.h"

using yirl::QueryReply;

ServerQuery::ServerQuery(QObject* parent) : QObject(parent) {
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, [this] {
    QueryReply reply;
    reply.outcome = QueryReply::Outcome::NoAnswer;
    reply.timeoutMs = static_cast<int>(timeout_.count());
    finish(reply);
  });
}

ServerQuery::~ServerQuery() = default;

void ServerQuery::ask(const yirl::ServerAddress& address) {
  dropSocket();
  socket_ = new QUdpSocket(this);
  connect(socket_, &QUdpSocket::connected, this, &ServerQuery::send);
  connect(socket_, &QUdpSocket::readyRead, this, &ServerQuery::readAnswer);
  connect(socket_, &QUdpSocket::errorOccurred, this, &ServerQuery::fail);
  deadline_.start(timeout_);
  // A connected UDP socket takes datagrams from this one peer only, so no
  // other sender can pose as the server; and it hears when nothing listens.
  socket_->connectToHost(QHostAddress(QString::fromStdString(address.host())), static_cast<quint16>(address.port));
}

void ServerQuery::send() {
  const std::string datagram = yirl::statusQueryDatagram();
  clock_.start();
  socket_->write(datagram.data(), static_cast<qint64>(datagram.size()));
}

void ServerQuery::readAnswer() {
  if (!socket_ || !socket_->hasPendingDatagrams()) return;
  const QNetworkDatagram datagram = socket_->receiveDatagram();
  if (!datagram.isValid()) return;  // an error, which fail() reports
  QueryReply reply;
  reply.outcome = QueryReply::Outcome::Answered;
  reply.bytes = datagram.data().toStdString();
  reply.roundTripMs = static_cast<int>(clock_.elapsed());
  finish(reply);
}

void ServerQuery::fail() {
  if (!socket_) return;
  QueryReply reply;
  reply.outcome = QueryReply::Outcome::Failed;
  reply.failure = socket_->errorString().toStdString();
  finish(reply);
}

void ServerQuery::finish(QueryReply reply) {
  deadline_.stop();
  dropSocket();
  emit finished(reply);
}

// Nothing a dropped socket still signals reaches this query.
void ServerQuery::dropSocket() {
  if (!socket_) return;
  socket_->disconnect(this);
  socket_->deleteLater();
  socket_ = nullptr;
}
