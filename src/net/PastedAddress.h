// An address pasted into one of the connect form's four address boxes:
// "a.b.c.d" or "a.b.c.d:port", as people copy it from a server list or a
// chat, fills every box, as the desktop's own address control does.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace yirl {

struct PastedAddress {
  std::array<std::string, 4> parts;  // as written: each one to three digits
  std::optional<std::string> port;   // the digits after ':', when there are any
  bool operator==(const PastedAddress&) const = default;
};

// Four groups of one to three digits joined by dots, then optionally ':' and
// one to five digits; blanks and line ends around it are ignored. Nothing
// for any other text. Ranges are not checked here: the boxes show what was
// pasted and the query or launch tells what is wrong with it.
std::optional<PastedAddress> readPastedAddress(std::string_view text);

}  // namespace yirl
