// Asks masters for their lists, the LAN for its servers, and every server
// found for its status, all from one socket at a steady pace. Plain code fed
// datagrams and a clock: the caller sends what takeDue() hands out, passes
// in what the socket receives, and wakes up at nextWakeMs().
//
// Replies count only from the address and port that were asked (a LAN
// browse sent to a broadcast address takes the answer of any server on the
// port asked); every other datagram is dropped. Memory stays bounded: at
// most maxServers servers from the lists (masters and HTTP lists) and as
// many again found on the LAN or kept by the player, and replies of at most
// maxReplyBytes.
//
// The lists share their cap fairly: each list source may add its share
// (maxServers over the number of list sources) at once; what it sends
// beyond that waits until every list source has given its list, and then
// fills the room the others left, one server from each source in turn. So
// one master sending a flood of addresses cannot push the others out; nor
// can it keep them waiting: first asks go one source after the other.
#pragma once

#include <climits>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "net/InfoReply.h"
#include "net/ServerAddress.h"
#include "net/ServerLists.h"
#include "net/ServerStatus.h"

namespace yirl {

struct SchedulerLimits {
  int packetsPerSecond = 100;
  int retries = 2;  // sends after the first one
  int retryIntervalMs = 1000;
  std::size_t maxServers = kMaxListedServers;
  std::size_t maxReplyBytes = 64 * 1024;
};

// Where a server was found; a server found in several places has several.
enum ServerSource : unsigned {
  FromMaster = 1,
  FromHttpList = 2,
  FromLan = 4,
  FromFavourites = 8,
  FromRecent = 16,
};

struct ServerEntry {
  enum class State { Waiting, Asked, Answered, NoAnswer, Stopped };
  ServerAddress address;
  State state = State::Waiting;
  unsigned sources = 0;
  std::optional<ServerStatus> status;  // when answered
  std::optional<InfoReply> lanInfo;    // the LAN browse's short answer, when there was one
  int pingMs = -1;                     // the status round trip, when answered
};

struct MasterEntry {
  enum class State { Waiting, Asked, Answered, NoAnswer, Stopped };
  std::string name;  // as the settings name it
  ServerAddress address;
  State state = State::Waiting;
  std::size_t servers = 0;  // servers its lists added
  std::size_t listSource = 0;
};

struct OutgoingDatagram {
  ServerAddress to;
  std::string bytes;
};

// What one received datagram changed.
struct Received {
  enum class What { Dropped, ServerAnswered, MasterListed, LanFound };
  What what = What::Dropped;
  std::size_t index = 0;  // the server or master
};

class QueryScheduler {
 public:
  explicit QueryScheduler(SchedulerLimits limits = {});

  // The calls below that take a clock take the caller's, in milliseconds;
  // it never goes back.

  // A master or an HTTP list of this refresh; every list source is added
  // before the first list comes, so that each share is known.
  std::size_t addListSource();
  // A master asked for its list, a list source of its own unless one is
  // given (a master whose host name was looked up for one).
  void askMaster(std::string name, const ServerAddress& master, std::optional<std::size_t> listSource = {});
  // `anySender` for a broadcast or multicast address, whose answers come
  // from the servers' own addresses.
  void browseLan(const ServerAddress& address, bool anySender);

  enum class Added { New, Known, Full };
  // A server found on the LAN or kept by the player (FromLan,
  // FromFavourites, FromRecent) to ask for its status; a known one only
  // gains the source. These never count against the lists' cap.
  Added addServer(const ServerAddress& server, unsigned source);
  // A list source's servers (FromMaster or FromHttpList), within its share;
  // how many were new.
  std::size_t addListed(std::size_t listSource, const std::vector<ServerAddress>& servers, unsigned source);
  // The list source gave all it will (or failed): its held-back servers
  // may take the room left once every source is done.
  void closeListSource(std::size_t listSource);
  // The distinct addresses not listed for lack of room, counted up to
  // kMaxLeftOutCounted.
  std::size_t serversLeftOut() const { return leftOut_.size(); }
  static constexpr std::size_t kMaxLeftOutCounted = 100'000;

