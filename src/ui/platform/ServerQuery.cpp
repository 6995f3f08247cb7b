#include "ui/platform/ServerQuery.h"

#include "net/ServerStatus.h"
#include "ui/platform/NetworkLibrary.h"
#include "ui/platform/UdpPeers.h"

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
  const int asked = ++asked_;
  deadline_.start(timeout_);
  QString error;
  NetworkLibrary* network = networkLibrary(&error);
  if (!network) {  // told as any failure is, from the event loop
    QTimer::singleShot(0, this, [this, asked, error] {
      if (asked == asked_ && deadline_.isActive()) fail(error);
    });
    return;
  }
  UdpChannel::Callbacks callbacks;
  callbacks.connected = [this] { send(); };
  callbacks.readyRead = [this] { readAnswer(); };
  callbacks.failed = [this](const QString& failure) { fail(failure); };
  socket_ = network->openUdp(this, std::move(callbacks));
  // A connected UDP socket takes datagrams from this one peer only, so no
  // other sender can pose as the server; and it hears when nothing listens.
  socket_->connectTo(udpPeerOf(address));
}

void ServerQuery::send() {
  const std::string datagram = yirl::statusQueryDatagram();
  clock_.start();
  socket_->write(QByteArray(datagram.data(), static_cast<qsizetype>(datagram.size())));
}

void ServerQuery::readAnswer() {
  if (!socket_ || !socket_->hasPendingDatagrams()) return;
  const ReceivedDatagram datagram = socket_->receive();
  if (!datagram.valid) return;  // an error, which fail() reports
  QueryReply reply;
  reply.outcome = QueryReply::Outcome::Answered;
  reply.bytes = datagram.bytes.toStdString();
  reply.roundTripMs = static_cast<int>(clock_.elapsed());
  finish(reply);
}

void ServerQuery::fail(const QString& error) {
  QueryReply reply;
  reply.outcome = QueryReply::Outcome::Failed;
  reply.failure = error.toStdString();
  finish(reply);
}

void ServerQuery::finish(QueryReply reply) {
  deadline_.stop();
  dropSocket();
  emit finished(reply);
}

// Nothing a dropped socket still signals reaches this query.
void ServerQuery::dropSocket() { socket_.reset(); }
