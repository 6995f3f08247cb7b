// The browser's network side against loopback stand-ins: masters, an HTTP
// list, the LAN, and servers that answer, answer late, answer from another
// port or never answer.
#include "ui/browser/ServerBrowserEngine.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <memory>

#include "support/BrowserStandIns.h"
#include "support/StatusReplies.h"

using Manner = QuakeServerStandIn::Manner;
using yirl::ServerAddress;
using yirl::ServerEntry;

namespace {

// Builds a status reply: four 0xFF bytes, "print", a line of backslash-separated keys and values,
// then one line per player with score, ping and quoted name. The hex escape ends at "p" only
// because that is no hex digit; a word starting with a to f would be swallowed into it.
std::string statusNamed(const std::string& name) {
  return "\xFF\xFF\xFF\xFFprint\n\\hostname\\" + name + "\\mapname\\q2dm1\\maxclients\\8\\game\\yir\n1 20 \"Ranger\"\n";
}

// Leaves the source's kind at its default, which is a master asked over UDP. httpList has to set
// the kind itself.
yirl::MasterSource udpMaster(const ServerAddress& address) {
  yirl::MasterSource source;
  source.host = address.host();
  source.port = address.port;
  return source;
}

yirl::MasterSource httpList(const QString& url) {
  yirl::MasterSource source;
  source.kind = yirl::MasterSource::Kind::Http;
  source.url = url.toStdString();
  return source;
}

// Gives null for an address that isn't listed. The pointer leads into the scheduler's entries, so
// look the server up again after the engine has run on instead of keeping it.
const ServerEntry* find(const ServerBrowserEngine& engine, const ServerAddress& address) {
  for (const ServerEntry& entry : engine.scheduler().servers())
    if (entry.address == address) return &entry;
  return nullptr;
}

// Turns the event loop until the refresh ends. False means that the time ran out with the engine
// still running, so callers assert on it.
bool runToTheEnd(ServerBrowserEngine& engine, int timeoutMs = 15000) {
  return QTest::qWaitFor([&] { return !engine.running(); }, timeoutMs);
}

}  // namespace

TEST(ServerBrowserEngine, FindsServersFromMastersListsAndFavouritesAndAnswersOnlyFromTheAskedPort) {
  QuakeServerStandIn answers(statusNamed("Answers"), "");
  QuakeServerStandIn late(statusNamed("Late"), "", Manner::AnswersLate, 400);
  QuakeServerStandIn otherPort(statusNamed("Other port"), "", Manner::AnswersFromAnotherPort);
  QuakeServerStandIn silent(statusNamed("Silent"), "", Manner::NeverAnswers);
  QuakeServerStandIn listed(statusNamed("Listed"), "");
  QuakeServerStandIn favourite(statusNamed("Favourite"), "");
  // This master names four servers. "Listed" is known only to the silent master and the HTTP list,
  // so its sources show whether anything came from the master that says nothing.
  MasterStandIn master({answers.address(), late.address(), otherPort.address(), silent.address()});
  MasterStandIn silentMaster({listed.address()}, true);
  HttpListStandIn list(listed.address().text() + "\n" + answers.address().text() + "\n");

  ServerBrowserEngine engine;
  int added = 0;
  // Connected before refresh() so that no early signal is missed.
  QObject::connect(&engine, &ServerBrowserEngine::serversAdded, [&] { ++added; });
  ServerBrowserEngine::Sources sources;
  sources.settings.masters.sources = {udpMaster(master.address()), udpMaster(silentMaster.address()),
                                      httpList(list.url("/?raw=1"))};
  sources.favourites = {favourite.address()};
  engine.refresh(sources);
  ASSERT_TRUE(runToTheEnd(engine));

  // Four from the master, one more from the HTTP list and one favourite. "Answers" is named by
  // both the master and the list, yet has one entry with both flags.
  EXPECT_EQ(engine.scheduler().servers().size(), 6u);
  EXPECT_EQ(find(engine, answers.address())->status->value("hostname"), "Answers");
  EXPECT_EQ(find(engine, answers.address())->sources, unsigned{yirl::FromMaster | yirl::FromHttpList});
  EXPECT_EQ(find(engine, late.address())->state, ServerEntry::State::Answered) << "0.4 s late is still in time";
  EXPECT_GE(find(engine, late.address())->pingMs, 390);
  EXPECT_EQ(find(engine, otherPort.address())->state, ServerEntry::State::NoAnswer)
      << "an answer from another port is no answer";
  // The first ask and two more. An answer from the wrong port doesn't stop the asking.
  EXPECT_EQ(otherPort.statusQueries(), 3) << "asked three times";
  EXPECT_EQ(find(engine, silent.address())->state, ServerEntry::State::NoAnswer);
  EXPECT_EQ(find(engine, listed.address())->sources, unsigned{yirl::FromHttpList});
  EXPECT_EQ(find(engine, favourite.address())->status->value("hostname"), "Favourite");
  // Answers, Late, Listed and Favourite. The server replying from another port and the silent one
  // don't count.
  EXPECT_EQ(engine.scheduler().serversAnswered(), 4u);
  EXPECT_GT(added, 0);
  EXPECT_EQ(list.requests(), 1);
  // Only the master is reported. Servers that give no answer show it in their state and add no
  // problem.
  ASSERT_EQ(engine.problems().size(), 1) << engine.problems().join('\n').toStdString();
  EXPECT_EQ(engine.problems()[0].toStdString(), "The master " + silentMaster.address().text() + " did not answer.");
}

