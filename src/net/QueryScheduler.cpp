/*
 * Decides which query of a server refresh goes out when, and matches replies to queries; it
 * touches no socket and takes the time from its caller. Callers add masters, LAN addresses and
 * servers, send what takeDue returns, sleep until nextWakeMs and hand replies to receive, which
 * may add servers and so more queries. Queries are named by their index in queries_, which only
 * grows. New ones wait in the never-sent queues, and sent_ holds the tries in order of sending, so
 * the time passed in must not run backwards.
 */
#include "net/QueryScheduler.h"

#include <algorithm>

namespace yirl {
namespace {

// Sends that fall behind (a late timer) may catch up at once, but never
// more than this much of the pace in one burst.
constexpr std::int64_t kCatchUpUs = 50'000;

std::uint64_t addressKey(const ServerAddress& address) {
  std::uint64_t key = 0;
  for (const int part : address.parts) key = key << 8 | static_cast<std::uint64_t>(part & 0xFF);
  return key << 16 | static_cast<std::uint64_t>(address.port & 0xFFFF);
}

}  // namespace

QueryScheduler::QueryScheduler(SchedulerLimits limits) : limits_(limits) {
  // takeSlot divides by the pace, so it must be at least 1. Zero retries still leaves the first
  // try.
  limits_.packetsPerSecond = std::max(1, limits_.packetsPerSecond);
  limits_.retries = std::max(0, limits_.retries);
  limits_.retryIntervalMs = std::max(1, limits_.retryIntervalMs);
}

// Returns the query's index, which stays valid, whereas a reference into queries_ may not survive
// the push. The queue matters for servers only; masters and LAN asks share neverSent_.
std::size_t QueryScheduler::addQuery(Kind kind, std::size_t index, const ServerAddress& to, std::size_t queue) {
  queries_.push_back({kind, index, to});
  (kind == Kind::Server ? serversNeverSent_[queue] : neverSent_).push_back(queries_.size() - 1);
  ++open_;
  return queries_.size() - 1;
}

// Each list source gets a send queue of its own. Queue 0 is for servers that came from no list, so
// list n uses queue n + 1. The source counts as open until closeListSource, and servers held back
// wait for the last one to close.
std::size_t QueryScheduler::addListSource() {
  listSources_.emplace_back();
  serversNeverSent_.emplace_back();
  ++openListSources_;
  return listSources_.size() - 1;
}

void QueryScheduler::askMaster(std::string name, const ServerAddress& master, std::optional<std::size_t> listSource) {
  if (stopped_ || masterQueryByAddress_.contains(addressKey(master))) {
    // Left open, this source would never deliver and would hold up releaseHeldBack.
    if (listSource) closeListSource(*listSource);  // the one asked already brings this list
    return;
  }
  const std::size_t list = listSource ? *listSource : addListSource();
  masters_.push_back({std::move(name), master});
  masters_.back().listSource = list;
  // Lets releaseHeldBack credit servers added late to the master that listed them.
  listSources_[list].master = masters_.size() - 1;
  masterQueryByAddress_[addressKey(master)] = addQuery(Kind::Master, masters_.size() - 1, master);
}

void QueryScheduler::browseLan(const ServerAddress& address, bool anySender) {
  if (stopped_) return;
  // A broadcast is answered from other addresses than the one asked, so it is kept apart from the
  // map by address and is not checked for duplicates.
  if (!anySender && lanQueryByAddress_.contains(addressKey(address))) return;
  lan_.push_back({address, anySender});
  const std::size_t query = addQuery(Kind::Lan, lan_.size() - 1, address);
  if (anySender)
    lanBroadcastQueries_.push_back(query);
  else
    lanQueryByAddress_[addressKey(address)] = query;
}

QueryScheduler::Added QueryScheduler::addServer(const ServerAddress& server, unsigned source) {
  if (const auto known = serverByAddress_.find(addressKey(server)); known != serverByAddress_.end()) {
    servers_[known->second].sources |= source;
    return Added::Known;
  }
  // These servers have a count apart from those of the lists, so long master lists cannot use up
  // the room of servers found on the LAN.
  if (stopped_ || listedOthers_ >= limits_.maxServers) {
    leaveOut(addressKey(server));
    return Added::Full;
  }
  addNew(server, source, 0);
  ++listedOthers_;
  return Added::New;
}

// The server must not be known yet. servers_ and serverQuery_ grow together, so one index fits
// both.
std::size_t QueryScheduler::addNew(const ServerAddress& server, unsigned source, std::size_t queue) {
  ServerEntry entry;
  entry.address = server;
  entry.sources = source;
  servers_.push_back(std::move(entry));
  serverByAddress_[addressKey(server)] = servers_.size() - 1;
  serverQuery_.push_back(addQuery(Kind::Server, servers_.size() - 1, server, queue));
  // A server turned away earlier and added now no longer counts as left out.
  leftOut_.erase(addressKey(server));
  return servers_.size() - 1;
}

// A set, so a server turned away twice counts once. Its size limit bounds the memory; beyond it
// further servers go uncounted.
void QueryScheduler::leaveOut(std::uint64_t key) {
  if (leftOut_.size() < kMaxLeftOutCounted) leftOut_.insert(key);
}

// Adds a list's servers up to its share and holds the rest back while any source is still open.
// Returns only those added now; held ones are credited when they are released.
std::size_t QueryScheduler::addListed(std::size_t listSource, const std::vector<ServerAddress>& servers,
                                      unsigned source) {
  // With room for 1000 servers and 4 sources each share is 250. It depends on the sources known at
  // the time of the call, and is at least 1 even with more sources than room.
  const std::size_t share = std::max<std::size_t>(1, limits_.maxServers / listSources_.size());
  std::size_t added = 0;
  for (const ServerAddress& server : servers) {
    const std::uint64_t key = addressKey(server);
    if (const auto known = serverByAddress_.find(key); known != serverByAddress_.end()) {
      servers_[known->second].sources |= source;
      continue;
    }
    ListSource& list = listSources_[listSource];
    if (stopped_ || listedFromLists_ >= limits_.maxServers) {
      leaveOut(key);
    } else if (openListSources_ > 0 && list.listed >= share) {
      // Already held, perhaps for another source; one place in line is enough.
      if (heldBack_.contains(key)) continue;
      if (list.heldBack.size() >= limits_.maxServers) {
        leaveOut(key);
        continue;
      }
      heldBack_.insert(key);
      list.heldBack.emplace_back(server, source);
    } else {
      addNew(server, source, 1 + listSource);
      ++list.listed;
      ++listedFromLists_;
      ++added;
    }
  }
  return added;
}

void QueryScheduler::closeListSource(std::size_t listSource) {
  // A source may be closed more than once, by its master's query and again by stop, but must be
  // counted down once.
  if (!listSources_[listSource].open) return;
  listSources_[listSource].open = false;
  if (--openListSources_ == 0) releaseHeldBack();
}

// Every list is in: the room left goes to what the sources sent beyond
// their shares, one server from each source in turn.
void QueryScheduler::releaseHeldBack() {
  // One position per source. If the first holds A, B, C and the second D, the order is A, D, B, C.
  std::vector<std::size_t> next(listSources_.size(), 0);
  for (bool more = true; more;) {
    more = false;
    for (std::size_t i = 0; i < listSources_.size(); ++i) {
      ListSource& list = listSources_[i];
      if (next[i] >= list.heldBack.size()) continue;
      // Stays true even when the room is used up, so that the remaining servers are still counted
      // as left out.
      more = true;
      const auto [server, source] = list.heldBack[next[i]++];
      const std::uint64_t key = addressKey(server);
      // Another list may have brought the server since it was held back.
      if (const auto known = serverByAddress_.find(key); known != serverByAddress_.end()) {
        servers_[known->second].sources |= source;
      } else if (stopped_ || listedFromLists_ >= limits_.maxServers) {
        leaveOut(key);
      } else {
        addNew(server, source, 1 + i);
        ++list.listed;
        ++listedFromLists_;
        if (list.master) ++masters_[*list.master].servers;
      }
    }
  }
  for (ListSource& list : listSources_) list.heldBack = {};
  heldBack_.clear();
}

std::string QueryScheduler::datagramFor(const Query& query) const {
  switch (query.kind) {
    case Kind::Master:
      return masterQueryDatagram();
    case Kind::Lan:
      return lanInfoQueryDatagram();
    case Kind::Server:
      break;
  }
  return statusQueryDatagram();
}

// Every query ends here, and a second call does nothing, so the counters move once per query. A
// closed master also closes its list source, which may release held-back servers.
void QueryScheduler::close(Query& query, bool answered) {
  if (!query.open) return;
  query.open = false;
  --open_;
  if (query.kind == Kind::Server) {
    ServerEntry& server = servers_[query.index];
    server.state = answered   ? ServerEntry::State::Answered
                   : stopped_ ? ServerEntry::State::Stopped
                              : ServerEntry::State::NoAnswer;
    // A stopped server keeps the status of an earlier answer; one that stayed silent loses it.
    if (server.state == ServerEntry::State::NoAnswer) {
      server.status.reset();  // asked again, and gone
      server.pingMs = -1;
      unanswered_.push_back(query.index);
    }
    ++serversClosed_;
    if (answered) ++serversAnswered_;
  } else if (query.kind == Kind::Master) {
    MasterEntry& master = masters_[query.index];
    master.state = answered   ? MasterEntry::State::Answered
                   : stopped_ ? MasterEntry::State::Stopped
                              : MasterEntry::State::NoAnswer;
    closeListSource(master.listSource);
  }
}

// Takes one place in the send pace, or returns false when the next is still to come. At 100
// packets a second places lie 10 ms apart; after a long pause the next one is set 50 ms back,
// which allows 6 sends at once, from -50 to 0 ms.
bool QueryScheduler::takeSlot(std::int64_t nowMs) {
  const std::int64_t nowUs = nowMs * 1000;
  // The first send of a refresh starts the pace; nothing is owed before it.
  nextSlotUs_ = nextSlotUs_ == INT64_MIN ? nowUs : std::max(nextSlotUs_, nowUs - kCatchUpUs);
  if (nextSlotUs_ > nowUs) return false;
  nextSlotUs_ += 1'000'000 / limits_.packetsPerSecond;
  return true;
}

// Returns what may be sent now. Overdue tries go before new queries, and both draw on the same
// pace.
std::vector<OutgoingDatagram> QueryScheduler::takeDue(std::int64_t nowMs) {
  std::vector<OutgoingDatagram> due;
  const auto send = [&](std::size_t index) {
    Query& query = queries_[index];
    ++query.sends;
    query.lastSentMs = nowMs;
    sent_.push_back({index, nowMs});
    if (query.kind == Kind::Server) servers_[query.index].state = ServerEntry::State::Asked;
    if (query.kind == Kind::Master) masters_[query.index].state = MasterEntry::State::Asked;
    due.push_back({query.to, datagramFor(query)});
  };

  // First the tries whose wait is over: again, or closed after the last one.
  while (!sent_.empty() && sent_.front().atMs + limits_.retryIntervalMs <= nowMs) {
    const Send front = sent_.front();
    Query& query = queries_[front.query];
    // This record is out of date: the query was closed or has been sent again since.
    if (!query.open || query.lastSentMs != front.atMs) {
      sent_.pop_front();
      continue;
    }
    // With 2 retries a query is sent three times, and closed when the third wait ends.
    if (query.sends > limits_.retries) {
      sent_.pop_front();
      close(query, query.kind == Kind::Lan);
      continue;
    }
    // The try stays at the front, so the next call begins with it.
    if (!takeSlot(nowMs)) return due;
    sent_.pop_front();
    send(front.query);
  }
  while (std::deque<std::size_t>* queue = nextNeverSent()) {
    if (!takeSlot(nowMs)) break;
    send(queue->front());
    queue->pop_front();
    // The turn passes on only after a server was sent; masters and LAN asks do not use it up.
    if (queue != &neverSent_) nextQueue_ = (nextQueue_ + 1) % serversNeverSent_.size();
  }
  return due;
}

// The queue whose first query goes next: masters and LAN asks first, then
// the servers one queue after the other, so that a long list never keeps
// a short one waiting.
std::deque<std::size_t>* QueryScheduler::nextNeverSent() {
  const auto firstOpen = [&](std::deque<std::size_t>& queue) {
    while (!queue.empty() && !queries_[queue.front()].open) queue.pop_front();
    return !queue.empty();
  };
  if (firstOpen(neverSent_)) return &neverSent_;
  // Looks at each queue at most once, starting from the one whose turn it is. The remainder is
  // taken before each use, because nextQueue_ may have run past the end.
  for (std::size_t tried = 0; tried < serversNeverSent_.size(); ++tried) {
    nextQueue_ %= serversNeverSent_.size();
    if (firstOpen(serversNeverSent_[nextQueue_])) return &serversNeverSent_[nextQueue_];
    ++nextQueue_;
  }
  return nullptr;
}

// When takeDue should be called next, or nothing once every query is closed.
std::optional<std::int64_t> QueryScheduler::nextWakeMs(std::int64_t nowMs) const {
  if (open_ == 0) return std::nullopt;
  // Rounded up to whole milliseconds: a place at 10,500 us gives 11 ms, since at 10 ms takeSlot
  // would still refuse it.
  const std::int64_t slotMs = std::max(nowMs, (nextSlotUs_ + 999) / 1000);
  std::optional<std::int64_t> wake;
  if (!neverSent_.empty() || std::any_of(serversNeverSent_.begin(), serversNeverSent_.end(),
                                         [](const std::deque<std::size_t>& queue) { return !queue.empty(); }))
    wake = slotMs;
  if (!sent_.empty()) {
    // A retry needs both its wait to be over and a free place. If the front belongs to a closed
    // query, this wake merely lets takeDue drop it.
    const std::int64_t retry = std::max(slotMs, sent_.front().atMs + limits_.retryIntervalMs);
    wake = wake ? std::min(*wake, retry) : retry;
  }
  return wake;
}

std::optional<std::size_t> QueryScheduler::lanQueryFor(const ServerAddress& from) const {
  if (const auto unicast = lanQueryByAddress_.find(addressKey(from)); unicast != lanQueryByAddress_.end())
    return unicast->second;
  for (const std::size_t index : lanBroadcastQueries_)
    if (queries_[index].to.port == from.port && queries_[index].open) return index;
  return std::nullopt;
}

// Sorts a datagram by its header and passes it on only if its sender matches a query of that kind;
// everything else gives an empty result.
Received QueryScheduler::receive(const ServerAddress& from, std::string_view bytes, std::int64_t nowMs) {
  if (stopped_ || bytes.size() > limits_.maxReplyBytes) return {};
  if (bytes.starts_with("\xFF\xFF\xFF\xFFprint\n")) {
    const auto server = serverByAddress_.find(addressKey(from));
    return server == serverByAddress_.end() ? Received{} : receiveStatus(server->second, bytes, nowMs);
  }
  if (bytes.starts_with("\xFF\xFF\xFF\xFFservers")) {
    const auto master = masterQueryByAddress_.find(addressKey(from));
    return master == masterQueryByAddress_.end() ? Received{} : receiveMasterList(master->second, bytes);
  }
  if (bytes.starts_with("\xFF\xFF\xFF\xFFinfo\n")) {
    const std::optional<std::size_t> lan = lanQueryFor(from);
    return lan ? receiveLanInfo(*lan, from, bytes) : Received{};
  }
  return {};
}

Received QueryScheduler::receiveStatus(std::size_t serverIndex, std::string_view bytes, std::int64_t nowMs) {
  Query& query = queries_[serverQuery_[serverIndex]];
  // Drops repeated answers, and any that arrive before the first send, when there is no time to
  // measure a ping from.
  if (!query.open || query.sends == 0) return {};
  std::optional<ServerStatus> status = parseStatusReply(bytes);
  // The query stays open after a damaged reply, so its retries go on.
  if (!status) return {};
  ServerEntry& server = servers_[serverIndex];
  server.status = std::move(status);
  // Measured from the latest try: sent at 0 and 1000 ms and answered at 1050, the ping is 50.
  server.pingMs = static_cast<int>(std::min<std::int64_t>(nowMs - query.lastSentMs, 999'999));
  close(query, true);
  return {Received::What::ServerAnswered, serverIndex};
}

Received QueryScheduler::receiveMasterList(std::size_t queryIndex, std::string_view bytes) {
  const std::size_t masterIndex = queries_[queryIndex].index;
  // A master asked may split its list over several datagrams.
  const bool asked = queries_[queryIndex].sends > 0 &&
                     (queries_[queryIndex].open || masters_[masterIndex].state == MasterEntry::State::Answered);
  if (!asked) return {};
  // No datagram holds more records than bytes; repeated and damaged records
  // are no servers left out.
  const std::optional<ServerList> list = parseMasterReply(bytes, bytes.size());
  if (!list) return {};
  // Must come before the close below. Closing the last source ends the shares and releases
  // held-back servers, and this list has to be counted first.
  masters_[masterIndex].servers += addListed(masters_[masterIndex].listSource, list->servers, FromMaster);
  // Adding servers adds queries: no reference into queries_ lives across it.
  close(queries_[queryIndex], true);
  return {Received::What::MasterListed, masterIndex};
}

Received QueryScheduler::receiveLanInfo(std::size_t queryIndex, const ServerAddress& from, std::string_view bytes) {
  if (!queries_[queryIndex].open || queries_[queryIndex].sends == 0) return {};
  std::optional<InfoReply> info = parseInfoReply(bytes);
  if (!info) return {};
  // A broadcast goes on to its last try, for the answers still to come.
  if (!lan_[queries_[queryIndex].index].anySender) close(queries_[queryIndex], true);
  // A server already known is fine here; only a full list ends it, so the lookup below is sure to
  // find an entry.
  if (addServer(from, FromLan) == Added::Full) return {};
  const std::size_t index = serverByAddress_.at(addressKey(from));
  servers_[index].lanInfo = std::move(info);
  return {Received::What::LanFound, index};
}

// Queries a server once more after its last query has closed. Its earlier status stays until the
// new answer or silence replaces it.
bool QueryScheduler::askAgain(std::size_t serverIndex) {
  if (serverIndex >= servers_.size() || queries_[serverQuery_[serverIndex]].open) return false;
  ServerEntry& server = servers_[serverIndex];
  // Takes the server out of the counts again, as close will count it a second time.
  if (server.state == ServerEntry::State::Answered) --serversAnswered_;
  --serversClosed_;
  server.state = ServerEntry::State::Waiting;
  stopped_ = false;  // every other query stays closed
  // The new query replaces the old one for this server; the old record stays in queries_, closed.
  serverQuery_[serverIndex] = addQuery(Kind::Server, serverIndex, server.address);
  return true;
}

void QueryScheduler::stop() {
  // Set before the closing, so that close marks entries as Stopped and held-back servers are
  // counted as left out instead of being added.
  stopped_ = true;
  for (Query& query : queries_) close(query, false);
  // Masters have closed their own sources by now; this reaches the sources no master query stands
  // for.
  for (std::size_t list = 0; list < listSources_.size(); ++list) closeListSource(list);
  neverSent_.clear();
  for (std::deque<std::size_t>& queue : serversNeverSent_) queue.clear();
  sent_.clear();
}

}  // namespace yirl
