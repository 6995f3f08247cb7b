/*
 * Polls one server on a timer and turns its replies into signals. Each tick runs ask(), and the
 * query's result comes back to answered(), where the first readable status sets up_, slows the
 * timer and, if asked for, announces the server.
 */
#include "ui/engine/ServerWatch.h"

#include <QTime>

ServerWatch::ServerWatch(PlatformServices& platform, const yirl::ServerAddress& address, bool announce,
                         std::vector<std::string> masters, EngineProcess* engine, QObject* parent)
    : QObject(parent),
      address_(address),
      announce_(announce),
      masters_(std::move(masters)),
      engine_(engine),
      query_(platform.makeServerQuery()) {
  connect(query_.get(), &ServerQuery::finished, this, &ServerWatch::answered);
  connect(&timer_, &QTimer::timeout, this, &ServerWatch::ask);
  timer_.start(kUntilUpInterval);
  if (engine) connect(engine, &EngineProcess::ended, &timer_, &QTimer::stop);
}

ServerWatch::~ServerWatch() = default;

void ServerWatch::ask() {
  if (!engine_ || !engine_->running()) {
    timer_.stop();
    return;
  }
  // silent_ limits the notice to one; the polling goes on, so a slow server is still noticed.
  if (!up_ && !silent_ && engine_->age() >= kFirstAnswerWait) {
    silent_ = true;
    emit noFirstAnswer();
  }
  query_->ask(address_);
}

void ServerWatch::answered(const yirl::QueryReply& reply) {
  const QString time = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
  const std::optional<yirl::ServerStatus> status =
      reply.outcome == yirl::QueryReply::Outcome::Answered ? yirl::parseStatusReply(reply.bytes) : std::nullopt;
  if (!status) {
    // Before the first answer, failures are left to the notice in ask().
    if (up_)
      emit players({}, QStringLiteral("No answer from %1 at %2.").arg(QString::fromStdString(address_.text()), time));
    return;
  }
  if (!up_) {
    // Never reset, so the announcement is not repeated after a gap in answers.
    up_ = true;
    timer_.start(kPlayersInterval);
    if (announce_ && engine_) {
      QString error;
      QString setmaster = QStringLiteral("setmaster");
      for (const std::string& master : masters_) setmaster += ' ' + QString::fromStdString(master);
      // Masters "a" and "b" give "setmaster a b", sent ahead of the heartbeat meant for them.
      if (!masters_.empty()) engine_->sendCommand(setmaster, &error);
      heartbeatSent_ = engine_->sendCommand(QStringLiteral("heartbeat"), &error);
    }
  }
  const auto count = static_cast<int>(status->players.size());
  emit players(status->players, QStringLiteral("%1 %2 at %3.").arg(count).arg(count == 1 ? "player" : "players", time));
}
