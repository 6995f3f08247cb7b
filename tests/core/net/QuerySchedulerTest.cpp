/*
 * Drives QueryScheduler by hand: time is passed in as milliseconds and datagrams come back as
 * values, so no socket or real clock takes part. Servers, masters, LAN browses and lists fill the
 * scheduler, takeDue hands out what may leave now, receive feeds it replies and nextWakeMs tells
 * when to call again. Clock runs that loop for the longer tests and records the sends, while other
 * tests call takeDue at chosen times to reach one exact state. The order matters: a reply is
 * dropped unless takeDue has already handed out the query it answers.
 */
#include "net/QueryScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/StatusReplies.h"

using namespace yirl;

namespace {

// 192.0.2.x is reserved for documentation and server() makes 10.x addresses, so a master and a
// game server never share an address by accident.
const ServerAddress kMaster{{192, 0, 2, 1}, 27900};

// The number is spread over the last two bytes, so tests can have more than 256 distinct servers:
// server(300) is 10.0.1.44.
ServerAddress server(int n, int port = kQuake2DefaultPort) { return {{10, 0, n >> 8, n & 0xFF}, port}; }

// One record is six bytes, the port with its high byte first: 27910 is 0x6D06 and goes out as 6D
// 06. The masks and shifts keep this the same on any host byte order.
std::string record(const ServerAddress& address) {
  std::string bytes;
  for (const int part : address.parts) bytes += static_cast<char>(part);
  bytes += static_cast<char>(address.port >> 8);
  bytes += static_cast<char>(address.port & 0xFF);
  return bytes;
}

// The records follow the header without a count or an end mark, so the datagram's length alone
// tells how many there are.
std::string masterReply(const std::vector<ServerAddress>& servers) {
  std::string reply = "\xFF\xFF\xFF\xFFservers ";
  for (const ServerAddress& address : servers) reply += record(address);
  return reply;
}

// Runs the scheduler's clock forward to `untilMs`, waking when it asks (a
// timer may wake `lateMs` after that), answering each datagram through
// `answer` (nothing for no answer). A wake that sends nothing and closes
// nothing is idle: a scheduler that asks for those spins a core.
struct Clock {
  explicit Clock(QueryScheduler& s, std::int64_t start = 0) : scheduler(s), now(start) {}
  // Held by reference: a test can stop the scheduler or ask a server again between two calls of
  // until(), and the same clock carries on from there.
  QueryScheduler& scheduler;
  std::int64_t now;
  std::int64_t lateMs = 0;
  // Each send with the time it left, in time order; the pace checks rely on that order.
  std::vector<std::pair<std::int64_t, OutgoingDatagram>> sent;
  // Adds up over all calls of until() and is not reset between them.
  int idleWakes = 0;

