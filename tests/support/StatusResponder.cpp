/*
 * Answers on the loopback address from the test's own event loop, so replies go out only while the
 * test lets events run.
 */
#include "support/StatusResponder.h"

#include <QNetworkDatagram>

StatusResponder::StatusResponder(std::string reply, quint16 port) : reply_(std::move(reply)) {
  if (!socket_.bind(QHostAddress::LocalHost, port)) socket_.bind(QHostAddress::LocalHost, 0);
  connect(&socket_, &QUdpSocket::readyRead, this, &StatusResponder::answer);
}

void StatusResponder::answer() {
  // One readyRead can stand for several datagrams, so the socket is emptied each time.
  while (socket_.hasPendingDatagrams()) {
    const QNetworkDatagram query = socket_.receiveDatagram();
    if (!query.data().startsWith("\xFF\xFF\xFF\xFFstatus")) continue;
    ++queries_;
    if (!reply_.empty())
      socket_.writeDatagram(reply_.data(), static_cast<qint64>(reply_.size()), query.senderAddress(),
                            static_cast<quint16>(query.senderPort()));
  }
}
