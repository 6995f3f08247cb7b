// A server's address as the network library takes and gives it: the four
// parts of the core's ServerAddress as one IPv4 number in host order.
#pragma once

#include "net/ServerAddress.h"
#include "ui/platform/NetworkLibrary.h"

inline quint32 ipv4Of(const yirl::ServerAddress& address) {
  const auto& parts = address.parts;
  return static_cast<quint32>(parts[0]) << 24 | static_cast<quint32>(parts[1]) << 16 |
         static_cast<quint32>(parts[2]) << 8 | static_cast<quint32>(parts[3]);
}

inline UdpPeer udpPeerOf(const yirl::ServerAddress& address) {
  return {ipv4Of(address), static_cast<quint16>(address.port)};
}

inline yirl::ServerAddress serverAddressOf(quint32 ipv4, quint16 port) {
  return {{static_cast<int>(ipv4 >> 24), static_cast<int>(ipv4 >> 16 & 0xFF), static_cast<int>(ipv4 >> 8 & 0xFF),
           static_cast<int>(ipv4 & 0xFF)},
          port};
}