  template <typename Answer>
  void until(std::int64_t untilMs, Answer answer) {
    while (true) {
      // takeDue also closes entries whose last try has run out, without sending anything. The
      // closed counts before and after the call tell such a wake from an idle one.
      const std::size_t closedBefore = scheduler.serversClosed() + mastersClosed();
      std::vector<OutgoingDatagram> due = scheduler.takeDue(now);
      // The increment stands last in the condition, so it runs only for a wake that neither sent
      // nor closed. Past 1000 of them the test fails instead of hanging in this loop.
      if (due.empty() && scheduler.serversClosed() + mastersClosed() == closedBefore && ++idleWakes > 1000) {
        ADD_FAILURE() << "the scheduler keeps waking for nothing at " << now;
        return;
      }
      for (OutgoingDatagram& datagram : due) {
        // The reply comes at the same moment as the send, so no time passes for an answered query.
        // The datagram is moved into the record only afterwards, as both its address and its bytes
        // are still needed here.
        if (auto reply = answer(datagram)) scheduler.receive(datagram.to, *reply, now);
        sent.emplace_back(now, std::move(datagram));
      }
      const auto wake = scheduler.nextWakeMs(now);
      // Time stays at the last wake and does not jump to untilMs, so a test can read from `now`
      // when the scheduler had its last work.
      if (!wake || *wake > untilMs) return;
      EXPECT_GE(*wake, now) << "a wake in the past";
      // EXPECT_GE above reports a wake in the past but does not stop the run; max keeps time from
      // going back all the same. With lateMs set, the last wake may land a little after untilMs: a
      // wake at 995 that is 15 late runs at 1010.
      now = std::max(now, *wake + lateMs);
    }
  }
  // With nobody answering, each query runs through all its tries.
  void until(std::int64_t untilMs) {
    until(untilMs, [](const OutgoingDatagram&) { return std::optional<std::string>(); });
  }
  // Masters that answered are not counted, because an answer arrives through receive(), while
  // running out of tries is what a wake brings about.
  std::size_t mastersClosed() const {
    return static_cast<std::size_t>(
        std::count_if(scheduler.masters().begin(), scheduler.masters().end(),
                      [](const MasterEntry& m) { return m.state == MasterEntry::State::NoAnswer; }));
  }
  // The most sends within any `windowMs`.
  std::size_t mostSendsWithin(std::int64_t windowMs) const {
    // A window slides over the sends: for each last send, `first` moves up until the two are less
    // than windowMs apart. With sends at 0, 500 and 1000 and a window of 1000, the one at 0 drops
    // out when the last is reached, which gives 2.
    std::size_t most = 0;
    for (std::size_t first = 0, last = 0; last < sent.size(); ++last) {
      while (sent[last].first - sent[first].first >= windowMs) ++first;
      most = std::max(most, last - first + 1);
    }
    return most;
  }
};

}  // namespace

TEST(QueryScheduler, AsksEveryServerOnceAtThePaceAndCountsTheAnswers) {
  // 100 a second is one send each 10 ms, which the times checked below follow from.
  QueryScheduler scheduler({.packetsPerSecond = 100});
  for (int i = 0; i < 200; ++i) scheduler.addServer(server(i), FromMaster);
  Clock run(scheduler);
  run.until(10'000, [](const OutgoingDatagram& datagram) -> std::optional<std::string> {
    EXPECT_EQ(datagram.bytes, statusQueryDatagram());
    return replies::kThreePlayers;
  });
  EXPECT_TRUE(scheduler.finished());
  EXPECT_EQ(run.sent.size(), 200u);
  EXPECT_EQ(scheduler.serversAnswered(), 200u);
  // 100 a second: the 200th leaves after about two seconds, not at once.
  EXPECT_GE(run.sent.back().first, 1900);
  EXPECT_LE(run.sent.back().first, 2100);
  // Six sends in a row span five gaps, 50 ms at an even pace. Asking for 40 lets two of them leave
  // together but fails a larger burst.
  for (std::size_t i = 0; i + 5 < run.sent.size(); ++i)
    ASSERT_GE(run.sent[i + 5].first - run.sent[i].first, 40) << "no more than a short burst at any moment";
  EXPECT_EQ(scheduler.servers()[0].status->value("hostname"), "YIR Bot Arena");
  EXPECT_EQ(scheduler.servers()[0].state, ServerEntry::State::Answered);
}

