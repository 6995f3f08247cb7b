// One Quake II status query over UDP: sends the datagram, waits for the
// server's answer without blocking the event loop, and reports once.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>

#include "net/ServerAnswer.h"

class UdpChannel;

class ServerQuery : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDefaultTimeout{1500};

  explicit ServerQuery(QObject* parent = nullptr);
  ~ServerQuery() override;

  // How long to wait for the answer before reporting that none came.
  void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

  // Sends one query; `finished` follows once. A query still waiting is
  // dropped without a report.
  void ask(const yirl::ServerAddress& address);

 signals:
  void finished(const yirl::QueryReply& reply);

 private:
  void send();
  void readAnswer();
  void fail(const QString& error);
  void finish(yirl::QueryReply reply);
  void dropSocket();

  std::chrono::milliseconds timeout_ = kDefaultTimeout;
  std::unique_ptr<UdpChannel> socket_;
  int asked_ = 0;  // the queries asked so far: a failure told later belongs to the last
  QTimer deadline_;
  QElapsedTimer clock_;
};
