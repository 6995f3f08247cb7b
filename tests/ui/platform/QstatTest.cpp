// Debian's qstat (installed as quakestat) reads the same status from the
// responder as YIRL's own query does.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "net/ServerStatus.h"
#include "support/StatusReplies.h"
#include "support/StatusResponder.h"
#include "ui/platform/ServerQuery.h"

TEST(Qstat, ReadsTheSameHostMapAndPlayerCountAsYirl) {
  QString qstat = QStandardPaths::findExecutable("quakestat");
  if (qstat.isEmpty()) qstat = QStandardPaths::findExecutable("qstat");
  if (qstat.isEmpty()) GTEST_SKIP() << "qstat is not installed (Debian package qstat)";

  StatusResponder server(replies::kThreePlayers);
  const yirl::ServerAddress address{{127, 0, 0, 1}, server.port()};

  std::optional<yirl::QueryReply> reply;
  ServerQuery query;
  QObject::connect(&query, &ServerQuery::finished, [&](const yirl::QueryReply& answer) { reply = answer; });
  query.ask(address);
  ASSERT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 5000));
  const auto status = yirl::parseStatusReply(reply->bytes);
  ASSERT_TRUE(status);

  // Raw output: type, address, host name, map, player limit, players, ...
  // The responder answers while the event loop waits for qstat.
  QProcess process;
  process.start(qstat, {"-q2s", QString::fromStdString(address.text()), "-raw", "\t", "-nh"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000));
  const QStringList fields = QString::fromUtf8(process.readAllStandardOutput()).split('\n').first().split('\t');
  ASSERT_GE(fields.size(), 6) << fields.join('|').toStdString();
  EXPECT_EQ(fields[0], "Q2S");
  EXPECT_EQ(fields[2].toStdString(), status->value("hostname"));
  EXPECT_EQ(fields[3].toStdString(), status->value("mapname"));
  EXPECT_EQ(fields[4].toStdString(), status->value("maxclients"));
  EXPECT_EQ(fields[5].toInt(), static_cast<int>(status->players.size()));
  EXPECT_EQ(status->players.size(), 3u);
}
