// A Quake II server's remote console on 127.0.0.1, as far as YIRL's remote
// console sees it: it answers a status query with a fixed reply and an rcon
// datagram the way the game does, "Bad rcon_password." for a wrong
// password, else what the command "printed" in two datagrams, as a long
// answer comes.
#pragma once

#include <QObject>
#include <QUdpSocket>
#include <string>
#include <vector>

#include "net/ServerAddress.h"

class RconStandIn : public QObject {
 public:
  // Port 0 takes any free port.
  RconStandIn(std::string password, std::string status, quint16 port = 0);

  yirl::ServerAddress address() const;
  // Every rcon datagram that came, whole.
  const std::vector<std::string>& received() const { return received_; }

 private:
  void answer();

  std::string password_;
  std::string status_;
  QUdpSocket socket_;
  std::vector<std::string> received_;
};