  // The datagrams to send now, as the pace allows; also closes queries
  // whose last try went unanswered.
  std::vector<OutgoingDatagram> takeDue(std::int64_t nowMs);
  Received receive(const ServerAddress& from, std::string_view bytes, std::int64_t nowMs);
  // The servers whose last try went unanswered since the last call, for
  // the list to show them so.
  std::vector<std::size_t> takeUnanswered() { return std::exchange(unanswered_, {}); }
  // When takeDue() has work next; nothing when everything is closed.
  std::optional<std::int64_t> nextWakeMs(std::int64_t nowMs) const;

  // Asks a server whose query is closed again (after the refresh, or after
  // stop(), which it ends for this server). Its status stays until the new
  // answer; a server that no longer answers loses it. False while it is
  // still being asked.
  bool askAgain(std::size_t serverIndex);

  // Ends every open query: nothing more is sent and answers are dropped.
  void stop();
  bool finished() const { return open_ == 0; }

  const std::vector<ServerEntry>& servers() const { return servers_; }
  const std::vector<MasterEntry>& masters() const { return masters_; }
  // Servers closed: answered, unanswered or stopped.
  std::size_t serversClosed() const { return serversClosed_; }
  std::size_t serversAnswered() const { return serversAnswered_; }

 private:
  enum class Kind { Master, Lan, Server };
  struct Query {
    Kind kind;
    std::size_t index;  // into masters_, lan_ or servers_
    ServerAddress to;
    int sends = 0;
    std::int64_t lastSentMs = 0;
    bool open = true;
  };
  struct LanBrowse {
    ServerAddress address;
    bool anySender;
  };
  std::vector<std::size_t> serverQuery_;  // servers_ -> queries_

  // `queue` for a server: 0 for the LAN's and the player's, 1 + its list
  // source for a list's.
  std::size_t addQuery(Kind kind, std::size_t index, const ServerAddress& to, std::size_t queue = 0);
  std::deque<std::size_t>* nextNeverSent();
  std::string datagramFor(const Query& query) const;
  void close(Query& query, bool answered);
  bool takeSlot(std::int64_t nowMs);
  Received receiveStatus(std::size_t serverIndex, std::string_view bytes, std::int64_t nowMs);
  Received receiveMasterList(std::size_t queryIndex, std::string_view bytes);
  Received receiveLanInfo(std::size_t queryIndex, const ServerAddress& from, std::string_view bytes);
  std::optional<std::size_t> lanQueryFor(const ServerAddress& from) const;
  std::size_t addNew(const ServerAddress& server, unsigned source, std::size_t queue);
  void leaveOut(std::uint64_t key);
  void releaseHeldBack();

  SchedulerLimits limits_;
  std::vector<ServerEntry> servers_;
  std::vector<MasterEntry> masters_;
  std::vector<LanBrowse> lan_;
  std::vector<Query> queries_;
  std::unordered_map<std::uint64_t, std::size_t> serverByAddress_;       // -> servers_
  std::unordered_map<std::uint64_t, std::size_t> masterQueryByAddress_;  // -> queries_
  std::unordered_map<std::uint64_t, std::size_t> lanQueryByAddress_;     // unicast LAN asks -> queries_
  std::vector<std::size_t> lanBroadcastQueries_;                         // -> queries_
  std::deque<std::size_t> neverSent_;  // masters' and LAN queries in the order added: first of all
  std::vector<std::deque<std::size_t>> serversNeverSent_{1};  // server queries by queue, taken in turn
  std::size_t nextQueue_ = 0;
  struct Send {
    std::size_t query;
    std::int64_t atMs;
  };
  std::deque<Send> sent_;  // every send in the order made: retries and timeouts come in this order
  std::size_t open_ = 0;
  std::size_t serversClosed_ = 0;
  std::size_t serversAnswered_ = 0;
  struct ListSource {
    std::size_t listed = 0;
    std::vector<std::pair<ServerAddress, unsigned>> heldBack;  // beyond its share, in the order sent
    std::optional<std::size_t> master;                         // into masters_
    bool open = true;
  };
  std::vector<ListSource> listSources_;
  std::size_t openListSources_ = 0;
  std::size_t listedFromLists_ = 0;
  std::size_t listedOthers_ = 0;
  std::unordered_set<std::uint64_t> heldBack_;  // addresses held back by any source
  std::unordered_set<std::uint64_t> leftOut_;
  std::vector<std::size_t> unanswered_;  // -> servers_, until taken
  std::int64_t nextSlotUs_ = INT64_MIN;
  bool stopped_ = false;
};

}  // namespace yirl
