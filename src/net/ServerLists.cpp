/*
 * Reads server lists, either packed six-byte records or text lines, into one ServerList. Both
 * kinds of input go through a ListBuilder, which keeps the order, drops repeats and enforces the
 * caller's limit. A master's reply must carry its header, while an HTTP body may have it or start
 * straight with records.
 */
#include "net/ServerLists.h"

#include <unordered_set>

namespace yirl {
namespace {

constexpr std::string_view kMasterHeader = "\xFF\xFF\xFF\xFFservers";
constexpr std::size_t kRecordSize = 6;

std::uint64_t addressKey(const ServerAddress& address) {
  std::uint64_t key = 0;
  for (const int part : address.parts) key = key << 8 | static_cast<std::uint64_t>(part);
  return key << 16 | static_cast<std::uint64_t>(address.port);
}

// Collects servers in order, each once, up to the limit.
class ListBuilder {
 public:
  explicit ListBuilder(std::size_t limit) : limit_(limit) {}

  void add(const std::optional<ServerAddress>& address) {
    if (!address || address->port == 0 || address->parts == std::array<int, 4>{} || list_.servers.size() >= limit_ ||
        !seen_.insert(addressKey(*address)).second) {
      ++list_.leftOut;
      return;
    }
    list_.servers.push_back(*address);
  }

  ServerList take() { return std::move(list_); }

 private:
  std::size_t limit_;
  ServerList list_;
  std::unordered_set<std::uint64_t> seen_;
};

ServerAddress readRecord(std::string_view record) {
  // Through unsigned char first, because a plain char may be signed and 200 would come out as -56.
  const auto byte = [&](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(record[i])); };
  // The port's high byte comes first: 0x6D 0x06 is 27910.
  return {{byte(0), byte(1), byte(2), byte(3)}, byte(4) << 8 | byte(5)};
}

void readRecords(std::string_view records, ListBuilder& builder) {
  // A tail shorter than a record is ignored and not counted: 14 bytes give two records.
  for (std::size_t at = 0; at + kRecordSize <= records.size(); at += kRecordSize)
    builder.add(readRecord(records.substr(at, kRecordSize)));
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

// The length is given because the datagram ends in a zero byte, which a plain C string would lose.
std::string masterQueryDatagram() { return std::string("query\n\0", 7); }

std::optional<ServerList> parseMasterReply(std::string_view reply, std::size_t limit) {
  if (!reply.starts_with(kMasterHeader)) return std::nullopt;
  reply.remove_prefix(kMasterHeader.size());
  // Exactly one separator byte is taken off; skipping more could eat into a first record whose
  // address begins with 10 or 32.
  if (reply.empty() || (reply[0] != ' ' && reply[0] != '\n')) return std::nullopt;
  reply.remove_prefix(1);
  ListBuilder builder(limit);
  readRecords(reply, builder);
  return builder.take();
}

HttpListForm httpListForm(std::string_view url) {
  const std::size_t query = url.find('?');
  if (query == std::string_view::npos) return HttpListForm::Binary;
  std::string_view rest = url.substr(query + 1);
  if (const std::size_t fragment = rest.find('#'); fragment != std::string_view::npos) rest = rest.substr(0, fragment);
  while (!rest.empty()) {
    const std::size_t amp = rest.find('&');
    // The whole parameter must match: "?a=2&raw=1" means text, "?raw=10" does not.
    if (rest.substr(0, amp) == "raw=1") return HttpListForm::Text;
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
  }
  return HttpListForm::Binary;
}

ServerList parseHttpServerList(std::string_view body, HttpListForm form, std::size_t limit) {
  ListBuilder builder(limit);
  if (form == HttpListForm::Binary) {
    // Tried first, since reading the header as records would list false addresses and shift the
    // real ones.
    if (const auto master = parseMasterReply(body, limit)) return *master;
    readRecords(body, builder);
    return builder.take();
  }
  while (!body.empty()) {
    const std::size_t end = body.find('\n');
    const std::string_view line = trimmed(body.substr(0, end));
    if (!line.empty()) builder.add(parseServerAddress(line));
    body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
  }
  return builder.take();
}

}  // namespace yirl
