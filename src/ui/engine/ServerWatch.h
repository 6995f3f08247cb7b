// Watches the dedicated server YIRL started: asks it for its status until
// its map is up, then every 10 s, and reports its players. A public server
// is announced as soon as it answers, with the console commands "setmaster"
// (the engine runs the command line's commands after "+map" only when the
// first player joins) and "heartbeat", so it is listed at once rather than
// minutes later.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "net/ServerAddress.h"
#include "net/ServerStatus.h"
#include "ui/platform/EngineProcess.h"
#include "ui/platform/PlatformServices.h"
#include "ui/platform/ServerQuery.h"

class ServerWatch : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::seconds kUntilUpInterval{1};
  static constexpr std::chrono::seconds kPlayersInterval{10};
  // A server that has not answered this long after its start is told as
  // one that does not come up (no map, its port taken).
  static constexpr std::chrono::seconds kFirstAnswerWait{5};

  ServerWatch(PlatformServices& platform, const yirl::ServerAddress& address, bool announce,
              std::vector<std::string> masters, EngineProcess* engine, QObject* parent = nullptr);
  ~ServerWatch() override;

  bool heartbeatSent() const { return heartbeatSent_; }
  // Whether the server has answered.
  bool up() const { return up_; }
  // Whether it was told that the server did not come up.
  bool silent() const { return silent_; }
  const yirl::ServerAddress& address() const { return address_; }

 signals:
  void players(const std::vector<yirl::ServerPlayer>& players, const QString& note);
  // kFirstAnswerWait has passed without an answer while the engine runs.
  void noFirstAnswer();

 private:
  void ask();
  void answered(const yirl::QueryReply& reply);

  yirl::ServerAddress address_;
  bool announce_;
  std::vector<std::string> masters_;
  bool up_ = false;
  bool silent_ = false;
  bool heartbeatSent_ = false;
  QPointer<EngineProcess> engine_;
  std::unique_ptr<ServerQuery> query_;
  QTimer timer_;
};
