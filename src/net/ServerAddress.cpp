/*
 * Converts between typed or stored address text and ServerAddress. parseServerAddress only splits
 * its text and hands the pieces to readServerAddress, so a stored address meets the same number
 * rules as the form's edits. Those rules sit in readNumber, which the port shares.
 */
#include "net/ServerAddress.h"

#include <charconv>

namespace yirl {
namespace {

constexpr std::string_view kBadAddress =
    "Type the server's address as four numbers from 0 to 255, without leading zeros.";
constexpr std::string_view kBadPort = "The port is a number from 1 to 65535.";

// A decimal number of at most `maxDigits` digits up to `maxValue`. A leading
// zero is refused: the game reads "010" as octal, so it would join another
// server than the one asked.
std::optional<int> readNumber(std::string_view text, std::size_t maxDigits, int maxValue) {
  if (text.empty() || text.size() > maxDigits || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  // from_chars would accept a minus sign, so anything but digits is refused beforehand.
  if (text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > maxValue) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> readServerPort(std::string_view text) {
  if (text.empty()) return kQuake2DefaultPort;
  const std::optional<int> port = readNumber(text, 5, 65535);
  // readNumber lets a single "0" through because it is valid in an address, so port 0 is refused
  // here.
  if (!port || *port == 0) return std::nullopt;
  return port;
}

std::string ServerAddress::host() const {
  return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]) + "." +
         std::to_string(parts[3]);
}

std::string ServerAddress::text() const {
  // Leaving out the default port loses nothing, since parseServerAddress fills it in again when
  // there is no colon.
  return port == kQuake2DefaultPort ? host() : host() + ":" + std::to_string(port);
}

AddressReading readServerAddress(const std::array<std::string, 4>& parts, std::string_view port) {
  ServerAddress address;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::optional<int> part = readNumber(parts[i], 3, 255);
    // The first bad part ends the reading, so the port's message appears only once all four parts
    // are good.
    if (!part) return {std::nullopt, std::string(kBadAddress)};
    address.parts[i] = *part;
  }
  const std::optional<int> number = readServerPort(port);
  if (!number) return {std::nullopt, std::string(kBadPort)};
  address.port = *number;
  return {address, ""};
}

std::optional<ServerAddress> parseServerAddress(std::string_view text) {
  std::string_view port;
  if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
    port = text.substr(colon + 1);
    if (port.empty()) return std::nullopt;
    text = text.substr(0, colon);
  }
  std::array<std::string, 4> parts;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::size_t dot = text.find('.');
    // A dot must follow each part but the last. "1.2.3" fails at the third part for want of a dot,
    // "1.2.3.4.5" at the fourth for having one; an empty part passes here and is refused by
    // readNumber.
    if ((dot == std::string_view::npos) != (i == parts.size() - 1)) return std::nullopt;
    parts[i] = std::string(text.substr(0, dot));
    text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  }
  return readServerAddress(parts, port).address;
}

}  // namespace yirl
