// What a setup from elsewhere may not hold. A setup is outside input (it is
// made to be shared), and its values reach the batch file that starts the
// game and the scripts the mod runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace yirl {

// The message that refuses the setup file `bytes`, naming the setup and the
// key; nothing when it may be loaded. Refused: a value of a setup section
// that holds a line break (it would end a line of loader.cfg or the
// profile), a value the batch file reads (the map, the address, port and
// host, the fragments) that holds one of & | < > ^ %, extra engine
// arguments a launch would refuse, and a map name the map list would refuse.
std::optional<std::string> setupFileRefusal(std::string_view bytes, std::string_view setupName);

}  // namespace yirl