TEST(QueryScheduler, TwoRetriesASecondApartThenNoAnswer) {
  // No limits are given, so this also pins the defaults: two retries and 1000 ms between tries.
  QueryScheduler scheduler;
  scheduler.addServer(server(1), FromLan);
  Clock run(scheduler);
  run.until(60'000);
  ASSERT_EQ(run.sent.size(), 3u);
  EXPECT_EQ(run.sent[1].first - run.sent[0].first, 1000);
  EXPECT_EQ(run.sent[2].first - run.sent[1].first, 1000);
  EXPECT_TRUE(scheduler.finished());
  // The tries leave at 0, 1000 and 2000, and the third gets its full second too. A server closed
  // right after its last send would never have the chance to answer it.
  EXPECT_EQ(run.now, 3000) << "closed a second after the last try";
  EXPECT_EQ(scheduler.servers()[0].state, ServerEntry::State::NoAnswer);
  EXPECT_EQ(scheduler.serversClosed(), 1u);
  EXPECT_EQ(scheduler.serversAnswered(), 0u);
}

TEST(QueryScheduler, AnAnswerToARetryCountsAndThePingIsFromTheLastSend) {
  QueryScheduler scheduler;
  scheduler.addServer(server(1), FromMaster);
  std::vector<OutgoingDatagram> first = scheduler.takeDue(0);
  ASSERT_EQ(first.size(), 1u);
  // One millisecond before the interval is over nothing may leave, or the retry would come too
  // early.
  EXPECT_TRUE(scheduler.takeDue(999).empty());
  ASSERT_EQ(scheduler.takeDue(1000).size(), 1u);
  const Received received = scheduler.receive(server(1), replies::kNoPlayers, 1040);
  EXPECT_EQ(received.what, Received::What::ServerAnswered);
  // 1040 less the retry at 1000. Counted from the first send, the ping would be 1040 and a server
  // that lost one packet would look slow.
  EXPECT_EQ(scheduler.servers()[0].pingMs, 40);
  EXPECT_TRUE(scheduler.finished());
  EXPECT_EQ(scheduler.nextWakeMs(1040), std::nullopt) << "nothing left to wake for";
  EXPECT_EQ(scheduler.receive(server(1), replies::kThreePlayers, 1050).what, Received::What::Dropped)
      << "a second answer changes nothing";
  EXPECT_EQ(scheduler.servers()[0].status->value("hostname"), "Quiet Base");
}

TEST(QueryScheduler, DropsWhatNobodyAskedFor) {
  // The limit is set low enough that a reply with 5000 bytes added goes over it.
  QueryScheduler scheduler({.maxReplyBytes = 4096});
  scheduler.addServer(server(1), FromMaster);
  scheduler.addServer(server(2), FromMaster);
  // Server 2 must still be waiting for its turn: the case of a server not asked yet depends on it.
  ASSERT_EQ(scheduler.takeDue(0).size(), 1u) << "the pace: the second one a moment later";
  const struct {
    const char* what;
    ServerAddress from;
    std::string bytes;
  } cases[] = {
      {"the right address from another port", server(1, 27911), replies::kThreePlayers},
      {"another address", server(3), replies::kThreePlayers},
      {"a server not asked yet", server(2), replies::kThreePlayers},
      {"a damaged reply", server(1), "\xFF\xFF\xFF\xFFprint\nno info line"},
      {"a reply over the size limit", server(1), replies::kNoPlayers + std::string(5000, 'x')},
      {"a master's list from a server", server(1), masterReply({server(9)})},
      {"an info reply to a status query", server(1), "\xFF\xFF\xFF\xFFinfo\n a b  1/ 8\n"},
  };
  // All cases run on one scheduler, so a dropped datagram must also leave server 1 waiting. The
  // proper reply after the loop, at the same moment, shows that it does.
  for (const auto& c : cases) EXPECT_EQ(scheduler.receive(c.from, c.bytes, 5).what, Received::What::Dropped) << c.what;
  EXPECT_EQ(scheduler.servers().size(), 2u);
  EXPECT_EQ(scheduler.serversAnswered(), 0u);
  EXPECT_EQ(scheduler.receive(server(1), replies::kThreePlayers, 5).what, Received::What::ServerAnswered);
}

TEST(QueryScheduler, AMastersListAddsItsServersOnceAndASilentMasterIsToldApart) {
  QueryScheduler scheduler;
  const ServerAddress silent{{192, 0, 2, 2}, 27900};
  scheduler.askMaster("master.example.org:27900", kMaster);
  scheduler.askMaster("silent.example.org:27900", silent);
  // Added before any master answers, so it takes index 0 and is already known when the master
  // names it.
  scheduler.addServer(server(1), FromFavourites);
  Clock run(scheduler);
  run.until(60'000, [&](const OutgoingDatagram& datagram) -> std::optional<std::string> {
    if (datagram.to == kMaster) {
      EXPECT_EQ(datagram.bytes, masterQueryDatagram());
      // Four records give two new servers: 1 is a favourite already and 2 comes twice.
      return masterReply({server(1), server(2), server(2), server(3)});
    }
    if (datagram.to == silent) return std::nullopt;
    return replies::kNoPlayers;
  });
  ASSERT_EQ(scheduler.masters().size(), 2u);
  EXPECT_EQ(scheduler.masters()[0].state, MasterEntry::State::Answered);
  EXPECT_EQ(scheduler.masters()[0].servers, 2u) << "server 1 was known already";
  EXPECT_EQ(scheduler.masters()[1].state, MasterEntry::State::NoAnswer);
  EXPECT_EQ(scheduler.masters()[1].name, "silent.example.org:27900");
  ASSERT_EQ(scheduler.servers().size(), 3u);
  // Sources are bits, and a server named by two of them stays one entry that carries both.
  EXPECT_EQ(scheduler.servers()[0].sources, unsigned{FromFavourites | FromMaster});
  EXPECT_EQ(scheduler.serversAnswered(), 3u);
  EXPECT_TRUE(scheduler.finished());
}

