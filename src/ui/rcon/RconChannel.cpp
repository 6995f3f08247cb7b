/*
 * Holds commands back until a UDP socket is connected, then writes them in order and passes on the
 * replies. The first `send` opens the socket, and a socket failure drops both queue and socket.
 * All commands share one timer: each `send` restarts it and a readable reply stops it.
 */
#include "ui/rcon/RconChannel.h"

#include <utility>

#include "net/Rcon.h"
#include "ui/platform/NetworkLibrary.h"
#include "ui/platform/UdpPeers.h"

RconChannel::RconChannel(const yirl::ServerAddress& server, QObject* parent) : QObject(parent), server_(server) {
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, &RconChannel::noAnswer);
}

RconChannel::~RconChannel() = default;

void RconChannel::open() {
  QString error;
  NetworkLibrary* network = networkLibrary(&error);
  if (!network) {  // told from the event loop, as every failure is
    QTimer::singleShot(0, this, [this, error] { emit failed(error); });
    return;
  }
  UdpChannel::Callbacks callbacks;
  callbacks.connected = [this] {
    connected_ = true;
    // The queue is emptied before the loop and `connected_` is already set, so `send` writes each
    // datagram instead of queuing it again.
    for (const std::string& datagram : std::exchange(waiting_, {})) send(datagram);
  };
  callbacks.readyRead = [this] { readReplies(); };
  callbacks.failed = [this](const QString& failure) {
    deadline_.stop();
    waiting_.clear();  // told as failed, never sent later
    // The next command opens a fresh socket.
    QTimer::singleShot(0, this, [this] {
      // Put off to the event loop, because the socket is still in the middle of calling this
      // callback.
      socket_.reset();
      connected_ = false;
    });
    emit failed(failure);
  };
  socket_ = network->openUdp(this, std::move(callbacks));
  socket_->connectTo(udpPeerOf(server_));
}

void RconChannel::send(const std::string& datagram) {
  // Time spent connecting counts too, but sending the queue on connection starts the wait afresh.
  deadline_.start(timeout_);
  if (!socket_) open();
  if (!socket_ || !connected_) {
    waiting_.push_back(datagram);
    return;
  }
  socket_->write(QByteArray(datagram.data(), static_cast<qsizetype>(datagram.size())));
}

void RconChannel::readReplies() {
  while (socket_ && socket_->hasPendingDatagrams()) {
    const ReceivedDatagram datagram = socket_->receive();
    if (!datagram.valid) return;  // an error, which `failed` tells
    const std::optional<std::string> text =
        yirl::readRconReply(std::string_view(datagram.bytes.constData(), static_cast<std::size_t>(datagram.bytes.size())));
    // The deadline keeps running, so such a datagram does not count as an answer.
    if (!text) continue;  // nothing a console prints
    deadline_.stop();
    emit replied(QString::fromStdString(*text));
  }
}