TEST(ServerBrowserEngine, ListsThatCannotBeHadAreToldByName) {
  QuakeServerStandIn server(statusNamed("Answers"), "");
  HttpListStandIn empty("<html>Not here</html>");
  // The only source here that yields a server, so the single answer counted below proves that its
  // records were read despite the failures around it.
  HttpListStandIn binary(serverRecords({server.address()}));
  yirl::MasterSource unknown;
  // Names under .invalid are reserved and never resolve, so the lookup fails on any network. No
  // port is set, and the message shows the default, 27900.
  unknown.host = "no-such-master.invalid";
  ServerBrowserEngine engine;
  ServerBrowserEngine::Sources sources;
  sources.settings.masters.sources = {httpList(empty.url("/?raw=1")), httpList(binary.url("/?raw=2")),
                                      httpList("http://127.0.0.1:1/?raw=2"), unknown};
  sources.settings.masters.refused = {"bad host:1"};
  engine.refresh(sources);
  ASSERT_TRUE(runToTheEnd(engine));
  EXPECT_EQ(engine.scheduler().serversAnswered(), 1u);
  // Joined into one text because the sources fail each in their own time, so the order of the
  // problems isn't fixed.
  const QString problems = engine.problems().join('\n');
  EXPECT_TRUE(problems.contains("\"bad host:1\" in the masters setting names no master.")) << problems.toStdString();
  EXPECT_TRUE(problems.contains("The list " + empty.url("/?raw=1") + " named no servers.")) << problems.toStdString();
  EXPECT_TRUE(problems.contains("The list http://127.0.0.1:1/?raw=2 could not be fetched")) << problems.toStdString();
  EXPECT_TRUE(problems.contains("The master no-such-master.invalid:27900 could not be found."))
      << problems.toStdString();
}

TEST(ServerBrowserEngine, AnHttpListIsBoundInTimeAndSize) {
  QuakeServerStandIn server(statusNamed("Answers"), "");
  HttpListStandIn silent("");
  // 300 KiB of line breaks come before a valid address, well over the 200 KiB limit set below.
  HttpListStandIn huge(std::string(300 * 1024, '\n') + server.address().text() + "\n");
  HttpListStandIn fits(server.address().text() + "\n");
  ServerBrowserEngine engine;
  // The limits are half a second and 204800 bytes. They are set before refresh(), which starts the
  // fetches.
  engine.setHttpLimits(500, 200 * 1024);
  ServerBrowserEngine::Sources sources;
  sources.settings.masters.sources = {httpList(silent.url("/?raw=1")), httpList(huge.url("/?raw=1")),
                                      httpList(fits.url("/?raw=1"))};
  QElapsedTimer clock;
  clock.start();
  engine.refresh(sources);
  ASSERT_TRUE(runToTheEnd(engine));
  // Ten times the limit, to allow for a slow computer, but still far below the 15 seconds
  // runToTheEnd would wait.
  EXPECT_LT(clock.elapsed(), 5000) << "a list that never comes ends the refresh at its time limit";
  EXPECT_EQ(engine.scheduler().serversAnswered(), 1u);
  const QString problems = engine.problems().join('\n');
  EXPECT_TRUE(problems.contains("The list " + silent.url("/?raw=1") + " did not come within 0.5 seconds."))
      << problems.toStdString();
  EXPECT_TRUE(problems.contains("The list " + huge.url("/?raw=1") + " is larger than 200 KiB."))
      << problems.toStdString();
}

TEST(ServerBrowserEngine, AListThatTricklesInEndsAtItsDeadline) {
  QuakeServerStandIn server(statusNamed("Answers"), "");
  // One byte every 50 ms: never quiet long enough for a transfer timeout.
  HttpListStandIn slow(std::string(1000, '\n') + server.address().text() + "\n", 50);
  HttpListStandIn fits(server.address().text() + "\n");
  ServerBrowserEngine engine;
  engine.setHttpLimits(500, 200 * 1024);
  ServerBrowserEngine::Sources sources;
  sources.settings.masters.sources = {httpList(slow.url("/?raw=1")), httpList(fits.url("/?raw=1"))};
  QElapsedTimer clock;
  clock.start();
  engine.refresh(sources);
  ASSERT_TRUE(runToTheEnd(engine, 10000)) << "still fetching after ten seconds";
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_EQ(engine.problems(), QStringList{"The list " + slow.url("/?raw=1") + " did not come within 0.5 seconds."});
  EXPECT_EQ(engine.scheduler().serversAnswered(), 1u) << "the other list's server is asked all the same";
}

