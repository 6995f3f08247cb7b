// Any sequence of events for the query scheduler: servers, masters and
// HTTP lists added, datagrams of any bytes from any of a few addresses, the clock
// moving on. Invariant: no more servers than the limits (the lists' and as
// many again from the LAN), never more sends in a second than the pace
// allows (and a short catch-up), no answer counted from a server that was
// not asked, and once nothing new comes in, everything closes within the
// retries' time.
#include <cstdint>
#include <deque>
#include <set>
#include <string>

#include "FuzzInput.h"
#include "net/QueryScheduler.h"
#include "support/FuzzCheck.h"

namespace {

constexpr int kPace = 50;
constexpr std::size_t kMaxServers = 20;

yirl::ServerAddress address(uint8_t n) { return {{10, 0, 0, n % 8 + 1}, 27910 + n / 8 % 3}; }

std::string key(const yirl::ServerAddress& a) { return a.text(); }

}  // namespace

void fuzzOne(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  yirl::QueryScheduler scheduler({.packetsPerSecond = kPace, .maxServers = kMaxServers, .maxReplyBytes = 512});
  std::int64_t now = 0;
  std::deque<std::int64_t> sendTimes;
  std::set<std::string> askedStatus;

  const auto send = [&] {
    for (const yirl::OutgoingDatagram& datagram : scheduler.takeDue(now)) {
      sendTimes.push_back(now);
      if (datagram.bytes == yirl::statusQueryDatagram()) askedStatus.insert(key(datagram.to));
    }
    while (!sendTimes.empty() && sendTimes.front() <= now - 1000) sendTimes.pop_front();
    FUZZ_CHECK(sendTimes.size() <= static_cast<std::size_t>(kPace) + 3);
  };

  for (int step = 0; step < 64 && input.byte() != 0xFF; ++step) {
    switch (input.byte() % 6) {
      case 0:
        scheduler.addServer(address(input.byte()), yirl::FromLan);
        break;
      case 1:
        scheduler.askMaster("m", address(input.byte()));
        break;
      case 2:
        scheduler.browseLan(address(input.byte()), input.byte() & 1);
        break;
      case 3: {
        const yirl::ServerAddress from = address(input.byte());
        std::string bytes = input.line();
        static const char* const headers[] = {"\xFF\xFF\xFF\xFFprint\n", "\xFF\xFF\xFF\xFFservers ",
                                              "\xFF\xFF\xFF\xFFinfo\n", ""};
        bytes.insert(0, headers[input.byte() % 4]);
        const yirl::Received received = scheduler.receive(from, bytes, now);
        if (received.what == yirl::Received::What::ServerAnswered)
          FUZZ_CHECK(askedStatus.contains(key(from)) && scheduler.servers()[received.index].address == from);
        break;
      }
      case 4: {  // an HTTP list, maybe the last to come
        const std::size_t list = scheduler.addListSource();
        std::vector<yirl::ServerAddress> servers;
        for (int i = input.byte() % 16; i > 0; --i) servers.push_back(address(input.byte()));
        scheduler.addListed(list, servers, yirl::FromHttpList);
        if (input.byte() & 1) scheduler.closeListSource(list);
        break;
      }
      default:
        now += input.byte() * 8;
        break;
    }
    send();
    FUZZ_CHECK(scheduler.servers().size() <= 2 * kMaxServers);
    FUZZ_CHECK(scheduler.serversAnswered() <= scheduler.serversClosed());
    FUZZ_CHECK(scheduler.serversClosed() <= scheduler.servers().size());
  }

  // Left alone, everything closes: each query gets its three tries.
  const std::int64_t deadline = now + 3100 + static_cast<std::int64_t>(3 * (2 * kMaxServers + 64) * 1000 / kPace);
  while (const auto wake = scheduler.nextWakeMs(now)) {
    FUZZ_CHECK(*wake >= now && *wake <= deadline);
    now = std::max(now + 1, *wake);
    send();
  }
  FUZZ_CHECK(scheduler.finished());
  FUZZ_CHECK(scheduler.serversClosed() == scheduler.servers().size());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzOne(data, size);
  return 0;
}
