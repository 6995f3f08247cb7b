#include "net/ServerStatus.h"

#include <algorithm>
#include <charconv>

namespace yirl {
namespace {

constexpr std::string_view kQueryHeader = "\xFF\xFF\xFF\xFF";
constexpr std::string_view kReplyHeader = "\xFF\xFF\xFF\xFFprint\n";

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

// "\key\value\key\value": an even number of fields, each after a backslash.
std::optional<std::vector<std::pair<std::string, std::string>>> parseInfo(std::string_view line) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (line.empty()) return pairs;
  if (line[0] != '\\') return std::nullopt;
  std::vector<std::string_view> fields;
  for (std::size_t start = 1;;) {
    const std::size_t slash = line.find('\\', start);
    fields.push_back(line.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (fields.size() % 2 != 0) return std::nullopt;
  for (std::size_t i = 0; i < fields.size(); i += 2) pairs.emplace_back(fields[i], fields[i + 1]);
  return pairs;
}

// A signed decimal number followed by one blank; `line` moves past both.
std::optional<int> takeNumber(std::string_view& line) {
  int value = 0;
  const char* end = line.data() + line.size();
  const auto [next, error] = std::from_chars(line.data(), end, value);
  if (error != std::errc() || next == end || *next != ' ') return std::nullopt;
  line.remove_prefix(static_cast<std::size_t>(next - line.data()) + 1);
  return value;
}

// `score ping "name"`; the name runs to the line's last quote, which ends it.
std::optional<ServerPlayer> parsePlayer(std::string_view line) {
  ServerPlayer player;
  const std::optional<int> score = takeNumber(line);
  if (!score) return std::nullopt;
  const std::optional<int> ping = takeNumber(line);
  if (!ping) return std::nullopt;
  if (line.size() < 2 || line.front() != '"' || line.back() != '"') return std::nullopt;
  player.score = *score;
  player.ping = *ping;
  player.name = std::string(line.substr(1, line.size() - 2));
  return player;
}

}  // namespace

std::string statusQueryDatagram() { return std::string(kQueryHeader) + "status\n"; }

std::optional<std::string> ServerStatus::value(std::string_view key) const {
  for (const auto& [name, text] : info)
    if (equalsIgnoringCase(name, key)) return text;
  return std::nullopt;
}

bool runsYir(const ServerStatus& status) {
  const std::optional<std::string> game = status.value("game");
  return game && equalsIgnoringCase(*game, "yir");
}

std::optional<ServerStatus> parseStatusReply(std::string_view reply) {
  if (!reply.starts_with(kReplyHeader)) return std::nullopt;
  reply.remove_prefix(kReplyHeader.size());

  // The server info line must be whole: a reply cut short inside it would
  // show a value that is only the start of what the server holds.
  const std::size_t infoEnd = reply.find('\n');
  if (infoEnd == std::string_view::npos) return std::nullopt;
  auto info = parseInfo(reply.substr(0, infoEnd));
  if (!info) return std::nullopt;
  ServerStatus status;
  status.info = std::move(*info);
  reply.remove_prefix(infoEnd + 1);

  // One player per line; the last line may lack its line end, since its
  // closing quote already shows it is whole.
  while (!reply.empty()) {
    const std::size_t end = reply.find('\n');
    auto player = parsePlayer(reply.substr(0, end));
    if (!player) return std::nullopt;
    status.players.push_back(std::move(*player));
    reply.remove_prefix(end == std::string_view::npos ? reply.size() : end + 1);
  }
  return status;
}

std::string readableQuakeText(std::string_view text) {
  std::string readable;
  readable.reserve(text.size());
  for (const char c : text) {
    const unsigned char letter = static_cast<unsigned char>(c) & 0x7F;
    readable += letter < 0x20 || letter == 0x7F ? '?' : static_cast<char>(letter);
  }
  return readable;
}

}  // namespace yirl