TEST(QueryScheduler, AFloodingMasterCannotPushTheOtherSourcesOut) {
  QueryScheduler scheduler({.maxServers = 100});
  const ServerAddress genuine{{192, 0, 2, 2}, 27900};
  scheduler.askMaster("flood", kMaster);
  scheduler.askMaster("genuine", genuine);
  // The list is announced before the flood arrives, so that room is kept for it while it has yet
  // to deliver.
  const std::size_t httpList = scheduler.addListSource();
  ASSERT_EQ(scheduler.takeDue(0).size() + scheduler.takeDue(20).size(), 2u);
  std::vector<ServerAddress> flood;
  // The port differs from that of the genuine servers. Their host numbers overlap, yet these count
  // as a thousand other addresses.
  for (int i = 0; i < 1000; ++i) flood.push_back(server(i, 27000));
  for (int again = 0; again < 5; ++again) scheduler.receive(kMaster, masterReply(flood), 30);
  std::vector<ServerAddress> listed;
  for (int i = 0; i < 30; ++i) listed.push_back(server(i));
  scheduler.receive(genuine, masterReply(listed), 40);
  EXPECT_EQ(scheduler.addListed(httpList, {server(100), server(101), server(0)}, FromHttpList), 2u)
      << "a server the genuine master named counts once";
  // With the last list in, the room nobody claimed can be given out; until then the flooding
  // master is held to its share.
  scheduler.closeListSource(httpList);

  ASSERT_EQ(scheduler.servers().size(), 100u);
  for (const ServerAddress& address : listed)
    EXPECT_TRUE(std::any_of(scheduler.servers().begin(), scheduler.servers().end(), [&](const ServerEntry& entry) {
      return entry.address == address;
    })) << address.text();
  // 100 places less the genuine master's 30 and the HTTP list's 2 leave 68 for the flood.
  EXPECT_EQ(scheduler.masters()[0].servers, 68u) << "its share, then the room the others left";
  // 1000 distinct addresses less the 68 listed. Counting the repeats of the five datagrams would
  // give far more.
  EXPECT_EQ(scheduler.serversLeftOut(), 932u) << "distinct addresses, however often sent";
  // The list is at its limit of 100 here, and the favourite is still added as new.
  EXPECT_EQ(scheduler.addServer(server(200), FromFavourites), QueryScheduler::Added::New)
      << "favourites and the LAN are always listed";
}

