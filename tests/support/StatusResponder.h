// A Quake II server as far as the status query sees it: a UDP socket on
// 127.0.0.1 that answers every status query with a fixed reply, or, when
// silent, takes the queries and never answers.
#pragma once

#include <QObject>
#include <QUdpSocket>
#include <string>

class StatusResponder : public QObject {
 public:
  // An empty reply makes a responder that never answers. Port 0 takes any
  // free port; a port that is taken does too.
  explicit StatusResponder(std::string reply, quint16 port = 0);

  quint16 port() const { return socket_.localPort(); }
  // What the server says from now on (a player left, say), on the same
  // port: giving the port up for a new responder could lose it to another
  // program.
  void setReply(std::string reply) { reply_ = std::move(reply); }
  int queries() const { return queries_; }

 private:
  void answer();

  std::string reply_;
  QUdpSocket socket_;
  int queries_ = 0;
};
