#include "net/InfoReply.h"

#include <charconv>

namespace yirl {
namespace {

constexpr std::string_view kReplyHeader = "\xFF\xFF\xFF\xFFinfo\n";

std::string_view withoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view withoutLeadingBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// A count of 0 to 999: what "%2i" of a player count can show.
std::optional<int> readCount(std::string_view text) {
  if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::string lanInfoQueryDatagram() { return "\xFF\xFF\xFF\xFFinfo 34"; }

std::optional<InfoReply> parseInfoReply(std::string_view reply) {
  if (!reply.starts_with(kReplyHeader)) return std::nullopt;
  reply.remove_prefix(kReplyHeader.size());
  if (!reply.ends_with('\n')) return std::nullopt;
  std::string_view line = reply.substr(0, reply.size() - 1);
  if (line.find('\n') != std::string_view::npos) return std::nullopt;

  // Read from the end, where the fields have a shape: "p/ m", the map, then
  // whatever is left is the host name.
  const std::size_t slash = line.rfind('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::optional<int> maxPlayers = readCount(withoutLeadingBlanks(line.substr(slash + 1)));
  line = withoutTrailingBlanks(line.substr(0, slash));
  const std::size_t countStart = line.rfind(' ');
  if (!maxPlayers || countStart == std::string_view::npos) return std::nullopt;
  const std::optional<int> players = readCount(line.substr(countStart + 1));
  line = withoutTrailingBlanks(line.substr(0, countStart));
  const std::size_t mapStart = line.rfind(' ');
  if (!players || mapStart == std::string_view::npos || mapStart + 1 == line.size()) return std::nullopt;

  InfoReply info;
  info.map = std::string(line.substr(mapStart + 1));
  // The map is right-aligned too, so the blanks before it are its own.
  info.hostName = std::string(withoutLeadingBlanks(withoutTrailingBlanks(line.substr(0, mapStart))));
  info.players = *players;
  info.maxPlayers = *maxPlayers;
  return info;
}

}  // namespace yirl
