/*
 * Serves UDP datagrams from Qt's event loop: the prefix decides the reply, which goes back to the
 * sender's address and port. Nothing is answered unless events are processed in this object's
 * thread.
 */
#include "support/RconStandIn.h"

#include <QNetworkDatagram>

RconStandIn::RconStandIn(std::string password, std::string status, quint16 port)
    : password_(std::move(password)), status_(std::move(status)) {
  // A taken port falls back to a free one, so clients should use address() and not the port they
  // asked for.
  if (!socket_.bind(QHostAddress::LocalHost, port)) socket_.bind(QHostAddress::LocalHost, 0);
  connect(&socket_, &QUdpSocket::readyRead, this, &RconStandIn::answer);
}

yirl::ServerAddress RconStandIn::address() const { return {{127, 0, 0, 1}, socket_.localPort()}; }

void RconStandIn::answer() {
  while (socket_.hasPendingDatagrams()) {
    const QNetworkDatagram query = socket_.receiveDatagram();
    const std::string bytes = query.data().toStdString();
    const auto reply = [&](const std::string& text) {
      socket_.writeDatagram(text.data(), static_cast<qint64>(text.size()), query.senderAddress(),
                            static_cast<quint16>(query.senderPort()));
    };
    if (bytes.starts_with("\xFF\xFF\xFF\xFFstatus")) {
      reply(status_);
      continue;
    }
    const std::string prefix = "\xFF\xFF\xFF\xFFrcon \"" + password_ + "\" ";
    if (!bytes.starts_with("\xFF\xFF\xFF\xFFrcon ")) continue;
    // Kept before the password is checked, so refused commands are in received() too.
    received_.push_back(bytes);
    if (!bytes.starts_with(prefix)) {
      reply("\xFF\xFF\xFF\xFFprint\nBad rcon_password.\n");
      continue;
    }
    reply("\xFF\xFF\xFF\xFFprint\nran: " + bytes.substr(prefix.size()) + "\n");
    reply("\xFF\xFF\xFF\xFFprint\ndone\n");
  }
}
