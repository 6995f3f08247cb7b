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

  ServerWatch(PlatformServices& platform, const yirl::ServerAddress& address, bool announce,
              std::vector<std::string> masters, EngineProcess* engine, QObject* parent = nullptr);
  ~ServerWatch() override;

  bool heartbeatSent() const { return heartbeatSent_; }

 signals:
  void players(const std::vector<yirl::ServerPlayer>& players, const QString& note);

 private:
  void ask();
  void answered(const yirl::QueryReply& reply);

  yirl::ServerAddress address_;
  bool announce_;
  std::vector<std::string> masters_;
  bool up_ = false;
  bool heartbeatSent_ = false;
  QPointer<EngineProcess> engine_;
  std::unique_ptr<ServerQuery> query_;
  QTimer timer_;
};
