// Loopback stand-ins for what the server browser talks to: Quake II
// servers that answer, answer late, answer from another port or never
// answer; a master that lists servers; an HTTP server that hands out one
// list. Each listens on 127.0.0.1 on a free port.
#pragma once

#include <QObject>
#include <QTcpServer>
#include <QUdpSocket>
#include <string>
#include <vector>

#include "net/ServerAddress.h"

class QuakeServerStandIn : public QObject {
 public:
  enum class Manner { Answers, AnswersLate, AnswersFromAnotherPort, NeverAnswers };

  // `status` is the whole status reply; `info` the answer to "info 34".
  QuakeServerStandIn(std::string status, std::string info, Manner manner = Manner::Answers, int lateMs = 300,
                     quint16 port = 0);

  yirl::ServerAddress address() const;
  // What the server answers from now on (a player left, the map changed).
  void setStatus(std::string status) { status_ = std::move(status); }
  int statusQueries() const { return statusQueries_; }
  // The LAN browse's queries that came from this UDP port of 127.0.0.1: the
  // LAN ports are shared with every program on the computer that browses
  // them (other tests running at the same time among them).
  int infoQueriesFrom(quint16 senderPort) const;

 private:
  void answer();

  std::string status_;
  std::string info_;
  Manner manner_;
  int lateMs_;
  QUdpSocket socket_;
  QUdpSocket otherPort_;
  int statusQueries_ = 0;
  std::vector<quint16> infoSenders_;  // the sender port of each info query
};

// Answers "query\n\0" with FF FF FF FF "servers " and the listed servers'
// 6-byte records, at most 1,000 a datagram, the whole list `copies` times
// over; `silent` never answers.
class MasterStandIn : public QObject {
 public:
  explicit MasterStandIn(std::vector<yirl::ServerAddress> servers, bool silent = false, int copies = 1);
  yirl::ServerAddress address() const;
  int queries() const { return queries_; }

 private:
  void answer();

  std::vector<yirl::ServerAddress> servers_;
  bool silent_;
  int copies_;
  QUdpSocket socket_;
  int queries_ = 0;
};

// The 6-byte records of these servers.
std::string serverRecords(const std::vector<yirl::ServerAddress>& servers);

// Answers every HTTP request with `body` (status 200), or holds the
// connection open without a word when `body` is empty. With `byteEveryMs`
// the body trickles in, one byte at a time.
class HttpListStandIn : public QObject {
 public:
  explicit HttpListStandIn(std::string body, int byteEveryMs = 0);
  QString url(const QString& pathAndQuery) const;
  int requests() const { return requests_; }

 private:
  std::string body_;
  int byteEveryMs_;
  QTcpServer server_;
  int requests_ = 0;
};
