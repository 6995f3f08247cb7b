// A remote console's line to one server: each command goes in one datagram
// from a socket connected to the server, so only its datagrams reach it,
// and every "print" reply that comes back is told as text.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "net/ServerAddress.h"

class UdpChannel;

class RconChannel : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{1500};

  explicit RconChannel(const yirl::ServerAddress& server, QObject* parent = nullptr);
  ~RconChannel() override;

  // How long to wait for a command's first reply before telling none came.
  void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

  // Sends one datagram (yirl::rconDatagram); its replies follow as `replied`.
  void send(const std::string& datagram);

 signals:
  void replied(const QString& text);
  void noAnswer();
  void failed(const QString& error);

 private:
  void open();
  void readReplies();

  yirl::ServerAddress server_;
  std::chrono::milliseconds timeout_ = kDefaultTimeout;
  std::unique_ptr<UdpChannel> socket_;
  bool connected_ = false;
  std::vector<std::string> waiting_;  // sent once the socket is connected, in order
  QTimer deadline_;
};