TEST(QueryScheduler, ASourceTakesTheRoomTheOthersLeave) {
  QueryScheduler scheduler({.maxServers = 100});
  const std::size_t big = scheduler.addListSource();
  const std::size_t small = scheduler.addListSource();
  std::vector<ServerAddress> many;
  for (int i = 0; i < 80; ++i) many.push_back(server(i));
  // Two sources share 100 places, so 50 of the 80 are listed now and 30 are held back rather than
  // lost.
  EXPECT_EQ(scheduler.addListed(big, many, FromHttpList), 50u) << "its share while the other list is to come";
  scheduler.closeListSource(big);
  EXPECT_EQ(scheduler.addListed(small, {server(500)}, FromHttpList), 1u);
  // Closing the big list alone hands out nothing, since the small one may still need its half: 50
  // and 1.
  EXPECT_EQ(scheduler.servers().size(), 51u);
  scheduler.closeListSource(small);
  // The 30 held back join the 51 already listed once no source is open.
  EXPECT_EQ(scheduler.servers().size(), 81u) << "every list in: the rest fits";
  EXPECT_EQ(scheduler.serversLeftOut(), 0u);
}

TEST(QueryScheduler, LanBroadcastTakesAnswersFromAnyServerOnThePortAsked) {
  QueryScheduler scheduler;
  const ServerAddress broadcast{{255, 255, 255, 255}, 27913};
  // The flag marks a broadcast, whose answers come from addresses other than the one asked; only
  // the port can be matched then.
  scheduler.browseLan(broadcast, true);
  scheduler.browseLan({{127, 0, 0, 1}, 27910}, false);
  std::vector<OutgoingDatagram> sent = scheduler.takeDue(0);
  // The pace lets one query out at a time, so the second is collected 10 ms later. Both must be
  // out before the answers below can be judged.
  for (OutgoingDatagram& next : scheduler.takeDue(10)) sent.push_back(std::move(next));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].bytes, lanInfoQueryDatagram());
  const std::string info = "\xFF\xFF\xFF\xFFinfo\n      YIR Arena    test1  1/ 8\n";
  EXPECT_EQ(scheduler.receive({{192, 168, 1, 9}, 27914}, info, 3).what, Received::What::Dropped) << "another port";
  EXPECT_EQ(scheduler.receive({{127, 0, 0, 2}, 27910}, info, 3).what, Received::What::Dropped)
      << "a unicast ask takes its own address only";
  const Received found = scheduler.receive({{192, 168, 1, 9}, 27913}, info, 3);
  ASSERT_EQ(found.what, Received::What::LanFound);
  // The index in the result leads to the entry the answer created, which has the sender's address
  // and not the broadcast one.
  const ServerEntry& entry = scheduler.servers()[found.index];
  EXPECT_EQ(entry.address, (ServerAddress{{192, 168, 1, 9}, 27913}));
  EXPECT_EQ(entry.lanInfo->hostName, "YIR Arena");
  EXPECT_EQ(entry.sources, unsigned{FromLan});
  EXPECT_EQ(scheduler.receive({{192, 168, 1, 10}, 27913}, info, 4).what, Received::What::LanFound)
      << "a broadcast hears every server";
  // The found servers are asked for their status at their own address.
  Clock run(scheduler, 4);
  // The clock starts at 4, the time of the last answer, so that time does not run backwards for
  // the scheduler.
  run.until(60'000, [](const OutgoingDatagram& datagram) -> std::optional<std::string> {
    if (datagram.bytes == statusQueryDatagram()) return replies::kThreePlayers;
    // Further tries of the LAN queries get no answer, and the run must still come to an end.
    return std::nullopt;
  });
  EXPECT_EQ(scheduler.serversAnswered(), 2u);
  EXPECT_TRUE(scheduler.finished());
}

