// A Quake II server's address as the connect form gives it: four numbers
// and a port, 27910 when none is given.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace yirl {

constexpr int kQuake2DefaultPort = 27910;

struct ServerAddress {
  std::array<int, 4> parts{};
  int port = kQuake2DefaultPort;

  // "a.b.c.d", with ":port" only when the port is not the default one.
  std::string text() const;
  // "a.b.c.d" alone.
  std::string host() const;

  bool operator==(const ServerAddress&) const = default;
};

struct AddressReading {
  std::optional<ServerAddress> address;
  std::string error;  // what to tell the user when there is no address
};

// The port edit's number; empty means the default port. Nothing when it is
// no port.
std::optional<int> readServerPort(std::string_view port);

// The four address edits and the port edit (empty means the default port).
AddressReading readServerAddress(const std::array<std::string, 4>& parts, std::string_view port);

// "a.b.c.d" or "a.b.c.d:port", as the settings store it.
std::optional<ServerAddress> parseServerAddress(std::string_view text);

}  // namespace yirl
