// The lists of servers that masters hand out: the UDP master's reply and
// the HTTP list in its binary (raw=2) and text (raw=1) forms. Every list is
// outside input: read within a bounded count, damaged parts left out.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/ServerAddress.h"

namespace yirl {

// Most servers one refresh keeps, whatever the masters send.
constexpr std::size_t kMaxListedServers = 10000;

// "query\n" and a NUL: what a Quake II master answers with its list. No
// four-byte header: masters take this form as a plain command.
std::string masterQueryDatagram();

struct ServerList {
  std::vector<ServerAddress> servers;  // in the order sent, each once
  std::size_t leftOut = 0;             // records past the limit, repeated or naming no server
};

// Four 0xFF bytes, "servers" and a blank or a line end, then 6 bytes per
// server (IPv4 address, then port, both in network order). Nothing when the
// header is missing; a trailing record cut short is left out.
std::optional<ServerList> parseMasterReply(std::string_view reply, std::size_t limit = kMaxListedServers);

enum class HttpListForm { Binary, Text };

// raw=1 in the address's query asks for the text form; any other list is
// the binary one.
HttpListForm httpListForm(std::string_view url);

// The binary form is the master's records, with or without the master's
// header; the text form is one "a.b.c.d:port" a line (LF or CR LF, the port
// 27910 when missing). Lines that do not read are left out.
ServerList parseHttpServerList(std::string_view body, HttpListForm form, std::size_t limit = kMaxListedServers);

}  // namespace yirl