TEST(QueryScheduler, StopClosesEverythingAndDropsLaterAnswers) {
  QueryScheduler scheduler;
  for (int i = 0; i < 10; ++i) scheduler.addServer(server(i), FromMaster);
  ASSERT_FALSE(scheduler.takeDue(0).empty());
  scheduler.stop();
  EXPECT_TRUE(scheduler.finished());
  // By 5000 a retry of the first query would be long due, so an empty result shows that waiting
  // queries are gone as well as queued ones.
  EXPECT_TRUE(scheduler.takeDue(5000).empty());
  EXPECT_EQ(scheduler.nextWakeMs(5000), std::nullopt);
  EXPECT_EQ(scheduler.receive(server(0), replies::kThreePlayers, 5).what, Received::What::Dropped);
  // The last of ten was not asked yet when the stop came, as one query leaves at a time. It is
  // closed like the one in flight, and all ten count.
  EXPECT_EQ(scheduler.servers()[9].state, ServerEntry::State::Stopped);
  EXPECT_EQ(scheduler.serversClosed(), 10u);
}

TEST(QueryScheduler, AfterStopNothingIsAddedOrAskedAndAnAskedMasterShowsStopped) {
  QueryScheduler scheduler;
  scheduler.askMaster("m", kMaster);
  ASSERT_EQ(scheduler.takeDue(0).size(), 1u);
  scheduler.stop();
  EXPECT_EQ(scheduler.masters()[0].state, MasterEntry::State::Stopped) << "stopped, not \"did not answer\"";
  // A LAN server is not held back by the limit on the list, so Full here comes from the stop
  // alone.
  EXPECT_EQ(scheduler.addServer(server(1), FromLan), QueryScheduler::Added::Full);
  scheduler.askMaster("other", {{192, 0, 2, 9}, 27900});
  scheduler.browseLan({{127, 0, 0, 1}, 27910}, false);
  EXPECT_TRUE(scheduler.finished());
  EXPECT_TRUE(scheduler.takeDue(5000).empty());
  // The refused master leaves no entry behind either.
  EXPECT_EQ(scheduler.masters().size(), 1u);
}

TEST(QueryScheduler, AMasterListSplitOverSeveralDatagramsAddsEveryPart) {
  QueryScheduler scheduler;
  scheduler.askMaster("m", kMaster);
  ASSERT_EQ(scheduler.takeDue(0).size(), 1u);
  // Masters send about 230 records a datagram; the parts come one after the other.
  std::vector<ServerAddress> parts[3];
  // Integer division cuts the 600 into parts of 230, 230 and 140.
  for (int i = 0; i < 600; ++i) parts[i / 230].push_back(server(i));
  // The first part already marks the master as answered, but the later ones must still be taken.
  // This differs from a status query, where a second answer is dropped.
  for (const auto& part : parts)
    EXPECT_EQ(scheduler.receive(kMaster, masterReply(part), 30).what, Received::What::MasterListed);
  EXPECT_EQ(scheduler.servers().size(), 600u);
  EXPECT_EQ(scheduler.masters()[0].servers, 600u);
  EXPECT_EQ(scheduler.masters()[0].state, MasterEntry::State::Answered);
  EXPECT_EQ(scheduler.receive({{192, 0, 2, 2}, 27900}, masterReply({server(700)}), 31).what, Received::What::Dropped)
      << "only the master asked adds servers";
}