TEST(ServerBrowserEngine, AFloodingMasterLeavesEveryGenuineServerListed) {
  QuakeServerStandIn viaMaster(statusNamed("Via Master"), "");
  QuakeServerStandIn viaList(statusNamed("Via List"), "");
  std::vector<ServerAddress> flood;  // loopback addresses where nothing listens
  for (int i = 0; i < 12000; ++i) flood.push_back({{127, 1, i >> 8, i & 0xFF}, 27910});
  MasterStandIn hostile(flood, false, 5);
  MasterStandIn genuine({viaMaster.address()});
  HttpListStandIn list(viaList.address().text() + "\n");
  ServerBrowserEngine engine;
  ServerBrowserEngine::Sources sources;
  sources.settings.masters.sources = {udpMaster(hostile.address()), udpMaster(genuine.address()),
                                      httpList(list.url("/?raw=1"))};
  engine.refresh(sources);
  // Waits for the two genuine servers and not for the end of the refresh, which would have to get
  // through thousands of addresses that never answer.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return find(engine, viaMaster.address()) && find(engine, viaList.address()); }, 10000))
      << engine.scheduler().servers().size() << " servers listed";
  // The flood's datagrams are all in once the lists' share is settled.
  QTest::qWait(300);
  // Stopped before counting, so that the two numbers compared below belong to the same moment.
  engine.stop();
  const std::size_t listed = engine.scheduler().servers().size();
  EXPECT_LE(listed, yirl::kMaxListedServers);
  // Listed and left out together make up the 12000 flood addresses and the two genuine ones. Were
  // 4000 listed, 8002 would be left out; counting repeats would push the number higher.
  EXPECT_EQ(engine.scheduler().serversLeftOut(), 12000 + 2 - listed) << "distinct addresses, however often sent";
}

TEST(ServerBrowserEngine, LanBrowseFindsAServerOnAPortAbove27910) {
  std::unique_ptr<QuakeServerStandIn> lan;
  for (quint16 port = 27919; port >= 27911 && !lan; --port) {
    auto candidate = std::make_unique<QuakeServerStandIn>(replies::kRecordedRealServer, replies::kRecordedRealInfo,
                                                          Manner::Answers, 0, port);
    if (candidate->address().port == port) lan = std::move(candidate);
  }
  if (!lan) GTEST_SKIP() << "every LAN port is taken on this computer";
  ServerBrowserEngine engine;
  ServerBrowserEngine::Sources sources;
  sources.settings.lan = yirl::parseLanAddresses("127.0.0.1");
  engine.refresh(sources);
  ASSERT_TRUE(runToTheEnd(engine));
  const ServerEntry* found = find(engine, lan->address());
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->sources, unsigned{yirl::FromLan});
  // The host name comes from the info reply and the map from the status reply, so a server found
  // on the LAN is asked for both.
  EXPECT_EQ(found->lanInfo->hostName, "YIR Test Arena");
  EXPECT_EQ(found->status->value("mapname"), "test1");
  // Only this refresh's asks count: other programs browse these ports too.
  EXPECT_EQ(lan->infoQueriesFrom(engine.localPort()), 1) << "a unicast ask that was answered is not asked again";
}

TEST(ServerBrowserEngine, StopEndsTheRefreshAtOnce) {
  QuakeServerStandIn silent(statusNamed("Silent"), "", Manner::NeverAnswers);
  ServerBrowserEngine engine;
  bool finished = false;
  // The flag is read straight after stop() with no turn of the event loop between, so the signal
  // has to be sent from within stop() itself.
  QObject::connect(&engine, &ServerBrowserEngine::finished, [&] { finished = true; });
  ServerBrowserEngine::Sources sources;
  sources.favourites = {silent.address()};
  engine.refresh(sources);
  EXPECT_TRUE(engine.running());
  engine.stop();
  EXPECT_TRUE(finished);
  EXPECT_FALSE(engine.running());
  // Turns the event loop for a while, so that a retry timer left running would fire and be
  // counted.
  QTest::qWait(1200);
  EXPECT_EQ(silent.statusQueries(), 1) << "no retry after Stop";
  // Stopped is a state of its own: a server cut off by Stop isn't marked as one that gave no
  // answer.
  EXPECT_EQ(engine.scheduler().servers()[0].state, ServerEntry::State::Stopped);
}
