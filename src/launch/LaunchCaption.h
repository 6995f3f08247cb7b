// The main dialog's launch button tells what a launch will do.
#pragma once

#include <string>
#include <vector>

#include "settings/Profile.h"

namespace yirl {

// "LAUNCH\nDEDICATED\nYIR SERVER" for a dedicated server, else
// "CONNECT TO:\n" and the address when connecting, else "LAUNCH\nYIR!".
std::string launchCaption(int dedicated, int ipConnect, const std::string& ipConnect4);
// The stored choice, the connect address with the port the connect joins
// when that is not Quake II's default ("CONNECT TO:\n1.2.3.4:27911").
std::string launchCaption(const Profile& profile);

// The launch tooltip's line about the server a launch runs, which says
// whether master servers will list it; empty when it runs none.
std::string serverLine(bool dedicated, bool isPublic, const std::vector<std::string>& masters);
std::string serverLine(const Profile& profile);

}  // namespace yirl