TEST(QueryScheduler, OneAddressAskedOnceWhateverItsNames) {
  QueryScheduler scheduler;
  scheduler.askMaster("master.example.org:27900", kMaster);
  scheduler.askMaster("q2master.example.org:27900", kMaster);
  const ServerAddress lan{{127, 0, 0, 1}, 27910};
  scheduler.browseLan(lan, false);
  scheduler.browseLan(lan, false);
  Clock run(scheduler);
  run.until(60'000, [&](const OutgoingDatagram& datagram) -> std::optional<std::string> {
    if (datagram.to == kMaster) return masterReply({server(1)});
    if (datagram.bytes == lanInfoQueryDatagram())
      return std::string("\xFF\xFF\xFF\xFFinfo\n      YIR Arena    test1  1/ 8\n");
    return replies::kNoPlayers;
  });
  // Sends are counted by address alone, so queries of different kinds to one address add up.
  const auto sentTo = [&](const ServerAddress& to) {
    return std::count_if(run.sent.begin(), run.sent.end(), [&](const auto& s) { return s.second.to == to; });
  };
  EXPECT_EQ(sentTo(kMaster), 1);
  EXPECT_EQ(sentTo(lan), 2) << "the LAN browse, then the status query";
  // Both names keep their own entry, although one datagram served them both.
  for (const MasterEntry& master : scheduler.masters())
    EXPECT_EQ(master.state, MasterEntry::State::Answered) << master.name << " answered under its other name";
}

TEST(QueryScheduler, NothingAnsweringKeepsThePaceAndSleepsUntilTheNextTryIsDue) {
  // 300 a second is no whole number of milliseconds apart.
  QueryScheduler scheduler({.packetsPerSecond = 300});
  // At 300 a second, 500 first tries take about 1.7 seconds, longer than the one-second retry
  // interval. Retries therefore fall due while first tries are still leaving, and both must share
  // one pace.
  for (int i = 0; i < 500; ++i) scheduler.addServer(server(i), FromMaster);
  Clock run(scheduler);
  run.until(60'000);
  EXPECT_TRUE(scheduler.finished());
  EXPECT_EQ(run.sent.size(), 1500u) << "every server tried three times";
  EXPECT_EQ(run.idleWakes, 0) << "every wake had something to send or close";
  // One more than 300, because sends are placed on whole milliseconds and a window can catch one
  // extra at its edge.
  EXPECT_LE(run.mostSendsWithin(1000), 301u) << "retries keep the pace beside first tries";
}

TEST(QueryScheduler, ALateTimerCatchesUpInShortBurstsOnly) {
  QueryScheduler scheduler({.packetsPerSecond = 100});
  for (int i = 0; i < 400; ++i) scheduler.addServer(server(i), FromMaster);
  Clock run(scheduler);
  // Sends are due 10 ms apart but each wake is 15 ms late. One send for each wake, 25 ms apart,
  // would manage about 40 in the second, so reaching 95 needs some catching up.
  run.lateMs = 15;  // a coarse system timer
  run.until(1000);
  EXPECT_GE(run.sent.size(), 95u) << "a timer a little late still keeps the pace";
  // Then nothing runs for two seconds.
  const std::size_t burst = scheduler.takeDue(3000).size();
  EXPECT_GE(burst, 2u) << "some catching up";
  // Two idle seconds at 100 a second would owe about 200 sends; the bound holds however long the
  // stall was.
  EXPECT_LE(burst, 6u) << "a stall is no reason for a flood";
  // The same moment asked again gives nothing, so calling takeDue twice is no way round the bound.
  EXPECT_EQ(scheduler.takeDue(3000).size(), 0u);
}

TEST(QueryScheduler, LimitsOfNothingStillAskAtOneASecondWithOneTry) {
  // Taken literally, 0 a second would mean an endless gap and -1 retries no try at all. Both are
  // raised to the least that still asks each server.
  QueryScheduler scheduler({.packetsPerSecond = 0, .retries = -1, .retryIntervalMs = 0});
  for (int i = 0; i < 3; ++i) scheduler.addServer(server(i), FromMaster);
  Clock run(scheduler);
  run.until(60'000);
  ASSERT_EQ(run.sent.size(), 3u) << "one try each";
  EXPECT_EQ(run.sent[1].first - run.sent[0].first, 1000);
  EXPECT_TRUE(scheduler.finished());
}

TEST(QueryScheduler, AServerAskedAgainKeepsItsStatusUntilTheNewAnswerAndLosesItWhenGone) {
  QueryScheduler scheduler;
  scheduler.addServer(server(1), FromMaster);
  scheduler.addServer(server(2), FromMaster);
  Clock run(scheduler);
  run.until(60'000, [](const OutgoingDatagram&) { return std::optional<std::string>(replies::kThreePlayers); });
  ASSERT_EQ(scheduler.serversAnswered(), 2u);
  EXPECT_FALSE(scheduler.askAgain(7)) << "no such server";
  ASSERT_TRUE(scheduler.askAgain(0));
  EXPECT_FALSE(scheduler.askAgain(0)) << "asked already";
  // Asking again reopens a finished scheduler, so a caller has to start waking it again.
  EXPECT_FALSE(scheduler.finished());
  EXPECT_EQ(scheduler.servers()[0].status->value("hostname"), "YIR Bot Arena") << "the old answer until the new";
  run.until(120'000, [](const OutgoingDatagram&) { return std::optional<std::string>(replies::kNoPlayers); });
  EXPECT_EQ(scheduler.servers()[0].status->value("hostname"), "Quiet Base");
  // Still two: the new answer replaces the old one and is not counted on top of it.
  EXPECT_EQ(scheduler.serversAnswered(), 2u);
  EXPECT_EQ(run.sent.size(), 3u) << "only the one asked again";

  // Both servers are closed by now, so the stop changes neither entry; it only sets the state that
  // askAgain has to work from.
  scheduler.stop();
  ASSERT_TRUE(scheduler.askAgain(1)) << "after Stop too";
  run.until(180'000);
  EXPECT_EQ(scheduler.servers()[1].state, ServerEntry::State::NoAnswer);
  EXPECT_FALSE(scheduler.servers()[1].status) << "gone: its old answer is not shown as now";
  // Taking the indexes also empties the list, so each loss is reported once, as the next check
  // shows.
  EXPECT_EQ(scheduler.takeUnanswered(), std::vector<std::size_t>{1}) << "told, for the list to show it";
  EXPECT_TRUE(scheduler.takeUnanswered().empty());
  // The count goes down again when a server that had answered falls silent, while the closed count
  // still covers both.
  EXPECT_EQ(scheduler.serversAnswered(), 1u);
  EXPECT_EQ(scheduler.serversClosed(), 2u);
  EXPECT_TRUE(scheduler.finished());
}

TEST(QueryScheduler, ALongListDoesNotKeepAShortOneWaiting) {
  QueryScheduler scheduler;
  const std::size_t longList = scheduler.addListSource();
  const std::size_t shortList = scheduler.addListSource();
  std::vector<ServerAddress> many, few;
  // The port tells the sources apart later: 27910 for the long list, 27911 for the short one and
  // 27912 for the favourite.
  for (int i = 0; i < 300; ++i) many.push_back(server(i));
  for (int i = 0; i < 10; ++i) few.push_back(server(i, 27911));
  scheduler.addListed(longList, many, FromMaster);
  scheduler.addListed(shortList, few, FromHttpList);
  scheduler.addServer(server(1, 27912), FromFavourites);
  Clock run(scheduler);
  run.until(500);
  // ASSERT and not EXPECT: the code below reads the first 30 sends and would run past the end of a
  // shorter record.
  ASSERT_GE(run.sent.size(), 30u);
  std::set<int> portsSoon;
  for (std::size_t i = 0; i < 30; ++i) portsSoon.insert(run.sent[i].second.to.port);
  EXPECT_EQ(portsSoon, (std::set<int>{27910, 27911, 27912})) << "every source is asked from the start";
  // If the sources take turns, one favourite, ten short-list servers and about ten long-list ones
  // are through after some 21 sends. Asked in the order added, the first 30 would all come from
  // the long list.
  const auto shortOnes =
      std::count_if(run.sent.begin(), run.sent.begin() + 30, [](const auto& s) { return s.second.to.port == 27911; });
  EXPECT_EQ(shortOnes, 10) << "the short list's servers are all asked among the first";
}
